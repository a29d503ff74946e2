/*
 * Checks the calls of a batch and books them one after another on a single account. `process`
 * gives each call its own transaction and a copy of the account to fall back on, and `book` finds
 * the handler by the endpoint's name. Handlers read parameters through small helpers that throw a
 * `Refusal` on a bad value. The order of calls matters: `startGame` notes the open room in the
 * account, and the handlers that end a game use that note up through `closeOpenGame`.
 */
#include "server/web/Batch.h"

#include "core/utils/StringUtil.h"
#include "platform/base/Json.h"
#include "server/Refusal.h"
#include "server/Secrets.h"

namespace lunaveil {

namespace {

/// Of each of an account's lists.
constexpr size_t MAX_ENTRIES = 200;

// The range is tested on the 64-bit value, so 3000000000 is refused before `toInt` could narrow
// it.
int32_t amountOf(const Value& amount, int32_t most = INT32_MAX)
{
    Refusal::unless(amount.isInt() && amount.toInt64() >= 0 && amount.toInt64() <= most, "impossible amount");
    return amount.toInt();
}

// NaN fails both comparisons and is refused too. `most` exceeds 1 only for a tourney, whose
// progress may reach the number of games played.
double shareOf(const Value& share, double most = 1)
{
    Refusal::unless(share.isNumber() && share.toReal() >= 0 && share.toReal() <= most, "impossible progress");
    return share.toReal();
}

std::string wordOf(const Value& word, size_t maxLength)
{
    const std::string text = word.isInt() ? word.toText() : word.text();
    // The parameter is an unsigned char because `isalnum` is undefined for negative values, which
    // the bytes of non-ASCII text can be.
    const auto fits = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; };
    // `all_of` holds for an empty text, hence the separate test.
    Refusal::unless(!text.empty() && text.size() <= maxLength && std::ranges::all_of(text, fits), "impossible name");
    return text;
}

} // namespace

// Keeps references only, so all four must outlive the batch. Handlers change the caller's account
// in place.
Batch::Batch(Store& store, Ledger& ledger, const Catalogue& catalogue, Account& account)
    : _store(store), _ledger(ledger), _catalogue(catalogue), _account(account)
{
}

Value Batch::process(const Value& calls)
{
    // These two refusals leave `process` and reject the batch as a whole, before anything is
    // booked; those in the loop concern one call.
    Refusal::unless(calls.isList(), "a batch must be a list");
    Refusal::unless(calls.size() <= MAX_CALLS, "too many calls in one batch", Refusal::tooLarge);
    Value results = Value::list();
    for (const Value& call : calls.items()) {
        // The account is in memory, where the transaction can't restore it. A handler may have
        // changed it before refusing: `closeOpenGame` clears the open room before `endBonusGame`
        // looks at the room's kind. The copy puts that back, so the game can still be ended
        // properly.
        const Account before = _account;
        try {
            // Only a `Refusal` becomes a result. Any other exception ends the batch.
            _store.database.transaction([&] { book(call["endpoint"].text(), call["params"]); });
            results.push(Value::object({{"ok", true}}));
        } catch (const Refusal& refusal) {
            _account = before;
            results.push(Value::object({{"ok", false}, {"error", refusal.what()}}));
        }
    }
    return results;
}

void Batch::book(std::string_view endpoint, const Value& params)
{
    // Names are compared exactly, so the leading slash of `changeLocale` belongs to its name.
    static const std::map<std::string_view, void (Batch::*)(const Value&)> endpoints{
        {"multi/startGame", &Batch::startGame},
        {"multi/endBonusGame", &Batch::endBonusGame},
        {"multi/endDuelGame", &Batch::endDuelGame},
        {"multi/endTourneyGame", &Batch::endTourneyGame},
        {"multi/updateLeaderboard", &Batch::updateLeaderboard},
        {"multi/skipCooldown", &Batch::skipCooldown},
        {"removeCoins", &Batch::removeCoins},
        {"removeCash", &Batch::removeCash},
        {"multi/awardPrize", &Batch::awardPrize},
        {"rateGame", &Batch::rateGame},
        {"/multi/changeLocale", &Batch::changeLocale},
        {"setTutorialStep", &Batch::setTutorialStep},
        {"awardTrophy", &Batch::awardTrophy},
        {"removeHelper", &Batch::removeHelper},
        {"addHelper", &Batch::addHelper},
        {"deleteMessages", &Batch::deleteMessages},
        {"sendGift", &Batch::sendGift},
    };
    const auto found = endpoints.find(endpoint);
    Refusal::unless(found != endpoints.end(), "unknown endpoint");
    (this->*found->second)(params);
}

