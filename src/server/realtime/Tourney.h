#pragma once

#include "multi/model/vos/TourneyVO.h"
#include "server/realtime/Match.h"

#include <deque>

namespace lunaveil {

/// A single elimination of eight or sixteen players. It carries on without those who leave or never come:
/// their opponents win by resignation.
class Tourney : public Match {
public:
    using Match::Match;

private:
    void onReady() override;
    void onPlaceChanged(size_t place) override;

    void play(MatchVO& game);
    void onGameEnd(const Table& table, const Table::Outcome& outcome);
    /// False after the final.
    bool advance(const std::string& winnerId);
    void showBracket(std::string_view userId) const;

    TourneyVO _bracket;
    std::deque<Table> _tables;
    /// By user id, summed over the games played.
    Value _progress = Value::object();
};

} // namespace lunaveil
