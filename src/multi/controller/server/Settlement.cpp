/*
 * Works out what a bet, a finished match or a bonus game does to an account, and how long a mode
 * then stays closed. Each settlement changes a copy of the account and returns it, so the caller
 * has to store the result. Matches and bonus games share pay, which credits winnings and
 * experience first and then looks up the level from the new total.
 */
#include "multi/controller/server/Settlement.h"

#include <algorithm>

namespace lunaveil {

namespace {

/// Keeps a player who quits in mid-game from coming back sooner than one who plays it out.
constexpr double GAME_START_COOLDOWN_FACTOR = 1.3;

// Sums in 64 bits so that the addition can't wrap, then clamps: a balance of 30 with -50 added
// ends at 0.
void add(int32_t& total, int64_t amount)
{
    total = static_cast<int32_t>(std::clamp<int64_t>(total + amount, 0, INT32_MAX));
}

// Drops the fraction and turns negative amounts and NaN into 0. The cap must come before the cast,
// since converting a double beyond the range of int32_t is undefined.
int32_t floored(double amount)
{
    return amount > 0 ? static_cast<int32_t>(std::min<double>(amount, INT32_MAX)) : 0;
}

/// Pays that share of the room's winnings and the experience, and then the level reached, if any.
Settlement pay(UserVO account, const RoomVO& room, const ExperienceTable& levels, double share, double experience)
{
    Prizes prizes;
    prizes.xpPoints = floored(experience);
    // A lost match in a paying room still gets a row, holding 0; only a room without that currency
    // leaves it unset.
    if (room.winnings.coins > 0)
        prizes.coins = floored(room.winnings.coins * share);
    if (room.winnings.cash > 0)
        prizes.cash = floored(room.winnings.cash * share);
    add(account.coins, prizes.coins.value_or(0));
    add(account.cash, prizes.cash.value_or(0));
    add(account.xpPoints, prizes.xpPoints);

    const int32_t level = levelForPoints(levels, account.xpPoints);
    // Pays the reward of the level reached and of none skipped: going from 3 to 5 pays level 5
    // alone.
    if (level > 0 && level > account.xpLevel) {
        add(account.coins, levels[static_cast<size_t>(level)].coins);
        add(account.cash, levels[static_cast<size_t>(level)].cash);
    }
    account.xpLevel = level;
    return {std::move(account), prizes};
}

} // namespace

Value Plain<Prizes>::write(const Prizes& prizes)
{
    Value plain = Value::object({{"xpPoints", prizes.xpPoints}});
    if (prizes.coins)
        plain.set("coins", *prizes.coins);
    if (prizes.cash)
        plain.set("cash", *prizes.cash);
    return plain;
}

Prizes Plain<Prizes>::read(const Value& source)
{
    using Row = std::optional<int32_t>;
    return {source["xpPoints"].toInt(), fromValue<Row>(source["coins"]), fromValue<Row>(source["cash"])};
}

Settlement Settlement::bet(const UserVO& account, const RoomVO& room)
{
    Settlement settled{account, {}};
    add(settled.account.coins, -int64_t{room.bet.coins});
    add(settled.account.cash, -int64_t{room.bet.cash});
    return settled;
}

Settlement Settlement::match(const UserVO& account, const RoomVO& room, const ExperienceTable& levels, double progress,
                             bool won)
{
    // Experience is earned win or lose, averaged over the rounds: an xpGain of 100 with progress
    // 1.5 over 3 rounds gives 50.
    Settlement settled = pay(account, room, levels, won ? 1 : 0, room.xpGain * progress / room.rounds());
    add(settled.account.totalGames, 1);
    add(settled.account.winnings, won ? 1 : 0);
    return settled;
}

Settlement Settlement::bonus(const UserVO& account, const RoomVO& room, const ExperienceTable& levels,
                             double gameProgress, double xpProgress)
{
    return pay(account, room, levels, gameProgress, room.xpGain * xpProgress);
}

Value Settlement::changes() const
{
    return Value::object({{"coins", account.coins},
                          {"cash", account.cash},
                          {"xpPoints", account.xpPoints},
                          {"xpLevel", account.xpLevel},
                          {"totalGames", account.totalGames},
                          {"winnings", account.winnings}});
}

int32_t cooldownAfter(std::string_view roomType, double configured, bool won, bool gameStart)
{
    if (won && roomType != RoomVO::BONUS_TYPE)
        return 0;
    // A configured 10 seconds becomes 13 at a game's start and stays 10 after a loss.
    return floored(configured * (gameStart ? GAME_START_COOLDOWN_FACTOR : 1));
}

} // namespace lunaveil
