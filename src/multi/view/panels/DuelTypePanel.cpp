/*
 * Offers the two kinds of duel and keeps a count of online friends beside them. The friends choice
 * leads to a friend picker, or to an alert when Facebook is not connected; the world choice opens
 * the duel's waiting room directly. The same online count sets the text, the light and the
 * picker's mode.
 */
#include "multi/view/panels/DuelTypePanel.h"

#include "multi/controller/Context.h"
#include "multi/events/OpenAlertEvent.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/events/PanelInputs.h"
#include "multi/events/ServerEvent.h"
#include "multi/model/FriendsModel.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

namespace lunaveil {

void DuelTypePanel::createChildren()
{
    createFrame("DuelTypePanel", lang("panel_duelStart_title"), "DuelTypePanel.raysFriends");
    addText("DuelTypePanel.txtFriends", lang("panel_duelType_friends"));
    addText("DuelTypePanel.txtWorld", lang("panel_duelType_world"));
    addChoice("DuelTypePanel.friendsButton", "panels/friendsDuelButton", lang("button_duelFriends"),
              "DuelTypePanel.raysFriends", [this] { onFriends(); });
    addChoice("DuelTypePanel.worldButton", "panels/worldDuelButton", lang("button_duelWorld"),
              "DuelTypePanel.raysWorld", [this] { onWorld(); });
    _txtOnline = addText("DuelTypePanel.txtOnline");
    _light = addImage("DuelTypePanel.light", "offlineLight");
    // The text was added empty and the light as offline, so this first call gives both their real
    // state; later status changes repeat it.
    showOnlineFriends();

    Context::dispatcher().on(scope(), ServerEvent::FRIENDS_STATUS_CHANGE, [this] { showOnlineFriends(); });
    announceContentReady();
    offerLevelPreselection(input<DuelTypePanelInput>().environment);
}

void DuelTypePanel::showOnlineFriends()
{
    const auto online = static_cast<int>(Context::friendsModel().onlineFriendsNo());
    _txtOnline->setText(lang("panel_duelType_online", online));
    _light->setTexture(texture(online > 0 ? "onlineLight" : "offlineLight"));
}

void DuelTypePanel::onFriends()
{
    // Without a connection there is no picker, only the alert that asks for one.
    if (!Context::isFBConnected())
        return Context::dispatch(OpenAlertEvent(OpenAlertEvent::CONNECT_ALERT));

    using enum InviteFriendsPanelInput::Mode;
    // With 2 friends online the picker opens to challenge them; with 0 there is nobody to
    // challenge, so it opens to invite instead.
    const InviteFriendsPanelInput picker{Context::friendsModel().onlineFriendsNo() > 0 ? challengeFriendsMode
                                                                                       : inviteFriendsMode};
    Context::dispatch(OpenPanelEvent(OpenPanelEvent::INVITE_FRIENDS_PANEL, {.initObj = picker}));
}

void DuelTypePanel::onWorld()
{
    const auto& duel = input<DuelTypePanelInput>();
    // No friend is named here, and the waiting room takes an empty `friendId` as a search for
    // anyone.
    Context::dispatch(OpenPanelEvent(OpenPanelEvent::DUEL_START_PANEL,
                                     {.initObj = DuelStartPanelInput{duel.environment, duel.player1, duel.player2}}));
}

} // namespace lunaveil
