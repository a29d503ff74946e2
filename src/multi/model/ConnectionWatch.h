#pragma once

#include "platform/base/Scope.h"

#include <string_view>

namespace lunaveil {

class GameModel;
class Panel;

/// Turns the state of the game server's connections into what the player sees: a blocking alert while one is
/// being made, and the way back to the lobby when one is lost.
class ConnectionWatch {
public:
    explicit ConnectionWatch(GameModel& game);

private:
    void onLobbyDisconnected();
    void onGameDisconnected();
    void showAlert(std::string_view textKey);
    void closeAlert();

    GameModel& _game;
    Ref<Panel> _connectionPanel;
    Scope _scope;
};

} // namespace lunaveil
