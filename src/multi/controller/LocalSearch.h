#pragma once

#include "multi/model/vos/MatchVO.h"
#include "multi/model/vos/RoomVO.h"

namespace lunaveil {

/// Fills a match with the player and bots as people would fill it: some are there already, and the others
/// join one by one. Every step is reported with "matchUpdate" for as long as the search lives.
class LocalSearch {
public:
    /// `joinDelay` is the bot setting [min, max] for the pause before each join.
    LocalSearch(const RoomVO& room, std::string matchId, Value joinDelay);

    const MatchVO& match() const { return _match; }

private:
    void seatAtRandom(UserVO user);
    void seatNextBot();
    void reportAndGoOn();

    MatchVO _match;
    std::vector<UserVO> _waitingBots;
    Value _joinDelay;
    Scope _scope;
};

} // namespace lunaveil
