#pragma once

#include "multi/model/vos/LeaderBoardVO.h"
#include "multi/view/components/RankedPlayer.h"

namespace lunaveil {

/// The hall of fame's card for the player who led yesterday.
class YesterdayWinner : public RankedPlayer {
public:
    /// `type` is "wins" or "coins".
    explicit YesterdayWinner(std::string_view type);

    /// Shows the card, which says so when nobody won.
    void setData(const std::optional<LeaderBoardRow>& winner);

private:
    bool _byWins;
    Ref<TextField> _txtNobody;
    /// Fills the photo's frame when nobody won.
    Ref<Image> _noWinner;
};

} // namespace lunaveil
