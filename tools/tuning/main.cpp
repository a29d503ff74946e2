/*
 * Parses the options, starts a seeded loop on a virtual clock, then prints either the suggestions
 * or the saloon and level tables to standard output.
 */
#include "platform/base/Loop.h"
#include "tuning/Tuning.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

int main(int argc, char** argv)
{
    using namespace lunaveil;

    files::Path assets = files::programFolder() / "assets";
    int games = 500;
    uint64_t seed = 1;
    bool suggest = false;
    std::string saloon;

    CLI::App app("Plays the compiled levels and bots, and prints the tables of docs/tuning.md");
    app.add_option("--assets", assets, "The folder of the compiled content");
    app.add_option("--games", games, "Games for each level")->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "The same seed gives the same tables");
    auto* suggesting = app.add_flag("--suggest", suggest, "Print the decks and bot delays that would meet the targets");
    app.add_option("--saloon", saloon, "Suggest for this saloon alone")->needs(suggesting);
    // Returns from main on a bad option, and on --help too, before any content is loaded.
    CLI11_PARSE(app, argc, argv);

    try {
        // Declared before the tuning, so it is destroyed after it. The seed enters here alone, as
        // Tuning takes none.
        Loop loop(Loop::Clock::virtual_, seed);
        const Tuning tuning(assets, games);
        if (suggest) {
            tuning.printSuggestions(saloon);
        } else {
            tuning.printSaloons();
            fmt::print("\n");
            tuning.printLevels();
        }
    } catch (const std::exception& error) {
        // Goes to stderr, which keeps the message out of tables redirected to a file.
        fmt::print(stderr, "lunaveil-tuning: {}\n", error.what());
        return 1;
    }
}
