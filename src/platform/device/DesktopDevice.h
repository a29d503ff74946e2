#pragma once

#include "platform/device/Device.h"

namespace lunaveil {

/// The computer that the game runs on.
class DesktopDevice : public Device {
public:
    /// Where the game's server is: one on this computer is reachable with no network at all.
    enum class Server { loopback, remote };

    DesktopDevice(DeviceKind kind, Server server);

    std::optional<bool> isNetworkReachable() const override { return _reachable; }

private:
    bool open(const std::string& address, std::string_view window) override;
    void checkNetwork();

    bool _reachable = true;
    Scope _watch;
};

} // namespace lunaveil
