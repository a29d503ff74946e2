/*
 * Measures from outside how long the programs take to start and the game takes to change screens.
 * One Probes object serves both parts, so its preparing runs are done before the first figure is
 * taken. The starts are summed up by their medians, the screen changes by their worst case.
 */
#include "Bench.h"
#include "Probes.h"

#include <fmt/format.h>

namespace lunaveil::bench {
namespace {

constexpr int STARTS = 15;

/// The two take turns, so that a busy machine slows both alike.
void measureStarts(const Probes& probes)
{
    std::vector<double> bare;
    std::vector<double> game;
    for (int round = 0; round < STARTS; ++round) {
        bare.push_back(probes.bareWindow().at("ready").front());
        game.push_back(probes.game("start").at("ready").front());
    }
    report("start.bare_ms", percentile(bare, 0.5), "ms");
    report("start.buttons_ms", percentile(game, 0.5), "ms");
    report("start.ratio", percentile(game, 0.5) / percentile(bare, 0.5), "x");
}

/// Gives the slowest of each kind.
void measureScreenChanges(const Probes& probes)
{
    const Probes::Readings tour = probes.game("tour");
    // The second names are those that the tour prints; at() throws if it never made such a change.
    for (const auto& [figure, reading] : {std::pair{"start_to_lobby", "startScreen>lobbyScreen"},
                                          {"lobby_to_table", "lobbyScreen>gameScreen"},
                                          {"table_to_lobby", "gameScreen>lobbyScreen"},
                                          {"longest_freeze", "freeze"}})
        report(fmt::format("start.{}_ms", figure), std::ranges::max(tour.at(reading)), "ms");
}

void measure()
{
    const Probes probes;
    measureStarts(probes);
    measureScreenChanges(probes);
}

const Measurement START("start", measure);

} // namespace
} // namespace lunaveil::bench
