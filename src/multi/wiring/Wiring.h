#pragma once

#include "platform/base/Ref.h"

// The only code that knows the views' classes by name: it makes the screens, routes the pop-ups' names to their
// classes and gives the views their settings. A new panel needs one line in the `route` of its group.

namespace lunaveil {

class EventsMap;
class ISignInPrompt;
class Screen;
class Value;

/// The game screen and what lies on the table.
struct TableWiring {
    static Ref<Screen> makeGameScreen();
    static void route(EventsMap& events);
    static void setUp();
};

/// The start and lobby screens, their bars and the alerts.
struct LobbyWiring {
    static Ref<Screen> makeStartScreen();
    static Ref<Screen> makeLobbyScreen();
    static void route(EventsMap& events);
    static void setUp();
};

/// The panels that lead into and out of a match.
struct MatchPanelsWiring {
    static void route(EventsMap& events);
    static void resetSlideCache();
};

/// All other panels.
struct LobbyPanelsWiring {
    /// Made before `Context` exists, and used only while it does.
    static Ref<ISignInPrompt> makeSignInPrompt();
    static void route(EventsMap& events);
    static void setUp();
    static void loadData(const Value& gameData);
};

/// The looks of the framework's own pop-ups; they need the layout data and the common assets.
struct WidgetsWiring {
    static void loadToolTipLook();
    static void loadGenericAlertLook();
};

} // namespace lunaveil
