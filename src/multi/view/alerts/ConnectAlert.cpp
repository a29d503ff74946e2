/*
 * Builds the sign-in alert, whose main button closes it and hands over to the shared sign-in
 * check.
 */
#include "multi/view/alerts/ConnectAlert.h"

#include "multi/view/alerts/Alerts.h"

namespace lunaveil {

void ConnectAlert::createChildren()
{
    createFrame("ConnectAlert", lang("alert_connect_title"), lang("alert_connect_body"));
    addButton("ConnectAlert.facebookButton", "facebookButton", lang("button_facebook"), [this] {
        // The alert closes even when there is no connection and the server error opens instead.
        close();
        alerts::signInIfConnected();
    });
    addSymbol("ConnectAlert.winnerSymbol", "panels/winnerSymbol");
    addCloseControl();
    Alert::createChildren();
}

} // namespace lunaveil
