/*
 * Shows a guest the sign-in offer, with the bonus taken from the config, and closes on the guest
 * button or once a sign-in is started with a connection.
 */
#include "multi/view/panels/WelcomePanel.h"

#include "multi/controller/Context.h"
#include "multi/model/vos/Config.h"
#include "multi/view/alerts/Alerts.h"
#include "multi/view/components/SignInButton.h"

namespace lunaveil {

void WelcomePanel::createChildren()
{
    createCommonChildren("WelcomePanel", lang("panel_welcome_title"), {.decorations = {"challengeFriendDecoration"}});
    addText("WelcomePanel.txtBody", lang("panel_welcome_body", Context::config().MERGE_GUEST_BONUS));
    addSignInButton(*this, "WelcomePanel", [this] { onFacebook(); });
    addButton("WelcomePanel.missOutButton", "guestButton", lang("button_missOut"), closer());
    announceContentReady();
}

void WelcomePanel::onFacebook()
{
    alerts::signInIfConnected();
    // Without a connection the panel stays, so the player can try again.
    if (Context::isOnlineAndConnected())
        close();
}

} // namespace lunaveil
