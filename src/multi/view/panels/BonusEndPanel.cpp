/*
 * Puts the frame, the prizes and the return button in place first, and calls present with the
 * outcome last.
 */
#include "multi/view/panels/BonusEndPanel.h"

#include "multi/events/PanelInputs.h"
#include "multi/view/components/PrizesBox.h"

namespace lunaveil {

void BonusEndPanel::createChildren()
{
    const auto& result = input<GameEndInput>();
    createFrame("BonusEndPanel", lang("panel_bonusEnd_title"), {"winnerSymbol"});
    add("BonusEndPanel.winnings", make<PrizesBox>(result.prizes));
    addReturnButton("BonusEndPanel.shareButton");
    present(result.isWinner);
}

} // namespace lunaveil
