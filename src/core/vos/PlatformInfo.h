#pragma once

#include "platform/base/Record.h"

namespace lunaveil {

/// The platform as the init call, the support mail and the remote error log describe it.
struct PlatformInfo {
    std::string platform;
    std::string model;
    std::string brand;
    std::string manufacturer;
    std::string os;
    std::string browser;
    std::string runtime;
    std::string name;

    static constexpr auto fields()
    {
        using P = PlatformInfo;
        return std::tuple{
            field("platform", &P::platform),         field("model", &P::model), field("brand", &P::brand),
            field("manufacturer", &P::manufacturer), field("os", &P::os),       field("browser", &P::browser),
            field("runtime", &P::runtime),           field("name", &P::name)};
    }
};

} // namespace lunaveil
