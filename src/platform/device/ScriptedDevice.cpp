/*
 * Scripts the network state, and records addresses instead of opening them.
 */
#include "platform/device/ScriptedDevice.h"

namespace lunaveil {

void ScriptedDevice::setNetworkReachable(std::optional<bool> reachable)
{
    // Going from true to nothing is silent; from nothing to true is announced.
    if (std::exchange(_reachable, reachable) != reachable && reachable)
        dispatchEventWith(NETWORK_CHANGE);
}

bool ScriptedDevice::open(const std::string& address, std::string_view)
{
    _openedAddresses.push_back(address);
    return true;
}

} // namespace lunaveil
