/*
 * Shows on buttons what it costs to skip a cooldown, and collects that price for duels.
 * `addDuelButton` reads the duel time once, when the button is made, while `payForDuel` reads it
 * anew, so a cooldown that has run out in between costs nothing.
 */
#include "multi/view/panels/SkipPrice.h"

#include "core/managers/LayoutManager.h"
#include "core/ui/Button.h"
#include "multi/controller/Context.h"
#include "multi/model/LobbyModel.h"
#include "multi/view/alerts/Alerts.h"

#include <fmt/format.h>

namespace lunaveil::skipPrice {

void addTo(Button& button, Point origin, const std::string& layoutRoot, std::string_view roomType)
{
    const auto price = button.container()->addChild(make<View>());
    // Turns panel coordinates into the button's own: for a button at (300, 200), an entry at (320,
    // 210) lands at (20, 10) inside it.
    price->setPosition(Point{} - origin);
    if (LobbyModel::COOLDOWN_CURRENCY == Price::CASH)
        price->addImage(layoutRoot + ".cashSymbol", "bars/cash");
    else
        price->addImage(layoutRoot + ".coinSymbol", "bars/coin");
    price->addText(layoutRoot + ".txtCost", std::to_string(Context::lobbyModel().getCoolDownUnlockCost(roomType)));
}

Ref<Button> addDuelButton(View& panel, const std::string& layoutRoot, std::string_view name,
                          std::string_view textureName, std::string_view label, Callback action)
{
    const auto button =
        panel.addButton(fmt::format("{}.{}Button", layoutRoot, name), textureName, label, std::move(action));
    if (Context::lobbyModel().duelTime() > 0) {
        button->setUpLabelStyle(LayoutManager::askStyle(fmt::format("{}.{}CostButton.label", layoutRoot, name)));
        addTo(*button, button->position(), layoutRoot, RoomVO::DUEL_TYPE);
    }
    return button;
}

bool payForDuel()
{
    LobbyModel& lobby = Context::lobbyModel();
    // Without a cooldown the test stops at its first half, and no payment is tried.
    if (lobby.duelTime() == 0 || lobby.skipCooldown(RoomVO::DUEL_TYPE))
        return true;
    alerts::noCurrency(LobbyModel::COOLDOWN_CURRENCY);
    return false;
}

} // namespace lunaveil::skipPrice
