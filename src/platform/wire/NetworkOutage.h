#pragma once

namespace lunaveil {

/// While one lives, no session of this thread reaches its server, as on a device that has lost its network.
class NetworkOutage {
public:
    NetworkOutage() { ++_count; }
    ~NetworkOutage() { --_count; }
    NetworkOutage(const NetworkOutage&) = delete;
    NetworkOutage& operator=(const NetworkOutage&) = delete;

    static bool isOn() { return _count > 0; }

private:
    static inline thread_local int _count = 0;
};

} // namespace lunaveil
