/*
 * Reads the options, runs one tour, and prints the problems it leaves behind, which also decide
 * the exit code.
 */
#include "driver/gallery/Gallery.h"
#include "platform/base/Diagnostics.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

using namespace lunaveil;

int main(int argc, char** argv)
{
    GalleryOptions options;
    bool verbose = false;
    CLI::App app("Writes a picture of every screen, panel, alert and tutorial step of Lunaveil.", "lunaveil-gallery");
    app.add_option("folder", options.folder, "Where the pictures go")->required();
    app.add_option("--language", options.language, "The language's code (default: en)")->type_name("CODE");
    app.add_option_function<std::string>(
           "--size", [&](const std::string& text) { options.size = parseWindowSize(text); },
           "The window's size (default: 1280x720)")
        ->type_name("WxH");
    app.add_flag("--verbose", verbose, "Print the game's log");
    CLI11_PARSE(app, argc, argv);

    if (!verbose)
        console::setSink([](std::string_view) {});
    try {
        // The gallery is a temporary, gone at the end of this statement, so problems from its
        // shutdown are listed too.
        const size_t pictures = Gallery(options).tour().size();
        fmt::print("{} pictures in {}\n", pictures, options.folder.string());
    } catch (const std::exception& error) {
        // Joins the other problems, so that a tour broken off prints its reason after those found
        // before it, and exits with 1.
        problems::report(error.what());
    }
    for (const std::string& problem : problems::all())
        fmt::print(stderr, "lunaveil-gallery: {}\n", problem);
    return problems::all().empty() ? 0 : 1;
}
