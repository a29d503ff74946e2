#pragma once

#include "platform/base/Scope.h"

namespace lunaveil {

class GameModel;
class Value;

/// Fetches the account anew after a match on the game server whose end the device has not seen. Only the server
/// knows whether that game was lost, won in the player's absence, or paid back.
class AccountRefresh {
public:
    explicit AccountRefresh(const GameModel& game) : _game(game) {}

    /// Keeps trying until it has an answer that nothing on the device has overtaken.
    void start();

private:
    bool booksAreAtRest() const;
    void ask();
    void adopt(const Value& reply);

    const GameModel& _game;
    bool _asking = false;
    Scope _scope;
};

} // namespace lunaveil
