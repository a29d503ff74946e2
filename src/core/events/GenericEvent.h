#pragma once

#include "platform/base/EventDispatcher.h"

namespace lunaveil {

struct NoEventFields {};

/// The base of every event of the application: its payload is the public fields of the struct `Fields`.
/// A sender names the fields it has, and the others keep their defaults:
///
///     dispatchEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, {.screenName = "lobbyScreen"}));
///
/// A field must not be called `type`, `data` or `target`, which every event has already.
template <class Fields = NoEventFields>
class GenericEvent : public Event, public Fields {
public:
    explicit GenericEvent(std::string_view type, Fields fields = {}, bool bubbles = false)
        : Event(type, bubbles), Fields(std::move(fields))
    {
    }
};

} // namespace lunaveil
