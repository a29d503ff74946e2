#pragma once

#include "core/events/InitObj.h"
#include "multi/events/PanelInputs.h"

namespace lunaveil {

class GameModel;
class ServerEvent;

/// Keeps the local account in step with the games played, and opens the panel that follows each game's ending.
/// The sums are those of `Settlement`, with which the server keeps its own books. The model must hold a room.
class MatchSettlement {
public:
    explicit MatchSettlement(GameModel& game) : _game(game) {}

    /// False for a tourney round after which the player goes on.
    static bool endsMatch(const ServerEvent& end);

    void onStart(const ServerEvent& start);
    void onEnd(const ServerEvent& end);
    void onLeaveRoom();

    /// The account's share of a match's end: experience, winnings and the cooldown.
    Prizes book(const ServerEvent& end);

private:
    void endDuel(const ServerEvent& end);
    void endTourney(const ServerEvent& end);
    void endTourneyRound(const ServerEvent& end);
    void endBonusGame(const ServerEvent& end);

    GameEndInput settle(const ServerEvent& end);
    Seconds playEnding(const ServerEvent& end, bool nextRound = false);
    void openAfter(Seconds delay, std::string_view panel, InitObj input);

    GameModel& _game;
    Scope _pendingPanel;
};

} // namespace lunaveil
