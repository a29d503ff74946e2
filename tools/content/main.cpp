/*
 * The command line of the content compiler. `declare` binds the arguments to an `Options`, and
 * `run` then draws previews for a subcommand or, without one, builds and checks the assets. Errors
 * thrown on the way are printed by `main` and end the program with 1.
 */
#include "content/Package.h"
#include "content/Previews.h"
#include "content/steps/Steps.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

using namespace lunaveil;
using namespace lunaveil::content;

namespace {

// The defaults hold for whatever the command line leaves out.
struct Options {
    Build::Folders folders{CONTENT_FOLDER, files::programFolder() / "assets", files::programFolder() / "content-state",
                           files::programFolder() / "content-cache"};
    Path source;
    Path output;
    std::string bundle;
    std::string pattern = "*";
    double zoom = 1;
    int frames = 12;
};

// CLI11 keeps references to the fields of `options` and fills them while parsing, so `options`
// must still exist then and is read only afterwards.
void declare(CLI::App& app, Options& options)
{
    app.add_option("--content", options.folders.content, "The folder of the sources")->check(CLI::ExistingDirectory);
    app.add_option("--cache", options.folders.cache, "The cache's folder")->envname("LUNAVEIL_CONTENT_CACHE");
    app.require_subcommand(0, 1);
    // Lets `--content` and `--cache` stand after a subcommand's name too. Subcommands inherit this
    // when they are added, so it has to be set before them.
    app.fallthrough();

    // The three subcommands share these fields, which cannot clash because at most one of them is
    // accepted. The output is required only when its subcommand is used.
    const auto addSheetCommand = [&](const char* name, const char* description) {
        CLI::App* command = app.add_subcommand(name, description);
        command->add_option("-o,--output", options.output, "Where to write")->required();
        command->add_option("--zoom", options.zoom, "Pixels a unit")->check(CLI::Range(0.05, 8.0));
        command->add_option("--frames", options.frames, "Frames of each clip")->check(CLI::Range(1, 200));
        return command;
    };
    CLI::App* preview = addSheetCommand("preview", "Draws the pictures or the levels of one source");
    preview->add_option("source", options.source)->required()->check(CLI::ExistingFile);
    preview->add_option("--only", options.pattern, "A pattern for the pictures' names");
    CLI::App* clip = addSheetCommand("clip", "Draws frames of a bundle's clips");
    clip->add_option("bundle", options.bundle)->required();
    clip->add_option("clip", options.pattern, "A pattern for the clips' names");
    addSheetCommand("sheets", "Writes contact sheets of all art into a folder");
}

void run(const CLI::App& app, const Options& options)
{
    Build build(options.folders);
    const Previews previews{build, options.zoom, options.frames};
    if (app.got_subcommand("preview")) {
        previews.ofSource(options.source, options.pattern, options.output);
    } else if (app.got_subcommand("clip")) {
        previews.ofClips(options.bundle, options.pattern, options.output);
    } else if (app.got_subcommand("sheets")) {
        previews.ofEverything(options.output);
    } else {
        // The steps are added only here, since the previews do not run the build.
        addAllSteps(build);
        const auto made = build.run();
        // Checks the assets as they lie on disk, even when the build had nothing to make.
        Package::read(options.folders.assets).check(absolute(options.folders.content));
        if (!made.empty())
            fmt::print("Compiled {}\n", fmt::join(made, ", "));
    }
}

} // namespace

int main(int argc, char** argv)
{
    try {
        CLI::App app("Compiles Lunaveil's content into the assets folder beside this program.");
        Options options;
        declare(app, options);
        // This macro returns from `main` by itself, with CLI11's own exit code, after a wrong
        // argument or a request for help.
        CLI11_PARSE(app, argc, argv);
        run(app, options);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
