#pragma once

#include "apps/Application.h"
#include "apps/Installation.h"
#include "driver/Driver.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/wire/NetworkOutage.h"

namespace lunaveil {

/// One run of the whole game on the current loop, unseen, on a scripted device and in the hands of a driver.
class DrivenGame : public Driven {
public:
    /// Throws `std::runtime_error` with one clear line.
    explicit DrivenGame(const GameOptions& options, bool online = true);

    Driver& driver() { return _driver; }
    Window& window() { return _window; }
    ScriptedDevice& device() { return _device; }

    /// Of whichever game runs on this thread.
    static Value currentState();

    Value state() override { return currentState(); }
    void setNetwork(bool reachable) override;

private:
    std::unique_ptr<NetworkOutage> _outage;
    Installation _installation;
    Window _window;
    ScriptedDevice _device;
    Application _application;
    Driver _driver;
};

} // namespace lunaveil
