/*
 * Waits for one of two user events: a loaded user closes the panel, a failed login rewrites it as
 * an error with an OK button to dismiss it.
 */
#include "multi/view/panels/FBConnectingPanel.h"

#include "core/managers/AssetsManager.h"
#include "core/ui/Button.h"
#include "multi/controller/Context.h"
#include "multi/events/UserEvent.h"
#include "platform/clips/Clip.h"
#include "platform/display/TextField.h"

namespace lunaveil {

void FBConnectingPanel::createChildren()
{
    Context::dispatcher().on(scope(), UserEvent::USER_LOADED, closer());
    Context::dispatcher().on(scope(), UserEvent::USER_LOGIN_FAILED, [this] { onLoginFailed(); });

    createCommonChildren("ConnectingPanel", lang("panel_connecting_title"), {.supportTexture = "panels/alertBack"});
    _txtBody = addText("ConnectingPanel.txtBody", lang("panel_connecting_body"));
    // The animation may not be loaded, in which case `_indicator` stays null and `onLoginFailed`
    // has to check it.
    if (ASSETS_MANAGER->hasGAFAnimation("Loading")) {
        _indicator = addClip("ConnectingPanel.indicator", "Loading");
        _indicator->play();
    }
    _okButton = addButton("ConnectingPanel.okButton", "panels/okButton", lang("button_ok"), closer());
    // Hidden while the sign-in runs; only a failure gives the player something to confirm.
    _okButton->setVisible(false);
    announceContentReady();
}

void FBConnectingPanel::onLoginFailed()
{
    txtTitle->setText(lang("panel_connecting_error_title"));
    _txtBody->setText(lang("panel_connecting_error_body"));
    if (_indicator) {
        _indicator->stop();
        _indicator->setVisible(false);
    }
    _okButton->setVisible(true);
}

} // namespace lunaveil
