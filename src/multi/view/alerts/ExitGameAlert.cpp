/*
 * Builds the alert with two buttons: one just closes it and leaves the game running, the other
 * closes it and resigns the game. It adds no close control, so these are its choices.
 */
#include "multi/view/alerts/ExitGameAlert.h"

#include "multi/controller/Context.h"
#include "multi/model/GameModel.h"

namespace lunaveil {

void ExitGameAlert::createChildren()
{
    createFrame("ExitGameAlert", lang("alert_exit_title"), lang("alert_exit_body"));
    addButton("ExitGameAlert.resumeButton", "panels/resumeButton", lang("button_return"), closer());
    addButton("ExitGameAlert.exitButton", "panels/cancelButton", lang("button_exit"), [this] {
        close();
        Context::gameModel().resignGame("");
    });
    addSymbol("ExitGameAlert.loserSymbol", "panels/loserSymbol");
    Alert::createChildren();
}

} // namespace lunaveil
