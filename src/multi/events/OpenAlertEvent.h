/*
 * Carries a request to open an alert: the event's type selects it, and the fields hold its input
 * and its placement.
 */
#pragma once

#include "core/events/GenericEvent.h"
#include "core/events/InitObj.h"
#include "platform/base/Geometry.h"

#include <optional>

namespace lunaveil {

struct OpenAlertEventFields {
    InitObj initObj;
    // Unset differs from a point at 0, 0, so a receiver can tell the two apart.
    std::optional<Point> offset;
    // Both flags start true; a sender names one only to turn it off.
    bool centerOnScreen = true;
    bool fitToScreen = true;
};

/// Opens the alert whose name is the event's type.
class OpenAlertEvent : public GenericEvent<OpenAlertEventFields> {
public:
    static constexpr std::string_view AWARD_COIN_ALERT = "awardCoinAlert";
    static constexpr std::string_view EXIT_GAME_ALERT = "exitGameAlert";
    static constexpr std::string_view CONNECT_ALERT = "connectAlert";
    static constexpr std::string_view NO_CURRENCY_ALERT = "noCurrencyAlert";
    static constexpr std::string_view OFFLINE_ALERT = "offlineAlert";
    static constexpr std::string_view UPDATE_APP_ALERT = "updateAppAlert";
    static constexpr std::string_view SERVER_ERROR_ALERT = "serverErrorAlert";

    using GenericEvent::GenericEvent;
};

} // namespace lunaveil
