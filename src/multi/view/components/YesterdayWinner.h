#pragma once

#include "multi/model/vos/LeaderBoardVO.h"
#include "multi/view/components/RankedPlayer.h"

namespace lunaveil {

/// The hall of fame's card for the player who led yesterday.
class YesterdayWinner : public RankedPlayer {
public:
    /// `type` is "wins" or "coins".
    explicit YesterdayWinner(std::string_view type);

    /// The card shows only while it has a winner.
    void setData(const std::optional<LeaderBoardRow>& winner);

private:
    bool _byWins;
};

} // namespace lunaveil
