/*
 * Serves three kinds of challenge with one panel, choosing the message and buttons by type and
 * reporting the answer through the input's callback. canBeAccepted decides between a pair of
 * answer buttons and a lone OK, and onAccept asks it again because the friend's status can change
 * meanwhile. An acceptance is reported only after payForDuel has succeeded.
 */
#include "multi/view/panels/ChallengeFriendPanel.h"

#include "multi/controller/Context.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/model/FriendsModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/view/components/PlayerPhoto.h"
#include "multi/view/panels/SkipPrice.h"

namespace lunaveil {

void ChallengeFriendPanel::createChildren()
{
    _challenge = input<ChallengeFriendPanelInput>();
    // For a rejection the friend comes from the lobby model and not from the input. If the model
    // has none, an empty friend stands in and gets a general name below.
    if (_challenge.type == CHALLENGE_REJECT)
        _challenge.friend_ = Context::lobbyModel().challengedFriend.value_or(FriendVO{});
    if (_challenge.friend_.username.empty())
        _challenge.friend_.username = lang("panel_duelStart_opponent");

    createCommonChildren("ChallengeFriendPanel", lang("panel_challengeFriend_title"),
                         {.decorations = {"challengeFriendDecoration"}}, [this] { onReject(); });
    addText("ChallengeFriendPanel.txtMessage", message());
    addImage("ChallengeFriendPanel.holder", "panels/passedFriendOpponent");
    addChild(make<PlayerPhoto>("ChallengeFriendPanel.photo"))->load(_challenge.friend_.photoPath);
    if (canBeAccepted())
        createAnswerButtons();
    else
        addButton("ChallengeFriendPanel.okButton", "panels/okButton", lang("button_ok"), closer());
    announceContentReady();
}

std::string ChallengeFriendPanel::message() const
{
    const std::string& name = _challenge.friend_.username;
    if (_challenge.type == CHALLENGE_REJECT)
        return lang("panel_challengeFriend_message_reject", name);
    if (canBeAccepted())
        return lang(_challenge.type == CHALLENGE_REQUEST ? "panel_challengeFriend_message_request"
                                                         : "panel_challengeFriend_message_response",
                    name, lang("environment_" + _challenge.room.environment));
    // What is left is a request to a friend who is not available. Any status other than busy reads
    // as offline.
    return lang(friendStatus() == FriendsModel::FRIEND_BUSY_STATUS ? "panel_challengeFriend_message_busy"
                                                                   : "panel_challengeFriend_message_offline",
                name);
}

void ChallengeFriendPanel::createAnswerButtons()
{
    const bool isRequest = _challenge.type == CHALLENGE_REQUEST;
    skipPrice::addDuelButton(*this, "ChallengeFriendPanel", "accept", "panels/okButton",
                             lang(isRequest ? "button_ok" : "button_accept"), [this] { onAccept(); });
    addButton("ChallengeFriendPanel.rejectButton", "panels/cancelButton",
              lang(isRequest ? "button_cancel" : "button_reject"), [this] { onReject(); });
}

std::string_view ChallengeFriendPanel::friendStatus() const
{
    // The friends model's entry wins; for someone it does not know, the status that came with the
    // challenge is used.
    const FriendVO* live = Context::friendsModel().getFriendById(_challenge.friend_.userId);
    return live ? live->status : _challenge.friend_.status;
}

bool ChallengeFriendPanel::canBeAccepted() const
{
    // Only a request depends on the friend's status. A response can be accepted whatever the
    // status, a rejection never.
    if (_challenge.type == CHALLENGE_REQUEST)
        return friendStatus() == FriendsModel::FRIEND_AVAILABLE_STATUS;
    return _challenge.type == CHALLENGE_RESPONSE;
}

void ChallengeFriendPanel::onAccept()
{
    // If the friend has become unavailable, the same challenge opens the panel anew, which now
    // explains why and offers only OK.
    if (!canBeAccepted())
        Context::dispatch(OpenPanelEvent(OpenPanelEvent::CHALLENGE_FRIEND_PANEL, {.initObj = _challenge}));
    else if (skipPrice::payForDuel())
        answer(true);
    close();
}

void ChallengeFriendPanel::onReject()
{
    answer(false);
    close();
}

void ChallengeFriendPanel::answer(bool accepted) const
{
    // Without a room id there is no challenge to answer, so the callback is left alone.
    if (_challenge.callback && !_challenge.room.id.empty())
        _challenge.callback(accepted, _challenge.room);
}

} // namespace lunaveil
