/*
 * Measures the speed of the bots' search for a plan, next to that of a second search, and of whole
 * simulated games. The boards come from a fixed seed, so both searches and all repeats work on the
 * same input. Both measurements check their results before they report, and a failed check throws,
 * which leaves the figures unprinted.
 */
#include "Bench.h"

#include "multi/controller/server/CopyingSearch.h"
#include "multi/controller/server/SampleRules.h"
#include "platform/base/Loop.h"
#include "tuning/SimulatedGame.h"

#include <cmath>

namespace lunaveil::bench {

namespace {

/// The quickest of a few runs, which is the one that other processes disturbed least.
double bestMilliseconds(const auto& work)
{
    double best = INFINITY;
    // The work is done five times over, so it has to bear repeating; the searches just overwrite
    // their plans.
    for (int run = 0; run < 5; ++run)
        best = std::min(best, millisecondsOf(work));
    return best;
}

void measureSearch()
{
    constexpr int DEPTH = 6;
    constexpr BotWeights WEIGHTS{10, 3, 4, 5};

    Random random(1);
    std::vector<BotBoard> boards;
    std::generate_n(std::back_inserter(boards), 1000, [&] { return copying::randomBoard(random, 32); });

    BotPlanner planner;
    std::vector<BotPlan> plans(boards.size());
    std::vector<BotPlan> expected(boards.size());
    const double inPlace = bestMilliseconds([&] {
        std::ranges::transform(boards, plans.begin(),
                               [&](const BotBoard& board) { return planner.makePlan(board, WEIGHTS, DEPTH); });
    });
    const double byCopying = bestMilliseconds([&] {
        std::ranges::transform(boards, expected.begin(),
                               [&](const BotBoard& board) { return copying::makePlan(board, WEIGHTS, DEPTH); });
    });
    // No speed is given for a search that decides otherwise than its counterpart.
    if (plans != expected)
        throw std::runtime_error("the two searches disagree");

    // A total of 50 ms over 1000 boards comes to 50 us a board.
    report("rules.search_us", 1000 * inPlace / static_cast<double>(boards.size()), "us");
    report("rules.search_speedup", byCopying / inPlace, "ratio");
}

void measureGames()
{
    constexpr int GAMES = 1000;

    Loop loop(Loop::Clock::virtual_, 1);
    const Level level = sample::threePeaks();
    const std::vector bots(2, sample::botSettings());
    const double milliseconds = bestMilliseconds([&] {
        for (int game = 0; game < GAMES; ++game) {
            if (SimulatedGame::play(level, {sample::CONFIG}, bots).endingType.empty())
                throw std::runtime_error("a game did not end");
        }
    });
    // The 1000 games in 500 ms would make 2000 a second.
    report("rules.games_per_second", 1000 * GAMES / milliseconds, "games/s");
}

const Measurement search("rules", measureSearch);
const Measurement games("rules", measureGames);

} // namespace

} // namespace lunaveil::bench
