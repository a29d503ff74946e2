#pragma once

#include "server/realtime/Match.h"

namespace lunaveil {

/// Two players, found by a search or a challenge, who play one game and as many rematches as they agree on.
class Duel : public Match {
public:
    static constexpr Seconds TIME_TO_ANSWER = 60s;

    using Match::Match;

    /// Keeps the second place for one friend. The challenger, who has joined, is dismissed if no answer comes.
    void reserveFor(std::string friendId);
    bool awaitsAnswerOf(std::string_view userId) const { return !isReady() && userId == _challenged; }

    void askRematch(Player& player) override;

private:
    void onPlaceChanged(size_t place) override;
    void callOff(size_t emptyPlace);
    void startGame(bool isRematch);
    void onGameEnd(const Table::Outcome& outcome);
    void endRematchOffer();

    std::string _challenged;
    std::optional<Table> _table;
    Handle _rematchOffer;
};

} // namespace lunaveil
