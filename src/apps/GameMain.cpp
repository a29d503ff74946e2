#include "apps/Application.h"
#include "apps/Installation.h"
#include "platform/base/Diagnostics.h"
#include "platform/device/DesktopDevice.h"
#include "platform/display/Pictures.h"

#include <fmt/format.h>

using namespace lunaveil;

namespace {

void setIcon(Window& window, const files::Path& packageFolder)
{
    try {
        window.setIcon(pictures::decode(files::read(packageFolder / "assets/icon.png")));
    } catch (const std::runtime_error& error) {
        problems::report(fmt::format("No window icon: {}", error.what()));
    }
}

void play(const GameOptions& options)
{
    Loop loop;
    const Installation installation(options);
    Window window({.title = "Lunaveil", .size = options.size, .fullscreen = options.fullscreen});
    setIcon(window, installation.parameters().packageFolder);

    using enum DesktopDevice::Server;
    DesktopDevice device(options.device, installation.isServerOnLoopback() ? loopback : remote);
    device.editInfo().dotsPerInch = window.dotsPerInch();

    const Application application(installation.parameters(), device, window);
    window.run();
    if (!device.failure().empty())
        throw std::runtime_error(device.failure());
}

} // namespace

int main(int argc, char** argv)
{
    const auto options = parseGameOptions(Program::game, argc, argv);
    if (const int* status = std::get_if<int>(&options))
        return *status;
    try {
        play(std::get<GameOptions>(options));
    } catch (const std::exception& error) {
        fmt::print(stderr, "lunaveil: {}\n", error.what());
        return 1;
    }
}
