#pragma once

#include "platform/base/Record.h"

namespace lunaveil {

/// What the server keeps of a player beside the account.
struct ProfileVO {
    Value trophies;

    static constexpr auto fields() { return std::tuple{field("trophies", &ProfileVO::trophies)}; }
};

} // namespace lunaveil
