/*
 * Keeps the player's account in memory and passes changes on to storage, the server calls and
 * listeners. Changes to balances, results and ratings follow one pattern: update _user, dispatch
 * USER_DATA_CHANGE, then write the record. Spending is also reported through callsMap unless the
 * caller says it is local. setUserId picks the active user whose record is written, so it belongs
 * before loadUserData, which stores at once.
 */
#include "multi/model/UserModel.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LangManager.h"
#include "core/service/ServiceCaller.h"
#include "core/utils/LogUtil.h"
#include "core/utils/StringUtil.h"
#include "core/utils/ViewUtil.h"
#include "multi/controller/AutoPopController.h"
#include "multi/controller/CallsMap.h"
#include "multi/controller/StatsController.h"
#include "multi/events/UserEvent.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/PlayerRecord.h"
#include "multi/model/vos/Config.h"
#include "platform/device/Device.h"

namespace lunaveil {

namespace {

void credit(int32_t& balance, int64_t amount)
{
    // Summed in 64 bits and capped: 2,147,483,000 plus 1,000 gives 2,147,483,647 instead of
    // overflowing.
    balance = static_cast<int32_t>(std::min<int64_t>(balance + amount, INT32_MAX));
}

} // namespace

const UserVO UserModel::ACCOUNT_DEFAULT_DATA{Value::object({{"userId", "unidentified"},
                                                            {"username", "Anonymous"},
                                                            {"photoPath", "anonymous"},
                                                            {"locale", DEFAULT_LOCALE},
                                                            {"country", DEFAULT_COUNTRY},
                                                            {"xpLevel", 1}})};

Ref<Texture> UserModel::getFlagTexture(std::string_view country)
{
    // With no context there is no asset manager to ask, so the caller must expect null.
    if (!Context::hasInstance())
        return nullptr;
    AssetsManager& assets = Context::assetsManager();
    const std::string name = "flags/" + StringUtil::toLowerCase(country);
    return assets.getTexture(assets.hasTexture(name) ? name : "flags/us");
}

void UserModel::loadUserData(const Value& account)
{
    _user = account ? UserVO(account) : ACCOUNT_DEFAULT_DATA;
    _loaded = true;
    Context::langManager().setLocale(locale());
    store();
    announce();
}

void UserModel::setUserId(std::string userId)
{
    _userId = std::move(userId);
    // An empty id leaves the active storage user as it was, but is still passed to the service
    // caller and the log.
    if (!_userId.empty())
        Context::storageManager().setActiveUser(_userId);
    Context::serviceCaller().setUserId(_userId);
    LogUtil::setUserId(_userId);
}

std::string UserModel::token() const
{
    // _token acts as a switch: while it is empty nothing is returned, even if the login service
    // has a token. Otherwise the access token comes first, then the authentication token, then
    // _token itself.
    if (_token.empty())
        return {};
    const LoginService& login = Device::current().login();
    if (const auto access = login.accessToken())
        return access->token;
    return login.authenticationToken().value_or(_token);
}

bool UserModel::alterCoins(int32_t amount, bool localOnly)
{
    const bool done = alter(_user.coins, amount);
    // Only spending that succeeded is reported, as a positive number: -50 calls removeCoins(50). A
    // gain changes just the local balance.
    if (done && amount < 0 && !localOnly)
        Context::callsMap().removeCoins(-amount);
    return done;
}

bool UserModel::alterCash(int32_t amount, bool localOnly)
{
    const bool done = alter(_user.cash, amount);
    if (done && amount < 0 && !localOnly)
        Context::callsMap().removeCash(-amount);
    return done;
}

void UserModel::alterCurrency(int32_t amount, std::string_view currency)
{
    if (currency == COINS_CURRENCY)
        alterCoins(amount, true);
    else if (currency == CASH_CURRENCY)
        alterCash(amount, true);
}

bool UserModel::alter(int32_t& balance, int32_t amount)
{
    if (amount == 0)
        return true;
    // A balance may reach 0 but not go below: 30 with -50 returns false and leaves 30.
    if (int64_t{balance} + amount < 0)
        return false;
    credit(balance, amount);
    announce();
    store();
    return true;
}

void UserModel::updateUserData(const Value& results)
{
    // Must come before readFields, because registerLevelUp compares the new level with the old one
    // still in _user.
    if (const int32_t level = results["xpLevel"].toInt(_user.xpLevel); level > _user.xpLevel)
        registerLevelUp(level);

    Value taken = Value::object();
    // Only these keys are taken, so other fields in the results can't overwrite the account, and a
    // missing key keeps its value.
    for (const char* key : {"coins", "cash", "winnings", "abandons", "totalGames", "xpPoints", "xpLevel"})
        if (results.has(key))
            taken.set(key, results[key]);
    readFields(_user, taken);
    announce();
    store();
}

void UserModel::registerLevelUp(int32_t level) const
{
    AutoPopController::registerLevelUp(level);
    const LobbyModel& lobby = Context::lobbyModel();
    const auto open = lobby.getEnvironmentsByXP(level);
    // More open environments than before means the list isn't empty, so back() is valid.
    if (open.size() > lobby.getEnvironmentsByXP(_user.xpLevel).size())
        AutoPopController::registerUnlockedSaloon(open.back());
}

void UserModel::awardPrize(int32_t amount)
{
    if (amount <= 0)
        return;
    alter(_user.coins, amount);
    Context::callsMap().awardPrize(amount);
    Context::statsController().awardStat(COINS_CURRENCY, amount, "ingame_prize", false);
}

bool UserModel::hasRated() const
{
    // Before the account is loaded the answer is yes, so rateGame grants no bonus.
    if (!_loaded)
        return true;
    if (!_user.ratings)
        return false;
    const auto rating = _user.ratings->find(ViewUtil::getPlatform());
    return rating != _user.ratings->end() && rating->second;
}

bool UserModel::rateGame()
{
    if (hasRated())
        return false;

    const std::string platform(ViewUtil::getPlatform());
    const int32_t bonus = Context::config().RATE_PANEL_BONUS;
    if (!_user.ratings)
        _user.ratings.emplace();
    (*_user.ratings)[platform] = true;
    // Credited directly rather than through alter, so the flag and the bonus go out in one
    // announcement and one write.
    credit(RATE_GAME_CURRENCY == CASH_CURRENCY ? _user.cash : _user.coins, bonus);
    announce();
    store();

    Context::callsMap().rateGame(platform);
    Context::statsController().awardStat(RATE_GAME_CURRENCY, bonus, "rate_game_bonus", false);
    Context::statsController().ratingStat(true);
    return true;
}

void UserModel::setLocale(const std::string& locale, const std::string& country)
{
    if (!_loaded || locale.empty() || country.empty() || (locale == _user.locale && country == _user.country))
        return;
    _user.locale = locale;
    _user.country = country;
    // Switched before the event, so listeners already find the new language.
    Context::langManager().setLocale(locale);
    store();
    Context::callsMap().changeLocale(locale, country);
    Context::dispatch(UserEvent(UserEvent::LOCALE_CHANGE));
}

void UserModel::announce() const
{
    Context::dispatch(UserEvent(UserEvent::USER_DATA_CHANGE, {.user = &_user}));
}

void UserModel::store() const
{
    storeForPlayer("userData", _user.toObject());
}

} // namespace lunaveil
