/*
 * Checks the arithmetic that settles bets, matches and bonus games, using a fixed player, a fixed
 * room and a small level table. A room goes into Settlement together with the player, and books()
 * reduces the resulting changes to six numbers that can be compared at once.
 */
#include "multi/controller/server/Settlement.h"

#include "platform/base/Json.h"

#include <gtest/gtest.h>

namespace lunaveil {
namespace {

// The index is the level and the first number its threshold. Row 0 stands for no level, so its 999
// is never reached as a threshold.
const ExperienceTable LEVELS{{999, 1, 1}, {0, 0, 0}, {100, 20, 2}, {250, 30, 3}};
const UserVO PLAYER(Value::object({{"coins", 50}, {"cash", 5}, {"xpPoints", 10}, {"xpLevel", 1}}));

RoomVO room(std::string_view type, int xpGain)
{
    // The bet of 80 coins exceeds the player's 50, and 201 is odd so that halving it shows the
    // rounding.
    RoomVO room(json::parse(R"({"bet": {"coins": 80, "cash": 1}, "winnings": {"coins": 201, "cash": 0}})"));
    room.type = type;
    room.xpGain = xpGain;
    return room;
}

/// Coins, cash, points, level, games and wins.
std::array<int, 6> books(const Settlement& settled)
{
    const UserVO user(settled.changes());
    return {user.coins, user.cash, user.xpPoints, user.xpLevel, user.totalGames, user.winnings};
}

TEST(SettlementTest, LevelsFollowTheThresholds)
{
    for (const auto& [points, level] : {std::pair{-1, 0}, {0, 1}, {99, 1}, {100, 2}, {249, 2}, {250, 3}, {10000, 3}})
        EXPECT_EQ(levelForPoints(LEVELS, points), level) << points;
    EXPECT_EQ(levelForPoints({}, 500), 0);
}

TEST(SettlementTest, AWinPaysTheRoomAndOnlyTheLastLevelReached)
{
    // 301 * 0.9 is cut to 270, and 10 + 270 = 280 points passes both 100 and 250. Level 3 alone
    // pays its 30 coins and 3 cash, which the prizes leave out.
    const Settlement won = Settlement::match(PLAYER, room("duel", 301), LEVELS, 0.9, true);
    EXPECT_EQ(books(won), (std::array{50 + 201 + 30, 5 + 3, 280, 3, 1, 1}));
    EXPECT_EQ(toValue(won.prizes), Value::object({{"xpPoints", 270}, {"coins", 201}}));
}

TEST(SettlementTest, ALostTourneyPaysExperienceByItsShareOfTheRounds)
{
    // The expected points fit 170 / 3 cut to 56 here, and 170 / 4 cut to 42 for the larger
    // tourney.
    const Settlement lost = Settlement::match(PLAYER, room("tourney4", 100), LEVELS, 1.7, false);
    EXPECT_EQ(books(lost), (std::array{50, 5, 66, 1, 1, 0}));
    EXPECT_EQ(lost.prizes, (Prizes{56, 0, std::nullopt}));
    EXPECT_EQ(Settlement::match(PLAYER, room("tourney8", 100), LEVELS, 1.7, false).prizes.xpPoints, 42);
}

TEST(SettlementTest, ABonusGamePaysInProportionAndCountsAsNoGame)
{
    // Half of 201 coins is cut to 100, while the points are scaled by the separate factor 1.
    EXPECT_EQ(books(Settlement::bonus(PLAYER, room("bonus", 30), LEVELS, 0.5, 1)), (std::array{150, 5, 40, 1, 0, 0}));
}

TEST(SettlementTest, BalancesNeitherFallBelowZeroNorWrap)
{
    EXPECT_EQ(Settlement::bet(PLAYER, room("tourney4", 0)).account.balance(), (Price{0, 4}));
    UserVO rich = PLAYER;
    rich.coins = INT32_MAX - 1;
    EXPECT_EQ(Settlement::match(rich, room("duel", 0), LEVELS, NAN, true).account.coins, INT32_MAX);
}

TEST(SettlementTest, OnlyWinnersOfMatchesAreSparedTheCooldown)
{
    EXPECT_EQ(cooldownAfter("duel", 25, false, true), 32);
    EXPECT_EQ(cooldownAfter("tourney8", 25, true, false), 0);
    EXPECT_EQ(cooldownAfter("bonus", 25, true, false), 25);
}

} // namespace
} // namespace lunaveil
