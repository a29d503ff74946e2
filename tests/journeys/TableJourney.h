#pragma once

#include "driver/game/TablePlayer.h"
#include "journeys/Journey.h"

namespace lunaveil {

/// The base of journeys that pass through a game. Whatever plays here also checks, before every touch, that the
/// table shows what the host holds.
class TableJourney : public Journey {
protected:
    /// Starts as a player whose first run and tutorials are over.
    void startAsRegular();
    /// Enters a room without the lobby, on that level if one is named, and waits for the deal.
    void sitDown(std::string_view roomId, std::string_view level = {});
    static void tuneBots(std::string_view key, const Value& value) { TablePlayer::tuneBots(key, value); }
    static void paceBots(Seconds delay) { TablePlayer::paceBots(delay); }

    /// Until a table stands on which nothing moves and no answer is awaited, or its game is over.
    void waitForTable();
    /// Makes the next touch that a sensible player would, tutorials and the done panel included, and waits it out.
    void playMove();
    /// Throws when the game ends first.
    void playUntil(std::string_view what, const std::function<bool()>& condition);
    /// Until the game's end, when its ending begins.
    void playToTheEnd();

    Value table() { return state()["table"]; }
    bool playing() { return state()["playing"].truthy(); }
    TablePlayer player() { return TablePlayer(driver()); }
};

} // namespace lunaveil
