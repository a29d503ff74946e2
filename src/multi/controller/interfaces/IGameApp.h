#pragma once

#include <string_view>

namespace lunaveil {

class EventsMap;
class ILobbyScreen;
class IStartScreen;
class Sprite;
class Value;

/// The display root as models and controllers know it. Without views, the operations that have a body do nothing.
class IGameApp {
public:
    static constexpr std::string_view START_SCREEN = "startScreen";
    static constexpr std::string_view LOBBY_SCREEN = "lobbyScreen";
    static constexpr std::string_view GAME_SCREEN = "gameScreen";
    static constexpr std::string_view STORY_SCREEN = "storyScreen";

    /// Plain events of the native stage: the splash may go, and the application is to end.
    static constexpr std::string_view START_APP = "startApp";
    static constexpr std::string_view EXIT_APP = "exitApp";

    virtual ~IGameApp() = default;

    /// Parent of the display layers, and the application's one dispatcher.
    virtual Sprite& displayRoot() = 0;

    /// Makes the three screens and registers them with the screens manager.
    virtual void createScreens() = 0;
    /// Null before `createScreens`.
    virtual IStartScreen* startScreen() = 0;
    virtual ILobbyScreen* lobbyScreen() = 0;

    /// Tells the routing which class each panel's and alert's name stands for.
    virtual void routePopUps(EventsMap&) {}
    /// The views' shares of `SetupMap::gameSetup` and `SetupMap::loadData`.
    virtual void setUpViews() {}
    virtual void loadViewData(const Value& /*gameData*/) {}
    /// Once the player's language is known.
    virtual void loadViewTexts() {}

    virtual void showStats() {}
    /// The player's tourney is over: the bracket forgets which winners it has shown moving on.
    virtual void resetSlideCache() {}
};

} // namespace lunaveil
