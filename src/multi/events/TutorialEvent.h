#pragma once

#include "core/events/GenericEvent.h"

namespace lunaveil {

struct TutorialEventFields {
    std::string_view trigger;
    Value triggerValue;
    /// The tutorial to close; empty for whichever shows.
    std::string tutorialId;
    /// With an obstacle, the index of its slot.
    Value tutorialData;
};

/// Something has happened that a tutorial may wait for, or the one on show is over; sent on the dispatcher.
class TutorialEvent : public GenericEvent<TutorialEventFields> {
public:
    static constexpr std::string_view TRIGGER_TUTORIAL = "triggerTutorial";
    static constexpr std::string_view CLOSE_TUTORIAL = "closeTutorial";
    static constexpr std::string_view SKIP_TUTORIAL = "skipTutorial";

    using GenericEvent::GenericEvent;
};

} // namespace lunaveil
