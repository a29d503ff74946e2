/*
 * Defines the event that carries helper news, with the type strings by which senders and listeners
 * on the dispatcher find each other.
 */
#pragma once

#include "core/events/GenericEvent.h"

namespace lunaveil {

struct HelperEventFields {
    // Empty unless the sender fills it, so a listener can't count on a name.
    std::string helper;
};

/// News of the helpers and the gifts; sent on the dispatcher.
class HelperEvent : public GenericEvent<HelperEventFields> {
public:
    static constexpr std::string_view HELPERS_DATA_CHANGE = "helpersDataChange";
    static constexpr std::string_view MESSAGES_CHANGE = "messagesChange";
    static constexpr std::string_view ACTIVATE_HELPER = "activateHelper";
    static constexpr std::string_view USE_HELPER = "useHelper";
    static constexpr std::string_view HELPER_USED = "helperUsed";
    static constexpr std::string_view COOLDOWN_TICK = "coolDownTick";

    using GenericEvent::GenericEvent;
};

} // namespace lunaveil