// A cooldown is no reason to refuse: games that were played offline over hours arrive within one moment.
void Batch::startGame(const Value& params)
{
    const RoomVO& room = roomOf(params);
    // The game lets a new player into the tutorial duel even with an empty purse.
    const bool isTutorial = _account.firstRun && room.isDuel() && room.minLevel <= _account.user.xpLevel;
    // The tutorial waives the purse but not the level, which `isTutorial` tests itself.
    Refusal::unless(isTutorial || Ledger::mayEnter(_account, room), "the room is beyond the player's level or purse");
    // A tourney is reported once, with all its rounds.
    _ledger.startGame(_account, room, params["isRematch"].truthy(), room.rounds());
    _account.openRoom = room.id;
}

void Batch::endBonusGame(const Value& params)
{
    const RoomVO& room = closeOpenGame(params);
    Refusal::unless(room.isBonus(), "not a bonus room");
    _ledger.endBonusGame(_account, room, shareOf(params["gameProgress"]), shareOf(params["xpProgress"]));
}

void Batch::endDuelGame(const Value& params)
{
    const RoomVO& room = closeOpenGame(params);
    Refusal::unless(room.isDuel(), "not a duel room");
    // Any winner who isn't this player, a bot included, means a loss.
    _ledger.endMatch(_account, room, progressOf(params, 1), isPlayer(params["winner"].text()));
}

void Batch::endTourneyGame(const Value& params)
{
    const RoomVO& room = closeOpenGame(params);
    const auto games = std::ssize(params["games"].items());
    const bool won = isPlayer(params["winner"].text());
    Refusal::unless(room.isTourney(), "not a tourney room");
    // With 3 rounds, a win takes exactly 3 games and a loss 1 to 3.
    Refusal::unless(games >= (won ? room.rounds() : 1) && games <= room.rounds(), "impossible number of games");

    // Only the first round was reported when it started. A purse that ran dry paid less for the later ones.
    for (const auto& [balance, bet, currency] : {std::tuple{&_account.user.coins, room.bet.coins, Price::COINS},
                                                 std::tuple{&_account.user.cash, room.bet.cash, Price::CASH}}) {
        // With a bet of 100, 3 games and 50 unpaid, 100 * 2 - 50 = 150 is taken. If 500 were
        // reported unpaid, the difference would be negative and the maximum makes it 0, so this
        // step can never add to a balance.
        const Value& unpaid = params["unpaid"][currency];
        addCapped(*balance, -std::max<int64_t>(bet * (games - 1) - (unpaid ? amountOf(unpaid) : 0), 0));
    }
    _ledger.endMatch(_account, room, progressOf(params, static_cast<double>(games)), won);
}

// The win went onto the boards when its game was settled, so that it can't be claimed without a game.
void Batch::updateLeaderboard(const Value& params)
{
    // Called for its check alone; the amount is not used.
    amountOf(params["coinsWon"]);
    Refusal::unless(isPlayer(params["userId"].text()), "another player's result");
}

void Batch::skipCooldown(const Value& params)
{
    _ledger.skipCooldown(_account, params["type"].text());
}

void Batch::removeCoins(const Value& params)
{
    const Price paid{.coins = amountOf(params["amount"])};
    // The payment comes first, so that the ledger hears only of helpers that were paid for.
    Refusal::unless(_account.spend(paid), "not enough coins");
    _ledger.helperBought(_account, paid);
}

void Batch::removeCash(const Value& params)
{
    const Price paid{.cash = amountOf(params["amount"])};
    Refusal::unless(_account.spend(paid), "not enough cash");
    _ledger.helperBought(_account, paid);
}

void Batch::awardPrize(const Value& params)
{
    _ledger.awardPrize(_account, amountOf(params["amount"]));
}

void Batch::rateGame(const Value& params)
{
    const std::string& platform = params["platform"].text();
    Refusal::unless(platform == "iOS" || platform == "Android" || platform == "OtherOS", "unknown platform");
    auto& ratings = _account.user.ratings;
    // Makes an empty list before the first rating and keeps one that exists.
    ratings = ratings.value_or(UserVO::Ratings());
    // `emplace` reports false for a platform that is already listed, so the bonus is paid once for
    // each platform.
    Refusal::unless(ratings->emplace(platform, true).second, "rated already");
    _account.receive({.coins = _catalogue.config.RATE_PANEL_BONUS});
}

void Batch::changeLocale(const Value& params)
{
    // Letters, digits, "_" and "-" pass: "en-US" is accepted, "en.US" is refused. The rankings are
    // refreshed once both fields are set.
    _account.user.locale = wordOf(params["locale"], 8);
    _account.user.country = StringUtil::toLowerCase(wordOf(params["country"], 5));
    _store.rankings.refresh(_account);
}

