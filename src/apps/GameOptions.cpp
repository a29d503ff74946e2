/*
 * Turns the command line into `GameOptions`, or into an exit status if the program should stop at
 * once. The options write straight into one `GameOptions` through callbacks, and a bad value is
 * thrown from there as a CLI11 error that `parseGameOptions` catches. Game and driver share the
 * parser, but differ in name, description and a few options.
 */
#include "apps/GameOptions.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>

namespace lunaveil {
namespace {

constexpr int BAD_OPTION_STATUS = 2;

DeviceKind parseDevice(const std::string& name)
{
    if (name == "desktop")
        return DeviceKind::desktop;
    if (name == "android")
        return DeviceKind::android;
    if (name == "ios")
        return DeviceKind::ios;
    throw CLI::ValidationError("--device", "expected desktop, android or ios");
}

void describeOptions(CLI::App& app, Program program, GameOptions& options)
{
    // The `take` callbacks hold `options` by reference and run during `parse`, so it must still be
    // alive then.
    const auto add = [&](const char* name, const char* type, const char* help, auto take) {
        app.add_option_function<std::string>(name, take, help)->type_name(type);
    };
    add("--data-dir", "DIR", "Where progress is kept (default: lunaveil in the XDG data home)",
        [&](const std::string& text) { options.dataFolder = text; });
    add("--connect", "FILE", "Play on the server whose client.json this is, not on your own",
        [&](const std::string& text) { options.connect = text; });
    add("--size", "WxH", "The window's size (default: 1280x720)",
        [&](const std::string& text) { options.size = parseWindowSize(text); });
    app.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
    add("--device", "desktop|android|ios", "The kind of device to behave as (default: desktop)",
        [&](const std::string& text) { options.device = parseDevice(text); });

    // To the game itself these are unknown options, and giving one is an error.
    if (program == Program::driver) {
        app.add_option("--seed", options.seed, "Fixes every deal and every choice of the bots")->type_name("N");
        app.add_flag("--real-time", options.realTime, "Use the real clock, for play against an outside server");
    }
}

} // namespace

PixelSize parseWindowSize(const std::string& text)
{
    constexpr int MAX_SIDE = 8192;

    PixelSize size;
    char extra = 0;
    // Exactly two fields must match. `1280x720p` also fills `extra` and gives 3, and `1280` gives
    // 1; both are refused. Five digits at most keep the numbers within an `int`.
    if (std::sscanf(text.c_str(), "%5dx%5d%c", &size.width, &size.height, &extra) != 2 ||
        size.width < SMALLEST_WINDOW.width || size.height < SMALLEST_WINDOW.height ||
        std::max(size.width, size.height) > MAX_SIDE)
        throw CLI::ValidationError("--size",
                                   fmt::format("expected WxH from {}x{} to {}x{}, such as 1280x720",
                                               SMALLEST_WINDOW.width, SMALLEST_WINDOW.height, MAX_SIDE, MAX_SIDE));
    return size;
}

std::variant<GameOptions, int> parseGameOptions(Program program, int argc, char** argv)
{
    const bool isDriver = program == Program::driver;
    CLI::App app(isDriver ? "Runs Lunaveil unseen and obeys commands from standard input; see docs/driver.md."
                          : "Lunaveil: race others at tri-peaks solitaire.",
                 isDriver ? "lunaveil-driver" : "lunaveil");
    GameOptions options;
    describeOptions(app, program, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        // A call for help is a `ParseError` too, so it has to be caught first. `exit` prints the
        // help and returns 0.
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "{}: {}\n", app.get_name(), error.what());
        // One status for all bad input, in place of CLI11's own code for each kind of error.
        return BAD_OPTION_STATUS;
    }
    return options;
}

} // namespace lunaveil
