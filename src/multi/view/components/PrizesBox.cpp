/*
 * Builds its rows once, in the constructor, from the prizes it is given; nothing updates them
 * later. Experience has a row in every case, while coins and cash are optional.
 */
#include "multi/view/components/PrizesBox.h"

#include "multi/controller/server/Settlement.h"

namespace lunaveil {

PrizesBox::PrizesBox(const Prizes& prizes)
{
    addNineSlice("PrizesBox.xpSupport", "panels/winningsSupport");
    addImage("PrizesBox.xpStar", "bars/xpStar");
    addText("PrizesBox.lblXPPoints", lang("winnings_box_experience"));
    addText("PrizesBox.txtXPPoints", std::to_string(prizes.xpPoints));

    // This tests whether the prize is present, not its amount: a present 0 still gets a row that
    // reads "0".
    if (prizes.coins) {
        addNineSlice("PrizesBox.coinSupport", "panels/winningsSupport");
        addImage("PrizesBox.coinSymbol", "bars/coin");
        addText("PrizesBox.lblCoins", lang("winnings_box_coins"));
        addText("PrizesBox.txtCoins", std::to_string(*prizes.coins));
    }
    if (prizes.cash) {
        addNineSlice("PrizesBox.cashSupport", "panels/winningsSupport");
        addImage("PrizesBox.cashSymbol", "bars/cash");
        addText("PrizesBox.lblCash", lang("winnings_box_cash"));
        addText("PrizesBox.txtCash", std::to_string(*prizes.cash));
    }
}

} // namespace lunaveil