void Batch::setTutorialStep(const Value& params)
{
    const std::string id = wordOf(params["tutorialStep"], 40);
    Refusal::unless(_account.tutorials.size() < MAX_ENTRIES, "too many tutorials");
    // A step seen before is accepted but not listed as new. Nothing may refuse after this point,
    // since `process` doesn't restore `_newTutorials`.
    if (_account.tutorials.emplace(id, true).second)
        _newTutorials.push_back(id);
}

void Batch::awardTrophy(const Value& params)
{
    // Trophies are a plain list, so duplicates are looked for by hand. A repeated award succeeds
    // and changes nothing.
    const std::string id = wordOf(params["trophyId"], 40);
    Refusal::unless(_account.trophies.size() < MAX_ENTRIES, "too many trophies");
    if (!std::ranges::count(_account.trophies, id))
        _account.trophies.push_back(id);
}

// An empty stock is no fault: a use that the room granted is reported like any other.
void Batch::removeHelper(const Value& params)
{
    // An unknown name is still refused, by `helperOf`.
    _account.takeFromStock(helperOf(params["helper"]).name);
}

void Batch::addHelper(const Value& params)
{
    // Refers to the catalogue's name, not the gift's, so it stays valid when the gift is erased
    // below.
    const std::string& helper = helperOf(params["helper"]).name;
    // Takes the first gift of this helper, whoever sent it. Erasing it lets each gift raise the
    // stock by one only.
    const auto gift = std::ranges::find(_account.gifts, helper, &Gift::helper);
    Refusal::unless(gift != _account.gifts.end(), "no such gift");
    _account.gifts.erase(gift);
    addCapped(_account.helpers[helper], 1);
}

void Batch::deleteMessages(const Value& params)
{
    // Ids that match no gift are passed over, so deleting twice does no harm.
    for (const Value& id : params["requests"].items())
        std::erase_if(_account.gifts, [&](const Gift& gift) { return gift.id == id.text(); });
}

void Batch::sendGift(const Value& params)
{
    Value recipients, payload;
    // Both parameters are texts that hold JSON of their own. A `DecodeError` would get past
    // `process`, so it is turned into a `Refusal` that fails this call alone.
    try {
        recipients = json::parse(params["dst_users"].text());
        payload = json::parse(params["payload"].text());
    } catch (const DecodeError&) {
        throw Refusal("malformed gift");
    }
    const HelperVO& helper = helperOf(payload["gift"]);
    Refusal::unless(helper.allowAsGift && !_account.isGuest(), "not a gift");
    Refusal::unless(recipients.size() <= Accounts::MAX_FRIENDS, "too many friends");

    // One recipient who is refused fails the whole call, so the gift then reaches nobody.
    for (const Value& id : recipients.items()) {
        _store.accounts.update(id.text(), [&](Account& recipient) {
            Refusal::unless(!recipient.isGuest() && recipient.id() != _account.id(), "not a friend");
            // A full list, or an earlier gift from this sender that still waits, skips the
            // recipient silently; the call still succeeds.
            if (recipient.gifts.size() < MAX_ENTRIES &&
                !std::ranges::count(recipient.gifts, _account.id(), &Gift::senderId))
                recipient.gifts.push_back({unguessableId(), helper.name, _account.id(), _account.user.username});
        });
    }
}

const RoomVO& Batch::roomOf(const Value& params) const
{
    const RoomVO* room = _catalogue.room(params["roomId"].text());
    Refusal::unless(room != nullptr, "unknown room");
    return *room;
}

const RoomVO& Batch::closeOpenGame(const Value& params)
{
    const RoomVO& room = roomOf(params);
    // The open room is cleared as it is read, so one start allows one end, and a repeated report
    // is refused.
    Refusal::unless(std::exchange(_account.openRoom, "") == room.id, "no game is open in this room");
    return room;
}

const HelperVO& Batch::helperOf(const Value& name) const
{
    const HelperVO* helper = _catalogue.helper(name.text());
    Refusal::unless(helper != nullptr, "unknown helper");
    return *helper;
}

/// A call that was queued before a merge names the player by their guest id.
bool Batch::isPlayer(std::string_view userId) const
{
    // The usual case, settled without a lookup in the store.
    if (userId == _account.id())
        return true;
    const std::optional<Account> named = _store.accounts.find(userId);
    return named && named->id() == _account.id();
}

double Batch::progressOf(const Value& params, double most) const
{
    const Value& progress = params["progress"];
    // The size is bounded because each id that isn't the player's own may cost `isPlayer` a
    // lookup.
    Refusal::unless(progress.isNull() || (progress.isObject() && progress.size() <= MAX_ENTRIES),
                    "impossible progress");
    for (const auto& [userId, share] : progress.members()) {
        if (isPlayer(userId))
            return shareOf(share, most);
    }
    // Without an entry for the player the progress counts as none, which is no reason to refuse.
    return 0;
}

} // namespace lunaveil
