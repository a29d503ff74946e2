#include "apps/DesktopGame.h"

#include "platform/base/Diagnostics.h"
#include "platform/display/Pictures.h"

#include <fmt/format.h>
#include <malloc.h>

namespace lunaveil {
namespace {

void setIcon(Window& window, const files::Path& packageFolder)
{
    try {
        window.setIcon(pictures::decode(files::read(packageFolder / "assets/icon.png")));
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
