#include "apps/DesktopGame.h"

#include "multi/LunaveilMobile.h"
#include "platform/base/Diagnostics.h"
#include "platform/display/Pictures.h"

#include <fmt/format.h>
#include <malloc.h>

namespace lunaveil {
namespace {

constexpr std::string_view ICON = "assets/icon.png";

/// The splash is the first frame, and the icon comes before it. Both are decoded while the window opens, so that
/// neither keeps the player waiting.
void decodeFirstPictures()
{
    const files::Path packageFolder = files::programFolder();
    pictures::decodeAhead(packageFolder / ICON);
    pictures::decodeAhead(packageFolder / LunaveilMobile::SplashScreen);
}

void setIcon(Window& window, const files::Path& packageFolder)
{
    try {
        const files::Path file = packageFolder / ICON;
        std::optional<Bitmap> icon = pictures::takeDecoded(file);
        window.setIcon(icon ? *icon : pictures::decode(files::read(file)));
    } catch (const std::runtime_error& error) {
        problems::report(fmt::format("No window icon: {}", error.what()));
    }
}

} // namespace

/// Pictures come and go with every screen. Left to itself, glibc soon serves such blocks from heaps that never
/// shrink, and keeps a heap for each thread.
DesktopGame::FrugalAllocator::FrugalAllocator()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
    mallopt(M_TRIM_THRESHOLD, 2 << 20);
    mallopt(M_ARENA_MAX, 1);
#endif
}

DesktopGame::DesktopGame(const GameOptions& options)
    : _installation(options,
                    [&] {
                        decodeFirstPictures();
                        _window.emplace(
                            WindowOptions{.title = "Lunaveil", .size = options.size, .fullscreen = options.fullscreen});
                    }),
      _device(options.device,
              _installation.isServerOnLoopback() ? DesktopDevice::Server::loopback : DesktopDevice::Server::remote)
{
    setIcon(*_window, _installation.parameters().packageFolder);
    _device.editInfo().dotsPerInch = _window->dotsPerInch();
    _application.emplace(_installation.parameters(), _device, *_window);
}

void DesktopGame::run()
{
    _window->run();
    if (!_device.failure().empty())
        throw std::runtime_error(_device.failure());
}

} // namespace lunaveil
