/*
 * Turns the game's requests into endpoint names and parameter objects and hands them to the
 * service caller. Requests with a reply go through call(), which may swap the name for its alias;
 * reports go through post(), which sends the plain name and takes no callbacks. A few methods use
 * the service caller directly, where they need an open call, an optional field or a postponed
 * post. Login methods forward to the owned LoginFlow, while the rating prompt and addresses to
 * open go to the device.
 */
#include "multi/controller/CallsMap.h"

#include "core/service/ServiceCaller.h"
#include "core/utils/ViewUtil.h"
#include "multi/controller/Context.h"
#include "multi/controller/LoginFlow.h"
#include "multi/controller/SetupMap.h"
#include "multi/model/UserModel.h"
#include "platform/base/Diagnostics.h"
#include "platform/base/Json.h"
#include "platform/device/Device.h"
#include "platform/wire/Endpoints.h"

#include <fmt/format.h>

namespace lunaveil {
namespace {

using Params = std::initializer_list<Value::Member>;

Value token()
{
    // A missing token is sent as an empty Value rather than as an empty string.
    const std::string token = Context::userModel().token();
    return token.empty() ? Value() : Value(token);
}

const std::string& nameOf(const std::string& endpoint)
{
    // With aliases on, at() throws std::out_of_range for an endpoint that the map lacks, so an
    // endpoint used with call() needs an entry there before aliases are switched on.
    return CallsMap::USE_ENDPOINT_ALIASES ? CallsMap::ENDPOINTS_MAP.at(endpoint) : endpoint;
}

// The callbacks are moved along, so they belong to the service caller's side once this returns.
// Callers that leave out onUnproven pass an empty function.
void call(const std::string& endpoint, Params params, CallsMap::Response onResponse, Callback onError,
          Callback onUnproven = {})
{
    Context::serviceCaller().callAPI(nameOf(endpoint), Value::object(params), std::move(onResponse), std::move(onError),
                                     std::move(onUnproven));
}

void post(const std::string& endpoint, Params params)
{
    // The name goes out as written, whatever USE_ENDPOINT_ALIASES says.
    Context::serviceCaller().postAPI(endpoint, Value::object(params));
}

} // namespace

const TextMap<std::string> CallsMap::ENDPOINTS_MAP(ENDPOINT_ALIASES.begin(), ENDPOINT_ALIASES.end());

CallsMap::CallsMap() : _login(std::make_unique<LoginFlow>(*this)) {}

// Defined here, where LoginFlow is a complete type: the header only declares it, and unique_ptr
// can't delete an incomplete type.
CallsMap::~CallsMap() = default;

void CallsMap::initGame(Response onResponse, Callback onError, Callback onUnproven)
{
    const auto info = ViewUtil::getPlatformInfo();
    // The only call in this class that passes onUnproven on.
    call("multi/initGame",
         {{"token", token()},
          {"ver", SetupMap::VERSION},
          {"platform", info.platform},
          {"os", info.os},
          {"manufacturer", info.manufacturer},
          {"model", info.model}},
         std::move(onResponse), std::move(onError), std::move(onUnproven));
}

void CallsMap::mergeGuestToFB(const std::string& guestId, Response onResponse, Callback onError)
{
    // The signed-in account proves itself in the envelope, and the guest here.
    const std::optional<std::string> guestSecret = Device::current().secrets().of(guestId);
    // The guest's secret is looked up by the guest's id. If the device holds none, the field is
    // still sent, with an empty Value.
    call("multi/mergeGuestToFb",
         {{"guestId", guestId},
          {"guestSecret", guestSecret ? Value(*guestSecret) : Value()},
          {"token", token()},
          {"platform", ViewUtil::getPlatform()}},
         std::move(onResponse), std::move(onError));
}

void CallsMap::awardDailyBonus(Response onResponse, Callback onError)
{
    call("multi/awardDailyBonus", {{"token", token()}}, std::move(onResponse), std::move(onError));
}

void CallsMap::awardActiveTimeBonus(Response onResponse, Callback onError)
{
    call("awardActiveTimeBonus", {}, std::move(onResponse), std::move(onError));
}

void CallsMap::getLeaderBoard(std::string_view metric, std::string_view period, std::string_view country,
                              Response onResponse, Callback onError)
{
    call("multi/getLeaderBoard", {{"metric", metric}, {"period", period}, {"country", country}}, std::move(onResponse),
         std::move(onError));
}

void CallsMap::getHallOfFame(Response onResponse, Callback onError)
{
    call("multi/getHallOfFame", {}, std::move(onResponse), std::move(onError));
}

void CallsMap::checkServer(Callback onAnswer, Callback onError)
{
    // The hall of fame is what the server tells anyone, and the least that it must read to answer.
    Context::serviceCaller().callOpenly(
        nameOf("multi/getHallOfFame"), {}, [onAnswer = std::move(onAnswer)](const Value&) { onAnswer(); },
        std::move(onError));
}

void CallsMap::startGame(std::string_view roomId, bool isRematch)
{
    // One flag fills two fields: a rematch also skips the cooldowns, and any other start skips
    // none.
    post("multi/startGame", {{"roomId", roomId}, {"isRematch", isRematch}, {"skipCooldowns", isRematch}});
}

void CallsMap::endBonusGame(std::string_view roomId, double gameProgress, double xpProgress)
{
    post("multi/endBonusGame", {{"roomId", roomId}, {"gameProgress", gameProgress}, {"xpProgress", xpProgress}});
}

void CallsMap::endDuelGame(std::string_view roomId, std::string_view winner, const UserIds& abandons,
                           const Progress& progress)
{
    post("multi/endDuelGame",
         {{"roomId", roomId}, {"winner", winner}, {"abandons", toValue(abandons)}, {"progress", toValue(progress)}});
}

void CallsMap::endTourneyGame(std::string_view roomId, std::string_view winner, const UserIds& games,
                              const UserIds& winnings, const UserIds& abandons, const Progress& progress, Price unpaid)
{
    // Built as a Value of its own, because the fixed parameter list that post() takes can't gain a
    // field afterwards.
    Value params = Value::object({{"roomId", roomId},
                                  {"winner", winner},
                                  {"games", toValue(games)},
                                  {"winnings", toValue(winnings)},
                                  {"abandons", toValue(abandons)},
                                  {"progress", toValue(progress)}});
    // Left out when it equals a default Price, which is what callers get when they don't pass the
    // argument.
    if (unpaid != Price{})
        params.set("unpaid", toValue(unpaid));
    Context::serviceCaller().postAPI("multi/endTourneyGame", params);
}

void CallsMap::updateLeaderboard(std::string_view userId, int32_t coinsWon)
{
    post("multi/updateLeaderboard", {{"userId", userId}, {"coinsWon", coinsWon}});
}

void CallsMap::removeCoins(int32_t coins)
{
    post("removeCoins", {{"amount", coins}});
}

void CallsMap::removeCash(int32_t cash)
{
    post("removeCash", {{"amount", cash}});
}

void CallsMap::awardPrize(int32_t amount)
{
    post("multi/awardPrize", {{"amount", amount}});
}

void CallsMap::awardTrophy(std::string_view trophyId)
{
    post("awardTrophy", {{"trophyId", trophyId}});
}

void CallsMap::changeLocale(std::string_view locale, std::string_view country)
{
    // The server knows this one with its leading slash.
    post("/multi/changeLocale", {{"locale", locale}, {"country", country}});
}

void CallsMap::skipCooldown(std::string_view type)
{
    post("multi/skipCooldown", {{"type", type}});
}

void CallsMap::setTutorialStep(std::string_view tutorialStep)
{
    post("setTutorialStep", {{"tutorialStep", tutorialStep}});
}

void CallsMap::useGift(std::string_view helper)
{
    // Using a gift is reported as removing one helper, the counterpart of the "addHelper" that
    // acceptGift() posts.
    post("removeHelper", {{"helper", helper}});
}

void CallsMap::acceptGift(std::string_view helper, std::string_view requestId)
{
    // Postponed, so that both calls are in one batch.
    Context::serviceCaller().postAPI("addHelper", Value::object({{"helper", helper}}), true);
    // The endpoint takes a list, so the single request id is wrapped in one.
    post("deleteMessages", {{"requests", Value::list({requestId})}});
}

void CallsMap::sendGifts(std::string_view gift, UserIds friends)
{
    // Of 70 friends the first 50 remain. The min() matters for shorter lists too: a bare resize to
    // 50 would pad 3 ids with 47 empty ones. The list came by value, so the caller's copy is not
    // cut.
    friends.resize(std::min(friends.size(), MAX_FRIENDS));
    if (!isFacebookAuthenticated())
        return;
    // Without support for game requests nothing is posted; the console line is the only trace, and
    // the caller isn't told.
    if (!Device::current().login().supportsGameRequests())
        return console::print("MCM::sendGifts Cannot open gameRequest dialog");
    // The friends and the payload travel as JSON text inside string fields, not as nested values.
    // In the format the doubled braces stand for single ones, and stringify() adds the quotes and
    // escapes: a gift named wand gives {"gift": "wand", "qty": 1}.
    post("sendGift", {{"src_user_id", Context::userModel().userId()},
                      {"dst_users", json::stringify(toValue(friends))},
                      {"payload", fmt::format(R"({{"gift": {}, "qty": 1}})", json::stringify(gift))}});
}

void CallsMap::rateGame(std::string_view platform)
{
    // Only the prompt depends on the device's support; the rating is posted in either case.
    if (RatingPrompt& prompt = Device::current().ratingPrompt(); prompt.isSupported)
        prompt.show();
    post("rateGame", {{"platform", platform}});
}

void CallsMap::contactUs(std::string_view userName, std::string_view userId)
{
    if (SetupMap::SUPPORT_ADDRESS.empty())
        return;
    const auto info = ViewUtil::getPlatformInfo();
    const std::string subject = fmt::format("Mobile App feedback from {} ({}) [{}, {} {}]", userName, userId, info.os,
                                            info.manufacturer, info.model);
    // The subject is passed as a form variable, so gotoURL() encodes its spaces and brackets.
    gotoURL("mailto:" + SetupMap::SUPPORT_ADDRESS, {{"subject", subject}});
}

void CallsMap::gotoURL(std::string_view address, const url::Form& variables, bool openNewWindow)
{
    std::string whole(address);
    // The first variable needs "?" unless the address has a query already: "page" with a=1 becomes
    // "page?a=1", and "page?b=2" becomes "page?b=2&a=1".
    if (!variables.empty())
        whole += (whole.find('?') == std::string::npos ? '?' : '&') + url::encodeForm(variables);
    Device::current().openAddress(whole, openNewWindow ? "_blank" : "_self");
}

void CallsMap::startFacebookAPI()
{
    _login->start();
}

bool CallsMap::isFacebookAuthenticated() const
{
    return _login->isAuthenticated();
}

void CallsMap::loginUser()
{
    _login->loginUser();
}

void CallsMap::forcedLogin()
{
    // Takes the same path as onLoggedIn(). The network handler comes here when the device is
    // authenticated with Facebook but the game is not yet connected to it.
    _login->onLoggedIn();
}

void CallsMap::onLoggedIn()
{
    _login->onLoggedIn();
}

void CallsMap::logoutUser()
{
    _login->logoutUser();
}

} // namespace lunaveil
