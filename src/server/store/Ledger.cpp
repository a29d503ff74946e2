#include "server/store/Ledger.h"

#include "platform/base/Loop.h"
#include "server/Refusal.h"

namespace lunaveil {

namespace {

/// A device counts down by its own clock, and may reach zero a moment before the server does.
constexpr int32_t DAILY_BONUS_GRACE = 2;

/// Beside the cards of its board, a round may give a streak a joker and an undo for free, from its room or from a
/// tutorial.
constexpr int32_t FREE_STREAK_CARDS = 3;
/// A game's last prize is reported a moment after the game has ended: a table shows it once the card is down, and
/// the device reports it afterwards.
constexpr Millis PRIZE_GRACE = 1min;

Price minus(Price whole, Price part)
{
    return {std::max(whole.coins - part.coins, 0), std::max(whole.cash - part.cash, 0)};
}

} // namespace

Ledger::Ledger(Store& store, const Catalogue& catalogue) : _store(store), _catalogue(catalogue)
{
    refundStakes();
}

bool Ledger::mayEnter(const Account& account, const RoomVO& room)
{
    return account.user.xpLevel >= room.minLevel && account.user.balance().covers(room.bet);
}

void Ledger::startGame(Account& account, const RoomVO& room, bool isRematch, int rounds)
{
    account.streakCards = rounds * (_catalogue.largestBoard + FREE_STREAK_CARDS);
    account.gameEnded = 0;
    account.user = Settlement::bet(account.user, room).account;
    if (isRematch)
        account.spend({.cash = _catalogue.config.REMATCH_COST});
    setCooldown(account, room, false, true);
    // Every table starts without these two, but for the free use that its room grants.
    account.helpers.erase(std::string(HelperVO::EXTRA_JOKER));
    account.helpers.erase(std::string(HelperVO::UNDO));
}

Prizes Ledger::endMatch(Account& account, const RoomVO& room, double progress, bool won)
{
    const Settlement settled = Settlement::match(account.user, room, _catalogue.experience, progress, won);
    account.user = settled.account;
    account.firstRun = account.firstRun && !room.isDuel();
    setCooldown(account, room, won, false);
    endGame(account);
    if (won) {
        account.coinsWon += room.winnings.coins;
        _store.rankings.addWin(account, room.winnings.coins);
    }
    return settled.prizes;
}

void Ledger::endBonusGame(Account& account, const RoomVO& room, double gameProgress, double xpProgress)
{
    account.user = Settlement::bonus(account.user, room, _catalogue.experience, gameProgress, xpProgress).account;
    setCooldown(account, room, false, false);
    endGame(account);
}

void Ledger::stakeGame(Account& account, const RoomVO& room, bool isRematch)
{
    const Price before = account.user.balance();
    // A tourney's later round adds to the streaks that its earlier ones left.
    const int32_t streakCardsLeft =
        _store.database.number("SELECT 1 FROM stakes WHERE account = ?", {account.id()}) ? account.streakCards : 0;
    startGame(account, room, isRematch);
    addCapped(account.streakCards, streakCardsLeft);
    _store.database.run("INSERT INTO stakes (account, roomType, coins, cash) VALUES (?1, ?2, ?3, ?4)"
                        " ON CONFLICT DO UPDATE SET roomType = ?2, coins = coins + ?3, cash = cash + ?4",
                        {account.id(), room.type, before.coins - account.user.coins, before.cash - account.user.cash});
}

void Ledger::releaseStake(std::string_view userId)
{
    _store.database.run("DELETE FROM stakes WHERE account = ?", {userId});
}

void Ledger::refundStakes()
{
    _store.database.transaction([this] {
        for (auto stake = _store.database.query("SELECT account, roomType, coins, cash FROM stakes"); stake.next();) {
            _store.accounts.update(stake.text(0), [&](Account& account) {
                account.earn({static_cast<int32_t>(stake.number(2)), static_cast<int32_t>(stake.number(3))});
                account.*modeOf(stake.text(1)).cooldown = {};
            });
        }
        _store.database.run("DELETE FROM stakes WHERE true");
    });
}

void Ledger::skipCooldown(Account& account, std::string_view roomType)
{
    const Mode mode = modeOf(roomType);
    Refusal::unless(mode.unlockCost > 0 && account.spend({.cash = mode.unlockCost}), "the skip can't be paid");
    account.*mode.cooldown = {};
}

void Ledger::awardDailyBonus(Account& account)
{
    Refusal::unless(account.dailyBonusCooldown.secondsLeft() <= DAILY_BONUS_GRACE, "too early", Refusal::conflict);
    account.receive(_catalogue.dailyBonus);
    account.dailyBonusCooldown = Cooldown::starting(_catalogue.dailyBonusCooldown);
}

void Ledger::awardPrize(Account& account, int32_t amount)
{
    const int32_t streak = _catalogue.streakGoal;
    Refusal::unless(amount >= 0 && amount <= _catalogue.streakAward, "impossible amount");
    Refusal::unless(streak > 0 && account.streakCards >= streak && isPlaying(account), "no game could pay this prize",
                    Refusal::conflict);
    account.streakCards -= streak;
    account.earn({.coins = amount});
}

void Ledger::helperBought(Account& account, Price paid)
{
    if (!isPlaying(account))
        return;
    for (const std::string_view name : {HelperVO::UNDO, HelperVO::EXTRA_JOKER}) {
        const HelperVO* helper = _catalogue.helper(name);
        if (helper && helper->cost > 0 && paid.covers(helper->price()))
            return addCapped(account.streakCards, 1);
    }
}

/// Whether a game of the account is on, on the device or at one of this server's tables, or has only just ended.
bool Ledger::isPlaying(const Account& account)
{
    if (account.gameEnded != 0)
        return Millis(account.gameEnded) + PRIZE_GRACE >= Loop::current().wallTime();
    return !account.openRoom.empty() ||
           _store.database.number("SELECT 1 FROM stakes WHERE account = ?", {account.id()}).has_value();
}

void Ledger::endGame(Account& account) const
{
    if (account.gameEnded == 0)
        account.gameEnded = Loop::current().wallTime().count();
}

// Each guest had a purse of their own, and perhaps daily bonuses: only the first one's join an account, so that a
// flock of new guests brings no more than one of them. Of the others, the account takes what they won.
void Ledger::merge(Account& account, const Account& guest)
{
    if (account.lastActive == 0) {
        // A name that has only just been registered carries on where the guest stands, without a second purse.
        const Account registered = std::exchange(account, guest);
        account.user.userId = registered.user.userId;
        account.user.username = registered.user.username;
        account.gifts = registered.gifts;
        account.guestDay = {};
    } else {
        addProgress(account, guest, !account.tookGuestsPurse);
    }
    account.tookGuestsPurse = true;
    if (!std::exchange(account.mergeBonusPaid, true))
        account.receive({.coins = _catalogue.config.MERGE_GUEST_BONUS});
    _store.accounts.retire(guest, account);
    _store.rankings.join(account, guest);
}

void Ledger::addProgress(Account& account, const Account& guest, bool withGifts) const
{
    UserVO& user = account.user;
    if (withGifts) {
        account.earn(guest.user.balance());
        addCapped(account.granted.coins, guest.granted.coins);
        addCapped(account.granted.cash, guest.granted.cash);
    } else {
        account.earn(minus(guest.user.balance(), guest.granted));
    }
    for (const auto count : {&UserVO::xpPoints, &UserVO::winnings, &UserVO::totalGames})
        addCapped(user.*count, guest.user.*count);
    user.xpLevel = levelForPoints(_catalogue.experience, user.xpPoints);
    if (guest.user.ratings) {
        user.ratings = user.ratings.value_or(UserVO::Ratings());
        user.ratings->insert(guest.user.ratings->begin(), guest.user.ratings->end());
    }

    account.coinsWon += guest.coinsWon;
    account.firstRun = account.firstRun && guest.firstRun;
    if (!guest.openRoom.empty())
        account.openRoom = guest.openRoom;
    account.tutorials.insert(guest.tutorials.begin(), guest.tutorials.end());
    for (const auto& [helper, amount] : guest.helpers)
        addCapped(account.helpers[helper], amount);
    for (const std::string& trophy : guest.trophies) {
        if (!std::ranges::count(account.trophies, trophy))
            account.trophies.push_back(trophy);
    }
    for (const auto cooldown :
         {&Account::bonusCooldown, &Account::duelCooldown, &Account::tourneyCooldown, &Account::dailyBonusCooldown})
        account.*cooldown = std::ranges::max(account.*cooldown, guest.*cooldown, {}, &Cooldown::ends);
}

Ledger::Mode Ledger::modeOf(std::string_view roomType) const
{
    const Config& config = _catalogue.config;
    if (roomType == RoomVO::BONUS_TYPE)
        return {&Account::bonusCooldown, config.BONUS_COOLDOWN, config.BONUS_UNLOCK_COST};
    if (roomType == RoomVO::DUEL_TYPE)
        return {&Account::duelCooldown, config.DUEL_COOLDOWN, config.DUEL_UNLOCK_COST};
    Refusal::unless(roomType == RoomVO::TOURNEY_4_TYPE || roomType == RoomVO::TOURNEY_8_TYPE, "unknown room type");
    return {&Account::tourneyCooldown, config.TOURNEY_COOLDOWN, config.TOURNEY_UNLOCK_COST};
}

void Ledger::setCooldown(Account& account, const RoomVO& room, bool won, bool gameStart) const
{
    const Mode mode = modeOf(room.type);
    account.*mode.cooldown = Cooldown::starting(cooldownAfter(room.type, mode.length, won, gameStart));
}

} // namespace lunaveil
