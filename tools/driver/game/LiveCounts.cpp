/*
 * Collects the current totals of four kinds of objects into one map, so that two snapshots can be
 * compared key by key.
 */
#include "driver/game/LiveCounts.h"

#include "platform/base/Loop.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/FrameClock.h"
#include "platform/display/Texture.h"

namespace lunaveil {

std::map<std::string_view, size_t> liveCounts()
{
    // Listeners of the current frame clock are counted apart from those of event dispatchers, so
    // the two are added.
    return {{"objects", DisplayObject::liveCount()},
            {"listeners", EventDispatcher::listenerCount() + FrameClock::current().listenerCount()},
            {"timers", Loop::current().timerCount()},
            {"textures", Texture::liveCount()}};
}

} // namespace lunaveil
