/*
 * Takes each web call from its path to its answer. handle() sends anything but a POST to
 * download(), offers the rest to the telemetry, and passes sign-ins and sign-outs on; what remains
 * goes through answerSigned(), which decodes the body, checks its signature, and runs prove() and
 * the endpoint's method in one transaction. Refusals are thrown from wherever they arise and
 * become error answers in answerOrExplain(). The endpoint methods rely on prove() having run:
 * outside the endpoints open to all, the caller's id is never empty.
 */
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

// Brings an endpoint to the one name that the table in answerSigned() and the comparisons in
// prove() use; a name that is no alias comes back as it is.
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

/// What a caller who has proven no account may ask for.
bool isOpenToAll(std::string_view endpoint)
{
    return endpoint == "multi/initGame" || endpoint == "multi/getLeaderBoard" || endpoint == "multi/getHallOfFame";
}

} // namespace

// The address for the init reply is the API's without its tail: "host/api" loses the four
// characters of API_PATH and leaves "host". Members are built in the order of their declaration,
// so _store and _newAccounts exist before _signIn receives them.
WebApi::WebApi(Services services, const ServerAccess& access, const ServerOptions& options, const ServerConfig& config)
    : _services(std::move(services)), _access(access),
      _initReply(_store, _services.catalogue, config, access.api.substr(0, access.api.size() - API_PATH.size()),
                 options.host),
      _newAccounts(config.newGuestsPerMinute), _signIn(_store, _services.catalogue, _newAccounts),
      _telemetry(options.dataFolder / "logs", _store)
{
    // Read once, at the start. With no file configured the bytes stay empty, and download() then
    // answers "not found" for the path.
    if (!config.crossPromotionFile.empty())
        _crossPromotion = files::read(options.dataFolder / config.crossPromotionFile);
}

