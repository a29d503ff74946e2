#pragma once

#include "platform/base/Scope.h"

#include <optional>

namespace lunaveil {

/// Ticks every second and tells how many whole seconds have really passed, so that a countdown
/// catches up after a stall or a stay in the background.
class SecondsTicker {
public:
    explicit SecondsTicker(std::function<void(int32_t elapsed)> onTick);

private:
    int32_t takeElapsed();

    std::optional<Micros> _lastTick;
    Scope _scope;
};

} // namespace lunaveil
