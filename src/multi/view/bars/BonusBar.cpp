/*
 * Shows winnings as a counter and a progress bar, both moved by setWinningsPercent(). The
 * constructor reads the room's winnings once, so the room must be set before the bar is built.
 */
#include "multi/view/bars/BonusBar.h"

#include "core/managers/LayoutManager.h"
#include "core/ui/LinearProgress.h"
#include "multi/controller/Context.h"
#include "multi/model/GameModel.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

namespace lunaveil {

BonusBar::BonusBar()
{
    setTouchable(false);
    if (LayoutManager::has("BonusBar.support"))
        addImage("BonusBar.support", "bars/bonusBar");
    if (LayoutManager::has("BonusBar.bonusLabel"))
        addImage("BonusBar.bonusLabel", "bonusLabel");

    // The meter is placed relative to the bar: layout points (30, 12) and (20, 10) give an offset
    // of (10, 2).
    const Point meterOffset =
        LayoutManager::askPoint("BonusBar.bonusMeter") - LayoutManager::askPoint("BonusBar.bonusProgressBar");
    _progress = add("BonusBar.bonusProgressBar",
                    make<LinearProgress>(texture("bars/bonusProgressBar"), texture("bars/bonusMeter"), meterOffset));
    _progress->setLimits(0, 1);

    const Price winnings = Context::gameModel().roomVO()->winnings;
    // Coins take precedence over cash. With neither, no symbol is added and the counter stays at
    // 0.
    _winnings = winnings.coins > 0 ? winnings.coins : winnings.cash;
    if (winnings.coins > 0)
        addImage("BonusBar.coinSymbol", "panels/coinsStack");
    else if (winnings.cash > 0)
        addImage("BonusBar.cashSymbol", "bars/cash");
    _txtCurrency = addText("BonusBar.txtCurrency", "0");
}

void BonusBar::setWinningsPercent(double share)
{
    // The cast drops the fraction: 250 winnings at a share of 0.333 show as 83.
    _txtCurrency->setText(std::to_string(static_cast<int>(_winnings * std::clamp(share, 0.0, 1.0))));
    _progress->setValue(share);
}

} // namespace lunaveil
