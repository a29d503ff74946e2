#pragma once

#include "platform/base/Scope.h"
#include "platform/base/Value.h"

// What models and controllers hand to the panels and alerts that they open, as the `initObj` of an event.
// The inputs of the three end panels are in multi/model/MatchResults.h.

namespace lunaveil {

struct NoCurrencyAlertInput {
    std::string currency;
};

struct ServerErrorAlertInput {
    enum class Type { simpleError, blockingError, fatalError };

    Type type = Type::simpleError;
    /// The language key of the message.
    std::string error;
    std::vector<std::string> errorParams;
    Callback callback;
};

struct UpdateAppAlertInput {
    enum class Type { forcedUpdate, recommendedUpdate, notification };

    Type type = Type::notification;
    /// {title, message, button, url}, as the server sent it.
    Value notification;
};

struct SaloonUnlockedPanelInput {
    std::string environment;
};

struct CrossPromotionPanelInput {
    std::string slot;
};

struct TourneyStartPanelInput {
    std::string environment;
    std::string type;
    /// The bracket in its plain form; null before the first round.
    Value tourney;
};

} // namespace lunaveil
