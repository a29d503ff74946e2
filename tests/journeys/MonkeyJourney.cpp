#include "driver/monkey/Auditor.h"
#include "driver/monkey/MonkeyRun.h"
#include "platform/base/Diagnostics.h"
#include "platform/base/Loop.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

/// A run throws at the first thing that is wrong; lunaveil-monkey makes longer ones.
MonkeyRun::Tally survive(MonkeyOptions options)
{
    Loop loop(Loop::Clock::virtual_, options.seed);
    const TempFolder folder;
    problems::clear();
    options.folder = folder / "monkey";
    MonkeyRun run(options);
    run.play();
    return run.tally();
}

TEST(TheMonkey, GetsThroughAFirstRun)
{
    EXPECT_GT(survive({.seed = 1, .games = 3}).comparisons, 1u);
}

TEST(TheMonkey, PlaysAsARegularInCompany)
{
    EXPECT_GT(survive({.seed = 2, .games = 3, .lags = true, .hasCompany = true, .regular = true}).rooms.size(), 1u);
}

TEST(TheMonkey, LosesNothingToOutagesAndKills)
{
    const MonkeyRun::Tally tally = survive({.seed = 3,
                                            .games = 3,
                                            .cutsNetwork = true,
                                            .stopsServer = true,
                                            .killsGame = true,
                                            .stepsBetweenFaults = 100});
    EXPECT_GT(tally.kills + tally.networkCuts + tally.serverStops, 2u);
}

// A killed game's files are taken as they stand at the kill, and it runs on for a moment until it is quit: a call that
// it queues then is in no file, and would be counted as lost.
TEST(TheAuditor, LeavesOutWhatAKilledGameQueuesUntilTheNextLaunch)
{
    Loop loop(Loop::Clock::virtual_, 1);
    const TempFolder folder;
    Auditor auditor(folder / "server.db");
    Value record = Value::object();
    ServiceCaller queue([&] { return record; }, [] { return true; }, [] { return true; });

    auditor.watchQueues();
    queue.postAPI("multi/endDuelGame");
    auditor.onKilled();
    queue.postAPI("multi/updateLeaderboard");
    EXPECT_EQ(auditor.callsQueued(), 1u);

    auditor.watchQueues();
    queue.postAPI("multi/startGame");
    EXPECT_EQ(auditor.callsQueued(), 2u);
}

} // namespace
} // namespace lunaveil
