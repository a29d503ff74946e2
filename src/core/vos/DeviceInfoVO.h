/*
 * Copies four texts from DeviceInfo into a record that fields() maps to keys.
 */
#pragma once

#include "platform/base/Record.h"
#include "platform/device/DeviceInfo.h"

namespace lunaveil {

/// What the device-information service says about the device.
struct DeviceInfoVO {
    std::string os;
    std::string manufacturer;
    std::string model;
    std::string name;

    // The values are matched by position, so their order must follow the declarations above; all
    // are strings, and a swap would still compile.
    void fillByCM(const DeviceInfo& device) { *this = {device.os, device.manufacturer, device.model, device.name}; }

    static constexpr auto fields()
    {
        return std::tuple{field("os", &DeviceInfoVO::os), field("manufacturer", &DeviceInfoVO::manufacturer),
                          field("model", &DeviceInfoVO::model), field("name", &DeviceInfoVO::name)};
    }
};

} // namespace lunaveil
