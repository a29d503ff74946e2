#pragma once

#include "multi/model/vos/LeaderBoardVO.h"
#include "multi/view/components/RankedPlayer.h"

namespace lunaveil {

/// A row of a leaderboard. Its list hands it one line after another.
class LeaderBoardItem : public RankedPlayer {
public:
    LeaderBoardItem();

    /// Null empties the row.
    void setData(const LeaderBoardLine* line);

private:
    Ref<Image> _medal;
    Ref<TextField> _txtRank;
};

} // namespace lunaveil
