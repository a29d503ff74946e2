#pragma once

#include "apps/Application.h"
#include "apps/Installation.h"
#include "platform/device/DesktopDevice.h"

namespace lunaveil {

/// One run of the whole game on the current loop, as a player gets it: in a window of the desktop.
class DesktopGame {
public:
    /// Throws `std::runtime_error` with one clear line.
    explicit DesktopGame(const GameOptions& options);

    Window& window() { return *_window; }
    /// Until the window closes. Throws `std::runtime_error` if the game had to give up.
    void run();

private:
    /// Comes first, before there is any other thread.
    struct FrugalAllocator {
        FrugalAllocator();
    } _allocator;
    /// Opened while the installation's server starts.
    std::optional<Window> _window;
    Installation _installation;
    DesktopDevice _device;
    std::optional<Application> _application;
};

} // namespace lunaveil
