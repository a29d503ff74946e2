/*
 * Measures elapsed time by the loop's clock instead of counting calls.
 */
#include "multi/model/SecondsTicker.h"

#include "platform/base/Loop.h"

namespace lunaveil {

SecondsTicker::SecondsTicker(std::function<void(int32_t)> onTick)
{
    _scope.every(1s, [this, onTick = std::move(onTick)] { onTick(takeElapsed()); });
}

int32_t SecondsTicker::takeElapsed()
{
    const Micros now = Loop::current().now();
    const Micros last = _lastTick.value_or(now - 1s);
    _lastTick = now;
    // Adding 500ms rounds to the nearest second: 1.4s gives 1 and 1.6s gives 2.
    return static_cast<int32_t>((now - last + 500ms) / 1s);
}

} // namespace lunaveil
