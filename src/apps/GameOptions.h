#pragma once

#include "platform/base/Files.h"
#include "platform/device/DeviceInfo.h"
#include "platform/display/Window.h"

namespace lunaveil {

/// How the game is to run, as the command line says it.
struct GameOptions {
    /// Empty for the user's own data folder.
    files::Path dataFolder;
    /// Another server's client.json; empty for the embedded server.
    files::Path connect;
    PixelSize size{1280, 720};
    bool fullscreen = false;
    DeviceKind device = DeviceKind::desktop;

    /// These two are the driver's.
    std::optional<uint64_t> seed;
    bool realTime = false;
};

enum class Program { game, driver };

/// Reads "1280x720". Throws `std::runtime_error` with one clear line.
PixelSize parseWindowSize(const std::string& text);

/// The options, or the status to end with when the help or a complaint has been printed instead.
std::variant<GameOptions, int> parseGameOptions(Program program, int argc, char** argv);

} // namespace lunaveil
