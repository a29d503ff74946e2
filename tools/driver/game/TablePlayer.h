#pragma once

#include "driver/Driver.h"

namespace lunaveil {

/// Plays the table with one finger, as a sensible person would. It follows tutorials, uses the jokers that it has
/// but buys nothing, and declares done when it has run out of cards.
class TablePlayer {
public:
    /// Goes straight to the table of a room, passing by the lobby and its panels.
    /// Time must pass for the others to join and the screen to change.
    static void sitDown(std::string_view roomId, bool againstBots = true);
    /// Sets a key of the bots' tuning in all saloons and rounds, for the rest of this run.
    static void tuneBots(std::string_view key, const Value& value);
    /// The bots' wait before each move.
    static void paceBots(Seconds delay);

    explicit TablePlayer(Driver& driver) : _driver(driver) {}

    /// Where to touch now; nothing while it is better to wait.
    std::optional<Point> nextTouch();
    /// Makes that touch. No time passes.
    void act();
    void tapSlot(const Value& slot);
    /// False when nothing of that name shows.
    bool tapNode(std::string_view name);
    /// The middle of the first of these that shows.
    std::optional<Point> locate(std::initializer_list<std::string_view> names);

private:
    std::optional<Point> nextMove(const Value& table);

    Driver& _driver;
};

} // namespace lunaveil