void WebApi::handle(const WebCall& call, const Answerer& answer)
{
    answerOrExplain(answer, [&] {
        if (call.method != "POST")
            return answer(download(call.path));
        // Asked before the API prefix is required, since the report paths lie outside it.
        if (_telemetry.record(call))
            return answer(WebAnswer::json(Value::object()));

        // The slash is part of the prefix, so "/apiary" does not pass; "/api/multi/initGame"
        // leaves "multi/initGame".
        Refusal::unless(call.path.starts_with(std::string(API_PATH) + '/'), "not found", Refusal::notFound);
        const std::string_view endpoint = std::string_view(call.path).substr(API_PATH.size() + 1);
        // These two come without the signed envelope and take the answerer itself, where the other
        // endpoints return their answer.
        if (endpoint == "signIn")
            return _signIn.signIn(call, answer);
        if (endpoint == "signOut")
            return _signIn.signOut(call, answer);
        answer(answerSigned(withoutAlias(endpoint), call));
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
    static const std::map<std::string_view, std::string (WebApi::*)(const Caller&, const Value&)> endpoints{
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
    // An unknown name is refused before any decoding is spent on it.
    Refusal::unless(found != endpoints.end(), "unknown endpoint", Refusal::notFound);

    const std::string data = call.field("data");
    // Before the costly part, a batch longer than any that the game sends.
    Refusal::unless(endpoint != "processCalls" || data.size() <= Batch::MAX_DATA, "too large", Refusal::tooLarge);
    const std::string text = PayloadCipher::decode(data, _access.cipherKey);
    // The signature covers the decoded text, so decoding has to come first. It also covers the
    // user id and the message id, so neither can be exchanged without breaking it; a call without
    // a message id is signed with the word "null" in its place.
    const std::string signature =
        PayloadCipher::sign(_access.apiKey, call.userId, text, call.messageId.empty() ? "null" : call.messageId);
    // The comparison takes as long for a near miss as for a wild guess, so its duration tells
    // nothing about the right signature.
    Refusal::unless(crypto::equalInConstantTime(call.signature, signature), "wrong signature", Refusal::unauthorized);

    const Value params = json::parse(text);
    // The exception is for a batch, whose parameters go to Batch::process() whatever their JSON
    // type.
    Refusal::unless(params.isObject() || endpoint == "processCalls", "the parameters must be an object");
    std::string reply;
    // Proof and work share the transaction, so the account that prove() found is still the one
    // that the endpoint works on.
    _store.database.transaction([&] { reply = (this->*found->second)(prove(endpoint, call, params), params); });
    return {PayloadCipher::encode(reply, _access.cipherKey)};
}

// Whatever the refusal, it says no more than that the call proved nothing: ids are public, and a stranger learns
// nothing from which of them the server keeps.
WebApi::Caller WebApi::prove(std::string_view endpoint, const WebCall& call, const Value& params)
{
    Caller caller{.peer = call.peer, .secret = call.secret, .messageId = call.messageId};
    // On return, the account is set exactly when the id is: a found account that proves nothing is
    // refused below, and an unidentified caller has neither.
    if (call.userId != UNIDENTIFIED) {
        std::optional<Account>& account = caller.account = _store.accounts.find(call.userId);
        Credentials& credentials = _store.credentials;
        // There are two ways to prove an account: by its secret, or, in initGame alone, by the
        // token of a signed-in account that is still unclaimed. The second requires that no secret
        // was sent, so a wrong secret never falls back on the token.
        if (account && credentials.proves(account->id(), call.secret, endpoint != "multi/mergeGuestToFb")) {
            caller.id = account->id();
        } else if (account && endpoint == "multi/initGame" && call.secret.empty() && !account->isGuest() &&
                   params["token"].isText() && credentials.findOwner(params["token"].text()) == account->id() &&
                   credentials.isUnclaimed(account->id())) {
            // Signed in before there were secrets: the token is what its device holds that nobody else does.
            caller.id = account->id();
            caller.claims = true;
        } else {
            // Only an unknown id in initGame gets past this, and it goes on with an empty id,
            // which makes initGame() create a guest. An id that is named but not proven is refused
            // even at the open endpoints; those serve callers who name none.
            Refusal::unless(!account && endpoint == "multi/initGame", "no proof of the player", Refusal::unauthorized);
            console::print("A device named an account that is not in the books, and gets a new guest");
        }
    }
    Refusal::unless(!caller.id.empty() || isOpenToAll(endpoint), "no proof of the player", Refusal::unauthorized);
    return caller;
}

// A missing token is no error here, so a method that needs one must look at the result, as
// mergeGuest() does. A caller without an id is refused with any token, since there is no account
// that it could belong to.
bool WebApi::checkToken(const Caller& caller, const Value& params)
{
    if (!params["token"])
        return false;
    Refusal::unless(!caller.id.empty() && _store.credentials.findOwner(params["token"].text()) == caller.id,
                    "another player's token", Refusal::unauthorized);
    return true;
}

std::string WebApi::initGame(const Caller& caller, const Value& params)
{
    // Comes first, so that a call with a foreign token neither creates a guest nor uses up the
    // address's share of new accounts.
    const bool withToken = checkToken(caller, params);
    std::optional<Account> account;
    std::string secret;
    if (!caller.id.empty()) {
        account = caller.account;
        // prove() has seen in this same transaction that the account is unclaimed. Should claim()
        // still give nothing, value() throws and the caller gets a server error. For a caller who
        // came with a secret, the one in the reply stays empty.
        if (caller.claims)
            secret = _store.credentials.claim(caller.id, params["token"].text()).value();
    } else {
        Refusal::unless(_newAccounts.take(caller.peer), "too many new accounts from this address", Refusal::tooMany);
        account = _store.accounts.createGuest(_services.catalogue.startingPurse);
        secret = _store.credentials.issueSecret(account->id());
    }

    // This is a copy, so the new time counts only once save() has written it.
    markActive(*account);
    _store.accounts.save(*account);
    return _initReply.of(*account, withToken, secret);
}

// A batch that the device sends again, because it never heard the answer, is answered as it was the first time.
// Only what was booked is remembered: a refusal changed nothing, so its repeat is booked like any other batch.
std::string WebApi::processCalls(const Caller& caller, const Value& params)
{
    const std::string& batchId = caller.messageId;
    // An empty id is allowed: such a batch is booked without a receipt, and a repeat of it is
    // booked again.
    Refusal::unless(batchId.empty() || Receipts::isId(batchId), "malformed message id");
    if (!batchId.empty()) {
        if (std::optional<std::string> answer = _store.receipts.find(caller.id, batchId))
            return std::move(*answer);
    }

    Value results;
    std::vector<std::string> newTutorials;
    _store.accounts.update(caller.id, [&](Account& account) {
        Batch batch(_store, _services.ledger, _services.catalogue, account);
        results = batch.process(params);
        markActive(account);
        // Taken out here because the batch ends with this lambda, while the tutorials are
        // announced after the update.
        newTutorials = batch.newTutorials();
    });
    std::string answer = json::stringify(results);
    // Still inside the transaction that answerSigned() opened, so the receipt belongs to the same
    // transaction as the booking it stands for.
    if (!batchId.empty())
        _store.receipts.keep(caller.id, batchId, answer);
    // Afterwards, since a table may change the account in turn.
    for (const std::string& tutorial : newTutorials)
        _services.onTutorialShown(caller.id, tutorial);
    return answer;
}

std::string WebApi::awardDailyBonus(const Caller& caller, const Value& params)
{
    // The result is not needed: the bonus is given without a token too, and only another player's
    // token stops the call.
    checkToken(caller, params);
    _store.accounts.update(caller.id, [&](Account& account) { _services.ledger.awardDailyBonus(account); });
    return json::stringify(Value::object(
        {{"award", toValue(_services.catalogue.dailyBonus)}, {"cooldown", _services.catalogue.dailyBonusCooldown}}));
}

std::string WebApi::mergeGuest(const Caller& caller, const Value& params)
{
    Refusal::unless(checkToken(caller, params), "no token", Refusal::unauthorized);
    const std::optional<Account> guest = _store.accounts.find(params["guestId"].text());
    // A device that missed the answer asks again, and by then the guest's id leads to the account itself.
    if (guest && guest->id() == caller.id)
        return json::stringify(Value::object({{"merged", true}}));

    Refusal::unless(guest && guest->isGuest(), "no such guest", Refusal::conflict);
    // The caller's own account was proven in prove(); the guest has to be proven separately, or
    // anyone who knows a guest's id could take over its belongings.
    Refusal::unless(_store.credentials.proves(guest->id(), params["guestSecret"].text()), "no proof of the guest",
                    Refusal::unauthorized);
    _store.accounts.update(caller.id, [&](Account& account) { _services.ledger.merge(account, *guest); });
    _store.credentials.passSecrets(guest->id(), caller.id, caller.secret);
    // processCalls() looks receipts up under the caller's id, so the guest's must move along for a
    // batch that is repeated after the merge.
    _store.receipts.passOn(guest->id(), caller.id);
    return json::stringify(Value::object({{"merged", true}}));
}

std::string WebApi::getLeaderBoard(const Caller& caller, const Value& params)
{
    // The caller's id may be empty, as this endpoint is open to all. The country is compared in
    // lower case, so "DE" asks for "de".
    return json::stringify(_store.rankings.leaderboard(params["metric"].text(), params["period"].text(),
                                                       StringUtil::toLowerCase(params["country"].text()), caller.id));
}

std::string WebApi::getHallOfFame(const Caller&, const Value&)
{
    return json::stringify(_store.rankings.hallOfFame());
}

/// For the two endpoints that the game knows of but has no use for.
std::string WebApi::awardNothing(const Caller&, const Value&)
{
    return json::stringify(Value::object({{"award", toValue(Price{})}}));
}

} // namespace lunaveil
