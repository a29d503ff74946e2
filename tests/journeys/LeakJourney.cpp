/*
 * Plays the same two duels in two rounds and compares the counts of live objects after each.
 */
#include "driver/game/LiveCounts.h"
#include "driver/game/RegularPlayer.h"
#include "journeys/Journey.h"

namespace lunaveil {
namespace {

using Leaks = Journey;

TEST_F(Leaks, FurtherGamesLeaveNothingBehind)
{
    constexpr int TOUCHES = 25;
    launch();
    RegularPlayer player(driver());
    player.arrive();
    RegularPlayer::openAllSaloons();
    player.enterLobby();

    const auto countsAfterTwoGames = [&] {
        for (const char* saloon : {"greenCastle", "frozenMountain"})
            player.playDuel(saloon, TOUCHES);
        player.rest();
        return liveCounts();
    };
    // What is loaded once and kept is already in the first round's counts, so any difference after
    // the second is growth from playing on.
    const auto first = countsAfterTwoGames();
    EXPECT_EQ(countsAfterTwoGames(), first);
}

} // namespace
} // namespace lunaveil
