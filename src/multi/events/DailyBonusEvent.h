#pragma once

#include "core/events/GenericEvent.h"

namespace lunaveil {

struct DailyBonusEventFields {
    /// Seconds until the next bonus.
    int32_t cooldown = 0;
};

/// A tick of the daily bonus's countdown.
class DailyBonusEvent : public GenericEvent<DailyBonusEventFields> {
public:
    static constexpr std::string_view COOLDOWN_UPDATE = "cooldownUpdate";

    using GenericEvent::GenericEvent;
};

} // namespace lunaveil
