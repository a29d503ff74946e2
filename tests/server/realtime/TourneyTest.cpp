/*
 * Plays whole tournaments on the virtual clock, from the search for a room to the prize, and
 * checks the pairings, the end of each round and the coins. gather() fills the room, start()
 * brings a player to the table, and resignations decide the games. Coins are mostly read after a
 * restart, so they are what the server has stored. A player begins with 500 and pays a bet of 20
 * for each round.
 */
#include "server/support/TestPlayer.h"

namespace lunaveil {
namespace {

struct TourneyTest : ServerTest {
    void gather(size_t count, const char* room)
    {
        // Counts those already there, so gather(8) after gather(7) adds one. A deque keeps
        // references such as champion valid while it grows at the end.
        while (players.size() < count)
            players.emplace_back(*this, newGuest()).search(room);
    }

    /// The time from the end of a round to the deal of the next.
    static constexpr Seconds BREAK = 9s;

    std::deque<TestPlayer> players;
};

TEST_F(TourneyTest, SixteenPlayToAFinal)
{
    gather(16, "sixteen");
    for (TestPlayer& player : players)
        player.start();

    TestPlayer& champion = players[0];
    for (size_t round = 1, step = 1; round <= 4; ++round, step *= 2) {
        EXPECT_EQ(champion.variable("round"), round);
        EXPECT_EQ(champion.variable("users")[1]["userId"], players[step].id);
        champion.take({0});
        // The steps are 1, 2, 4 and 8. In round 2 the losers are places 2, 6, 10 and 14, in the
        // final just place 8, so place 0 meets players[step] each time.
        for (size_t loser = step; loser < 16; loser += 2 * step)
            players[loser].request("resignGame");
        EXPECT_EQ(champion.last("endTourneyGame")["finalMatch"], round == 4);
        if (round == 1) {
            // The eighth game of the first round, between places 14 and 15, of whom 15 has
            // resigned.
            const Value game = champion.last("tourneyUpdate")["tourney"]["stages"][0][7];
            EXPECT_EQ(game["winner"]["userId"], players[14].id);
            // The bracket shows the players as a table does, and no more.
            EXPECT_EQ(game["winner"], game["users"][0]);
            EXPECT_FALSE(game["users"][1].has("coins"));
            EXPECT_THAT(user(champion.id), Has(R"({"coins": 480, "totalGames": 0})"));
        }
        pass(BREAK);
    }

    EXPECT_DOUBLE_EQ(champion.last("endTourneyGame")["progress"][champion.id].toReal(), 4.0 / 3);
    restart();
    // Four bets and the prize: 500 - 4 * 20 + 600 = 1020. The other finalist has paid the same
    // four bets and keeps 420.
    EXPECT_THAT(user(champion.id), Has(R"({"coins": 1020, "xpPoints": 26, "winnings": 1, "totalGames": 1})"));
    EXPECT_THAT(user(players[8].id), Has(R"({"coins": 420, "winnings": 0, "totalGames": 1})"));
    EXPECT_THAT(user(players[1].id), Has(R"({"coins": 480, "totalGames": 1})"));
}

TEST_F(TourneyTest, CarriesOnWithoutThoseWhoLeaveOrNeverCome)
{
    gather(7, "eight");
    players[3].request("cancelMatch");
    EXPECT_TRUE(players[0].last("matchUpdate")["match"]["users"][3].isNull());
    players[3].search("eight");
    gather(8, "eight");

    // Place 1 and the whole other half never start. Place 0 therefore goes through without a game,
    // and place 2 wins by the resignation but then leaves.
    for (const size_t place : {0u, 2u, 3u})
        players[place].start();
    players[3].request("resignGame");
    players[2].leaveRoom();
    pass(30s);
    EXPECT_EQ(players[1].last("matchUpdate"), Value::object());
    EXPECT_EQ(players[0].variable("status"), "playing");

    pass(60s);
    EXPECT_THAT(players[0].last("endTourneyGame"), Has(R"({"finalMatch": true, "endingType": "resignedEnding"})"));
    restart();
    EXPECT_EQ(coins(players[0].id), 500 - 3 * 20 + 300);
    // Who never came has paid no bet, while place 2 has paid for the one round it started.
    EXPECT_EQ(coins(players[1].id), 500);
    EXPECT_EQ(coins(players[2].id), 480);
}

TEST_F(TourneyTest, AStopGivesEveryRoundsBetBackToThoseStillIn)
{
    gather(8, "eight");
    for (TestPlayer& player : players)
        player.start();
    players[1].request("resignGame");
    players[3].request("resignGame");
    pass(BREAK);
    // Two rounds are paid by now, 500 - 2 * 20. The restart returns both bets, but nothing to
    // place 1, which was already out.
    EXPECT_EQ(coins(players[0].id), 460);

    restart();
    EXPECT_EQ(coins(players[0].id), 500);
    EXPECT_EQ(coins(players[1].id), 480);
}

} // namespace
} // namespace lunaveil
