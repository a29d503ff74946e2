#include "server/web/WebApi.h"

#include "core/utils/PayloadCipher.h"
#include "core/utils/StringUtil.h"
#include "platform/base/Crypto.h"
#include "platform/base/Diagnostics.h"
#include "platform/base/Json.h"
#include "platform/base/Loop.h"
#include "platform/wire/Endpoints.h"
#include "server/Refusal.h"
#include "server/web/Batch.h"

namespace lunaveil {

namespace {

std::string_view withoutAlias(std::string_view endpoint)
{
    for (const auto& [name, alias] : ENDPOINT_ALIASES) {
        if (endpoint == alias)
            return name;
    }
    return endpoint;
}

void markActive(Account& account)
{
    account.lastActive = Loop::current().wallTime().count();
}

} // namespace

WebApi::WebApi(Services services, const ServerAccess& access, const ServerOptions& options, const ServerConfig& config)
    : _services(std::move(services)), _access(access),
      _initReply(_store, _services.catalogue, config, access.api.substr(0, access.api.size() - API_PATH.size()),
                 options.host),
      _signIn(_store, _services.catalogue), _telemetry(options.dataFolder / "logs", _store.credentials)
{
    if (!config.crossPromotionFile.empty())
        _crossPromotion = files::read(options.dataFolder / config.crossPromotionFile);
}

void WebApi::handle(const WebCall& call, const Answerer& answer)
{
    answerOrExplain(answer, [&] {
        if (call.method != "POST")
            return answer(download(call.path));
        if (_telemetry.record(call))
            return answer(WebAnswer::json(Value::object()));

        Refusal::unless(call.path.starts_with(std::string(API_PATH) + '/'), "not found", Refusal::notFound);
        const std::string_view endpoint = std::string_view(call.path).substr(API_PATH.size() + 1);
        if (endpoint == "signIn")
            return _signIn.signIn(call, answer);
        if (endpoint != "signOut")
            return answer(answerSigned(withoutAlias(endpoint), call));
        _store.credentials.revokeToken(call.field("token"));
        answer(WebAnswer::json(Value::object()));
    });
}

WebAnswer WebApi::download(std::string_view path) const
{
    // The game puts its own version in front of this.
    if (path.ends_with("/assets/mobileData.bin"))
        return {_services.catalogue.gameDataFile, "application/octet-stream"};
    Refusal::unless(path == InitReply::CROSS_PROMOTION_PATH && !_crossPromotion.empty(), "not found",
                    Refusal::notFound);
    return {_crossPromotion, "application/json"};
}

WebAnswer WebApi::answerSigned(std::string_view endpoint, const WebCall& call)
{
    static const std::map<std::string_view, std::string (WebApi::*)(const std::string&, const Value&)> endpoints{
        {"multi/initGame", &WebApi::initGame},
        {"processCalls", &WebApi::processCalls},
        {"multi/awardDailyBonus", &WebApi::awardDailyBonus},
        {"multi/mergeGuestToFb", &WebApi::mergeGuest},
        {"multi/getLeaderBoard", &WebApi::getLeaderBoard},
        {"multi/getHallOfFame", &WebApi::getHallOfFame},
        {"awardActiveTimeBonus", &WebApi::awardNothing},
        {"openGraphPost", &WebApi::awardNothing},
    };
    const auto found = endpoints.find(endpoint);
    Refusal::unless(found != endpoints.end(), "unknown endpoint", Refusal::notFound);

    const std::string text = PayloadCipher::decode(call.field("data"), _access.cipherKey);
    const std::string signature =
        PayloadCipher::sign(_access.apiKey, call.userId, text, call.messageId.empty() ? "null" : call.messageId);
    Refusal::unless(crypto::equalInConstantTime(call.signature, signature), "wrong signature", Refusal::unauthorized);

    const Value params = json::parse(text);
    Refusal::unless(params.isObject() || endpoint == "processCalls", "the parameters must be an object");
    std::string reply;
    _store.database.transaction([&] { reply = (this->*found->second)(call.userId, params); });
    return {PayloadCipher::encode(reply, _access.cipherKey)};
}

/// Returns the id of the token's owner, or nothing when the call carries no token.
std::string WebApi::checkToken(const std::string& userId, const Value& params)
{
    if (!params["token"])
        return {};
    const std::string owner = _store.credentials.ownerOf(params["token"].text());
    // After a merge that failed, a device is back at its guest but still holds the token.
    Refusal::unless(owner == userId || userId == "unidentified" || userId.starts_with("GUEST"),
                    "another player's token", Refusal::unauthorized);
    return owner;
}

std::string WebApi::initGame(const std::string& userId, const Value& params)
{
    const std::string tokenOwner = checkToken(userId, params);
    std::optional<Account> account = _store.accounts.find(userId);
    if (!account)
        account = _store.accounts.find(tokenOwner);
    if (!account) {
        if (userId.starts_with("GUEST") || userId.starts_with("USER"))
            console::print("A device named an account that is not in the books, and got a new guest");
        account = _store.accounts.createGuest(_services.catalogue.startingPurse);
    }

    markActive(*account);
    _store.accounts.save(*account);
    return _initReply.of(*account, account->id() == tokenOwner);
}

std::string WebApi::processCalls(const std::string& userId, const Value& params)
{
    Value results;
    std::string accountId;
    std::vector<std::string> newTutorials;
    _store.accounts.update(userId, [&](Account& account) {
        Batch batch(_store, _services.ledger, _services.catalogue, account);
        results = batch.process(params);
        markActive(account);
        accountId = account.id();
        newTutorials = batch.newTutorials();
    });
    // Afterwards, since a table may change the account in turn.
    for (const std::string& tutorial : newTutorials)
        _services.onTutorialShown(accountId, tutorial);
    return json::stringify(results);
}

std::string WebApi::awardDailyBonus(const std::string& userId, const Value& params)
{
    checkToken(userId, params);
    _store.accounts.update(userId, [&](Account& account) { _services.ledger.awardDailyBonus(account); });
    return json::stringify(Value::object(
        {{"award", toValue(_services.catalogue.dailyBonus)}, {"cooldown", _services.catalogue.dailyBonusCooldown}}));
}

std::string WebApi::mergeGuest(const std::string& userId, const Value& params)
{
    Refusal::unless(_store.credentials.ownerOf(params["token"].text()) == userId, "another player's token",
                    Refusal::unauthorized);
    const std::optional<Account> guest = _store.accounts.find(params["guestId"].text());
    // A device that missed the answer asks again, and by then the guest's id leads to the account itself.
    if (!guest || guest->id() != userId) {
        Refusal::unless(guest && guest->isGuest(), "no such guest", Refusal::conflict);
        _store.accounts.update(userId, [&](Account& account) { _services.ledger.merge(account, *guest); });
    }
    return json::stringify(Value::object({{"merged", true}}));
}

std::string WebApi::getLeaderBoard(const std::string& userId, const Value& params)
{
    return json::stringify(_store.rankings.leaderboard(params["metric"].text(), params["period"].text(),
                                                       StringUtil::toLowerCase(params["country"].text()), userId));
}

std::string WebApi::getHallOfFame(const std::string&, const Value&)
{
    return json::stringify(_store.rankings.hallOfFame());
}

/// For the two endpoints that the game knows of but has no use for.
std::string WebApi::awardNothing(const std::string&, const Value&)
{
    return json::stringify(Value::object({{"award", toValue(Price{})}}));
}

} // namespace lunaveil
