#include "multi/view/components/YesterdayWinner.h"

#include "core/managers/LayoutManager.h"
#include "core/utils/AlignUtil.h"
#include "multi/model/LeaderBoardModel.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

namespace lunaveil {

namespace {

constexpr float SYMBOL_SHARE = 0.8f;

} // namespace

// Any type other than the wins metric is treated as coins.
YesterdayWinner::YesterdayWinner(std::string_view type)
    : RankedPlayer("YesterdayWinner", "panels/yesterdayWinner"), _byWins(type == LeaderBoardModel::WINS_METRIC)
{
    addText("YesterdayWinner.txtYesterdayWinner", lang("panel_leaderboard_hallOfFame_yesterday"));
    const auto symbol = addChild(make<Image>(texture(_byWins ? "bars/winsSymbol" : "bars/coinsSymbol")));
    AlignUtil::fit(LayoutManager::askRectangle("YesterdayWinner.winsCoinsSymbol"), symbol, false, SYMBOL_SHARE);
    _txtNobody = addText("YesterdayWinner.txtNobody", lang("panel_leaderboard_empty"));
    _noWinner = addChild(make<Image>(texture("panels/noWinner")));
    _noWinner->setName("YesterdayWinner.noWinner");
    AlignUtil::fit(LayoutManager::askRectangle("YesterdayWinner.photo"), _noWinner, false);
    // Stays hidden until setData, so that no empty card shows before the result is known.
    setVisible(false);
}

void YesterdayWinner::setData(const std::optional<LeaderBoardRow>& winner)
{
    setVisible(true);
    _txtNobody->setVisible(!winner);
    _noWinner->setVisible(!winner);
    setPlayerVisible(winner.has_value());
    // Without a winner the old texts remain, but setPlayerVisible has hidden them.
    if (winner)
        showPlayer(winner->userName, winner->photo, winner->country,
                   std::to_string(_byWins ? winner->wins : winner->coins));
}

} // namespace lunaveil
