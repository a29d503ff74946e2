#pragma once

#include "platform/device/Device.h"

namespace lunaveil {

/// A device that does what a test or the driver tells it to, and touches nothing outside.
class ScriptedDevice : public Device {
public:
    explicit ScriptedDevice(DeviceKind kind = DeviceKind::desktop) : Device(kind) {}

    std::optional<bool> isNetworkReachable() const override { return _reachable; }
    /// Announces a change. With nothing, the device can't tell any more.
    void setNetworkReachable(std::optional<bool> reachable);

    const std::vector<std::string>& openedAddresses() const { return _openedAddresses; }

private:
    bool open(const std::string& address, std::string_view window) override;

    std::optional<bool> _reachable = true;
    std::vector<std::string> _openedAddresses;
};

} // namespace lunaveil
