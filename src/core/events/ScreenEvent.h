#pragma once

#include "core/events/GenericEvent.h"
#include "core/events/InitObj.h"

namespace lunaveil {

struct ScreenEventFields {
    /// The screen to change to, or the one that the event is about.
    std::string screenName;
    InitObj initObj;
};

/// Asks for a change of screen and tells of its steps, and of a new stage size; sent on the dispatcher.
class ScreenEvent : public GenericEvent<ScreenEventFields> {
public:
    static constexpr std::string_view CHANGE_SCREEN = "changeScreen";
    static constexpr std::string_view LOAD_SCREEN = "loadScreen";
    static constexpr std::string_view ON_SHOW = "onShow";
    static constexpr std::string_view SCREEN_READY = "screenReady";
    static constexpr std::string_view ON_HIDE = "onHide";
    static constexpr std::string_view RESIZE = "resize";

    using GenericEvent::GenericEvent;
};

} // namespace lunaveil
