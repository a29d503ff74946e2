#pragma once

#include "core/events/GenericEvent.h"

namespace lunaveil {

struct AdEventFields {
    std::string trigger;
    Value param;
};

/// Asks the advert model for the advert of a trigger.
class AdEvent : public GenericEvent<AdEventFields> {
public:
    static constexpr std::string_view TRIGGER_AD = "triggerAd";

    using GenericEvent::GenericEvent;
};

} // namespace lunaveil
