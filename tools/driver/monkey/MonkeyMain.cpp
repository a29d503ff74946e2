/*
 * Reads the command line and plays one MonkeyRun per seed, each in a fresh loop on a virtual
 * clock, so hours of play needn't take hours. Console output and the monkey's deeds go to one log,
 * stamped with the loop's time. The exit code is 0 if all seeds survived and 1 if one failed.
 */
#include "driver/monkey/MonkeyRun.h"
#include "platform/base/Diagnostics.h"
#include "platform/base/Json.h"
#include "platform/base/Loop.h"

#include <CLI/CLI.hpp>
#include <fmt/ranges.h>

#include <unistd.h>

using namespace lunaveil;

namespace {

const std::set<std::string> ALL_MISCHIEF{"touches", "window", "network", "server", "kills", "company", "lag"};

struct Arguments {
    uint64_t seed = 1;
    uint64_t seeds = 1;
    size_t games = 20;
    std::set<std::string> mischief = ALL_MISCHIEF;
    bool verbose = false;
};

MonkeyOptions optionsFor(uint64_t seed, const Arguments& arguments)
{
    // The word "none" matches no kind asked for here, so given alone it switches them all off.
    const auto wanted = [&](const char* kind) { return arguments.mischief.contains(kind); };
    // The process id keeps runs with the same seed that go on side by side out of each other's
    // folders.
    return {.folder = std::filesystem::temp_directory_path() / fmt::format("lunaveil-monkey-{}-{}", getpid(), seed),
            .seed = seed,
            .games = arguments.games,
            .mischief = {.touches = wanted("touches"), .window = wanted("window")},
            .cutsNetwork = wanted("network"),
            .stopsServer = wanted("server"),
            .killsGame = wanted("kills"),
            .lags = wanted("lag"),
            .hasCompany = wanted("company"),
            .regular = seed % 2 == 0};
}

void printTally(uint64_t seed, const MonkeyRun::Tally& tally)
{
    fmt::print("seed {}: {} games ({} against people), {} launches, {} kills, {} network cuts, {} server stops, {} "
               "comparisons, {} queued calls booked once; {}\n",
               seed, tally.games, tally.gamesAgainstPeople, tally.launches, tally.kills, tally.networkCuts,
               tally.serverStops, tally.comparisons, tally.callsBooked, tally.rooms);
}

/// A run that fails keeps its folder, with all that was done and logged, and a picture of the end.
bool survives(uint64_t seed, const Arguments& arguments)
{
    // The loop is declared first and so destroyed last, after the run that keeps a poller and
    // timers' worth of state in it.
    Loop loop(Loop::Clock::virtual_, seed);
    // Problems are kept globally, and one left by the previous seed would fail this run at its
    // first check.
    problems::clear();
    std::string log;
    const auto write = [&](std::string_view line) {
        const std::string stamped = fmt::format("{:9.3f} {}\n", Seconds(loop.now()).count(), line);
        if (arguments.verbose)
            fmt::print(stderr, "{}", stamped);
        log += stamped;
    };
    console::setSink(write);
    MonkeyOptions options = optionsFor(seed, arguments);
    options.trace = write;

    bool survived = true;
    {
        // The inner scope ends the run, and with it the game and server, before the sink is taken
        // away and the folder removed.
        MonkeyRun run(options);
        try {
            run.play();
        } catch (const std::exception& error) {
            survived = false;
            fmt::print("seed {} FAILED, see {}: {}\n", seed, options.folder.string(), error.what());
            // There is no game if the launch itself failed, and no picture to take once the window
            // has closed.
            if (DrivenGame* game = run.game(); game && !game->window().isClosed()) {
                write(json::stringify(game->state()));
                game->driver().shot(options.folder / "end.png");
            }
            files::write(options.folder / "log.txt", log);
        }
        printTally(seed, run.tally());
        std::fflush(stdout);
    }
    // The sink refers to the local log, so it must be gone before this function returns.
    console::setSink({});
    if (survived)
        remove_all(options.folder);
    return survived;
}

} // namespace

int main(int argc, char** argv)
{
    Arguments arguments;
    CLI::App app("Lets a monkey play Lunaveil and checks that nothing breaks; see docs/driver.md.", "lunaveil-monkey");
    // Options take these defaults when they are added, so this has to come before them.
    app.option_defaults()->always_capture_default();
    app.add_option("--seed", arguments.seed, "Odd seeds play as newcomers, even ones as regulars");
    app.add_option("--seeds", arguments.seeds, "How many seeds to run, counting up");
    app.add_option("--games", arguments.games, "For each seed");
    app.add_option("--mischief", arguments.mischief, "The kinds to make, with commas; none for fair play")
        ->delimiter(',')
        ->check(CLI::IsMember(ALL_MISCHIEF) | CLI::IsMember({"none"}));
    app.add_flag("--verbose", arguments.verbose, "Print all that is done and logged");
    CLI11_PARSE(app, argc, argv);

    bool allSurvived = true;
    // With seed 5 and seeds 3 this plays 5, 6 and 7. The &= doesn't short-circuit, so later seeds
    // still run after a failure.
    for (uint64_t seed = arguments.seed; seed < arguments.seed + arguments.seeds; ++seed)
        allSurvived &= survives(seed, arguments);
    return allSurvived ? 0 : 1;
}
