#pragma once

#include "driver/Driver.h"

namespace lunaveil {

/// Plays the table with one finger, as a sensible person would. It follows tutorials, buys nothing, and declares
/// done when it has run out of cards.
class TablePlayer {
public:
    /// Goes straight to the table of a room, against bots, passing by the lobby and its panels.
    /// Time must pass for the bots to join and the screen to change.
    static void sitDown(std::string_view roomId);

    explicit TablePlayer(Driver& driver) : _driver(driver) {}

    /// Makes the next touch, if one is due. No time passes.
    void act();
    /// Plays a board card or else draws; false when neither can be done.
    bool moveCard(const Value& table);
    void tapSlot(const Value& slot);
    /// False when nothing of that name shows.
    bool tapNode(std::string_view name);

private:
    void followTutorial();

    Driver& _driver;
};

} // namespace lunaveil
