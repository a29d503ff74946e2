#pragma once

#include "multi/events/ServerEvent.h"
#include "multi/model/vos/TourneyVO.h"

namespace lunaveil {

class LocalController;

/// A tourney on the local host: advances the bracket, tosses a coin for each match between two bots, has the
/// host play the player's games in turn, and reports the whole to the web API.
class LocalTourney {
public:
    LocalTourney(LocalController& host, const MatchVO& searchMatch);

    /// The seats of the player's current match.
    std::vector<UserVO> nextPlayers() const;
    /// One of the player's games is over.
    void endGame(ServerEventFields result);
    void readyForNextRound() { scheduleBotVsBotMatches(true); }

private:
    void endTourney(ServerEventFields lastGame);
    void scheduleBotVsBotMatches(bool allowInstantFinish);
    void finishBotVsBotMatch(const MatchVO& match);
    void startNextTourneyGame();
    void payLaterBet();

    LocalController& _host;
    std::string _playerId;
    TourneyVO _bracket;

    /// The player's id once for each game played, and once for each game won.
    std::vector<std::string> _games;
    std::vector<std::string> _winnings;
    /// Summed over those games, by user.
    std::map<std::string, double> _progress;

    /// The bets of the rounds after the first, which the web API has heard of as each round began.
    Price _laterBets;

    Scope _scope;
};

} // namespace lunaveil
