/*
 * Reports whether the computer has a network by looking at its interfaces, and opens addresses
 * through SDL. For a remote server the state is read at once and then checked on a timer, and an
 * event is sent when it flips.
 */
#include "platform/device/DesktopDevice.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>

namespace lunaveil {
namespace {

constexpr Seconds NETWORK_CHECK_INTERVAL = 2s;

/// Whether some interface but loopback is up and has an address. When in doubt, yes.
bool hasNetwork()
{
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0)
        return true;
    // Frees the list on both ways out of the loop.
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> interfaces(first, freeifaddrs);

    for (const ifaddrs* each = first; each; each = each->ifa_next) {
        // An interface may come without an address; it then matches neither family.
        const int family = each->ifa_addr ? each->ifa_addr->sa_family : AF_UNSPEC;
        const bool isUp = (each->ifa_flags & IFF_RUNNING) && !(each->ifa_flags & IFF_LOOPBACK);
        if (isUp && (family == AF_INET || family == AF_INET6))
            return true;
    }
    return false;
}

} // namespace

DesktopDevice::DesktopDevice(DeviceKind kind, Server server) : Device(kind)
{
    // For a loopback server no timer runs and `_reachable` keeps its initial true.
    if (server == Server::remote) {
        _reachable = hasNetwork();
        _watch.every(NETWORK_CHECK_INTERVAL, [this] { checkNetwork(); });
    }
}

bool DesktopDevice::open(const std::string& address, std::string_view)
{
    return SDL_OpenURL(address.c_str()) == 0;
}

void DesktopDevice::checkNetwork()
{
    const bool reachable = hasNetwork();
    // The new state is stored before the event goes out, so listeners that ask already get it.
    if (std::exchange(_reachable, reachable) != reachable)
        dispatchEventWith(NETWORK_CHANGE);
}

} // namespace lunaveil
