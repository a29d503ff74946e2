/*
 * Keeps a leaderboard's lines and lets the list box fill its rows from them by index.
 */
#pragma once

#include "multi/model/vos/LeaderBoardVO.h"
#include "multi/view/components/LeaderBoardItem.h"
#include "multi/view/components/ScrollThumb.h"
#include "platform/controls/ListBox.h"

namespace lunaveil {

/// A scrolling list of a leaderboard's lines.
class LeaderBoardList : public ListBox {
public:
    LeaderBoardList()
    {
        // A row is handed a pointer into _lines, which holds only until show replaces the vector.
        setRenderer([] { return make<LeaderBoardItem>(); },
                    [this](LeaderBoardItem& row, int index) { row.setData(&_lines[index]); });
        setThumb(createScrollThumb());
    }

    const std::vector<LeaderBoardLine>& lines() const { return _lines; }

    void show(std::vector<LeaderBoardLine> lines, float gap = 4, float paddingTop = 0)
    {
        // Replaced before the count is set, so the indexes asked for from then on match the new
        // lines.
        _lines = std::move(lines);
        setItemCount(_lines.size());
        setSpacing(gap, paddingTop);
    }

private:
    std::vector<LeaderBoardLine> _lines;
};

} // namespace lunaveil
