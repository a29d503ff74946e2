#pragma once

#include <string>
#include <vector>

namespace lunaveil {

/// The systems that a device can present itself as.
enum class DeviceKind { desktop, android, ios };

/// What the runtime and the device report about themselves.
struct DeviceInfo {
    /// The runtime's text for the operating system: "iPhone" in it means iOS, "Linux" Android.
    std::string systemText;
    std::string os;
    std::string manufacturer;
    std::string model;
    std::string name;

    std::string runtimeVersion;
    std::string runtimeKind;
    bool isDebugRuntime = false;

    double dotsPerInch = 96;
    /// One for each network interface, in the system's order; empty where it has none.
    std::vector<std::string> hardwareAddresses;

    static DeviceInfo of(DeviceKind kind);
};

} // namespace lunaveil
