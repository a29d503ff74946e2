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

} // namespace
} // namespace lunaveil
