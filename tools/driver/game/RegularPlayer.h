#pragma once

#include "driver/game/TablePlayer.h"

namespace lunaveil {

/// Spends an evening as a regular does, going between the lobby and the tables, on either clock.
/// Each step lets time pass, and throws if what it waits for doesn't come.
class RegularPlayer {
public:
    /// Raises the player to the top level, on this device only.
    static void openAllSaloons();

    explicit RegularPlayer(Driver& driver) : _driver(driver), _hand(driver) {}

    /// Waits for the start screen's buttons, and turns off the first run, tutorials and pop-ups.
    void arrive();
    void enterLobby();
    /// Drags the map from the last saloon to the first and back.
    void browseMap();
    /// From the lobby into a duel against a bot, and back. After `mostTouches` at the table the player resigns.
    void playDuel(std::string_view saloon, int mostTouches = 1000);
    /// Until whatever the last game set going has run out.
    void rest();
    static constexpr Micros REST = std::chrono::seconds(60);

private:
    void returnToLobby();
    void waitUntil(std::string_view what, const std::function<bool()>& condition);

    Driver& _driver;
    TablePlayer _hand;
};

} // namespace lunaveil
