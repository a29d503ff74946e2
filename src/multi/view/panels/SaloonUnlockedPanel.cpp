/*
 * Builds the panel from the environment name in its input, which serves as a prefix for the
 * picture and a suffix for the text: "paris" would need the texture "parisCard" and the text
 * "environment_paris".
 */
#include "multi/view/panels/SaloonUnlockedPanel.h"

#include "core/managers/SoundsManager.h"
#include "multi/controller/Context.h"
#include "multi/events/PanelInputs.h"
#include "multi/view/components/LobbyCard.h"

namespace lunaveil {

void SaloonUnlockedPanel::createChildren()
{
    const std::string& environment = input<SaloonUnlockedPanelInput>().environment;

    createCommonChildren("SaloonUnlockedPanel", lang("panel_unlockSaloon_title"));
    addImage("SaloonUnlockedPanel.card", environment + "Card");
    // Added after the card, so the frame is drawn over it.
    add("SaloonUnlockedPanel.areaFrame", LobbyCard::createFrame());
    addText("SaloonUnlockedPanel.txtFooter", lang("panel_unlockSaloon_footer", lang("environment_" + environment)));
    addButton("SaloonUnlockedPanel.shareButton", "panels/returnButton", lang("button_return"), closer());
    announceContentReady();
    Context::soundsManager().playSound("saloonUnlocked");
}

} // namespace lunaveil
