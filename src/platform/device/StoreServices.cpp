/*
 * Plays a tracker whose first configurations can be made to fail.
 */
#include "platform/device/StoreServices.h"

#include <stdexcept>

namespace lunaveil {

void AttributionTracker::configure(Settings values)
{
    // With 2 failures left, two calls throw and leave `settings` untouched; the third stores them.
    if (failuresLeft > 0) {
        --failuresLeft;
        throw std::runtime_error("The attribution tracker is not ready");
    }
    settings = std::move(values);
}

void AttributionTracker::sendEvent(std::string name, std::string data)
{
    if (settings)
        events.push_back({std::move(name), std::move(data)});
}

} // namespace lunaveil
