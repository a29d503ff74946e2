/*
 * Builds the fixed description that each kind of device presents, from shared values and a switch
 * over the kind.
 */
#include "platform/device/DeviceInfo.h"

namespace lunaveil {

DeviceInfo DeviceInfo::of(DeviceKind kind)
{
    // Fields not named here keep their defaults, such as 96 dots per inch.
    DeviceInfo info{.name = "Lunaveil", .runtimeVersion = "1.0", .runtimeKind = "Native"};
    switch (kind) {
    case DeviceKind::desktop:
        // Not the kernel's name, which would pass for Android.
        info.systemText = info.os = "Desktop";
        info.manufacturer = "Generic";
        info.model = "Computer";
        break;
    case DeviceKind::android:
        info.systemText = "Linux 5.10";
        info.os = "Android";
        info.manufacturer = "Generic";
        info.model = "Tablet";
        break;
    case DeviceKind::ios:
        // "iPhone" stands here even for a tablet's model, since that word marks iOS.
        info.systemText = "iPhone OS 17.0 iPad13,1";
        info.os = "iOS";
        info.manufacturer = "Apple";
        info.model = "iPad13,1";
        break;
    }
    return info;
}

} // namespace lunaveil
