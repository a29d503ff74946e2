#pragma once

#include "platform/base/Record.h"

namespace lunaveil {

/// A moment at which an advert may show.
struct TriggerVO {
    std::string name;
    std::string type;
    /// 0 means always.
    double probability = 0;
    /// None means every active network.
    std::optional<std::vector<std::string>> networks;
    std::vector<Value> params;

    static constexpr auto fields()
    {
        return std::tuple{field("name", &TriggerVO::name), field("type", &TriggerVO::type),
                          field("probability", &TriggerVO::probability), field("networks", &TriggerVO::networks),
                          field("params", &TriggerVO::params)};
    }
};

} // namespace lunaveil
