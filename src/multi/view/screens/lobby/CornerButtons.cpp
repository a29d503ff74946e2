/*
 * Makes all four corner buttons at once and lets `update` choose which of them show. The
 * constructor leaves that choice open, so `update` has to follow it.
 */
#include "multi/view/screens/lobby/CornerButtons.h"

#include "core/managers/LayoutManager.h"
#include "core/ui/Button.h"
#include "multi/controller/CallsMap.h"
#include "multi/controller/Context.h"
#include "multi/controller/SetupMap.h"
#include "multi/model/UserModel.h"
#include "multi/model/vos/Config.h"
#include "multi/view/alerts/Alerts.h"

namespace lunaveil {

namespace {

void onContactUs()
{
    const UserModel& user = Context::userModel();
    Context::callsMap().contactUs(user.username(), user.userId());
}

} // namespace

CornerButtons::CornerButtons()
{
    _offlineButton = addButton("LobbyScreen.offlineIcon", "offlineIcon", alerts::offline);
    _fbButton = addButton("LobbyScreen.fbButton", "fbButton", alerts::signInIfConnected);
    _fbEarnButton = addButton("LobbyScreen.fbEarnButton", "fbEarnButton",
                              lang("button_fb", Context::config().MERGE_GUEST_BONUS), alerts::signInIfConnected);
    _contactUsButton = addButton("LobbyScreen.contactUsButton", "panels/contactUsButton", onContactUs);
}

void CornerButtons::update()
{
    // At most one of the first three buttons shows: the offline icon without a network, the bonus
    // button for a registered guest, the plain one for others who aren't signed in, and none once
    // Facebook is connected.
    const bool maySignIn = Context::isOnline() && !Context::isFBConnected();
    _offlineButton->setVisible(!Context::isOnline());
    _fbButton->setVisible(maySignIn && !Context::isRegisteredGuest());
    _fbEarnButton->setVisible(maySignIn && Context::isRegisteredGuest());
    // A server whose host names nobody to write to has no one to reach.
    _contactUsButton->setVisible(!SetupMap::SUPPORT_ADDRESS.empty());
}

void CornerButtons::layOut()
{
    // Moves the whole group by what the screen has beyond the default layout. On a 1200 by 700
    // screen with a 1000 by 600 layout, that is 200 right and 100 down.
    setPosition(AlignUtil::screenSize() - LayoutManager::getDefaultLayoutSize());
}

} // namespace lunaveil
