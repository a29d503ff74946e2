#include "multi/view/alerts/OfflineAlert.h"

#include "core/managers/LayoutManager.h"
#include "core/ui/Button.h"
#include "multi/controller/Context.h"
#include "multi/controller/LoadController.h"
#include "multi/model/GameModel.h"

namespace lunaveil {

void OfflineAlert::createChildren()
{
    createFrame("OfflineAlert", lang("alert_offline_reconnect_title"), lang("alert_offline_reconnect_body"));
    add("OfflineAlert.okButton", Button::createButton(
                                     texture("panels/okButton"), [this] { reconnect(); }, lang("button_reconnect"),
                                     LayoutManager::askStyle("OfflineAlert.reconnectButton.label")));
    // Else a player without a connection would never get past this alert to the bonus game. One that is still held
    // must be replaced first, since its loss would end that game.
    if (!Context::gameModel().isLobbyConnected())
        addCloseControl();
    Alert::createChildren();
}

void OfflineAlert::reconnect()
{
    close();
    Context::gameModel().lobbyConnect();
    Context::loadController().lookForServer();
}

} // namespace lunaveil
