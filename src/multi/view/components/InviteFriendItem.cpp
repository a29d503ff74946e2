/*
 * Draws a friend's tile with two faces: a tick box for picking, and a status light with a button
 * for challenging. Touches are handled by the tile as a whole, which compares press and release
 * and passes a tap to onTap, where the mode decides what happens. The status is refreshed from the
 * friends model when the mode is set and when the server reports a change.
 */
#include "multi/view/components/InviteFriendItem.h"

#include "core/managers/LayoutManager.h"
#include "core/managers/SoundsManager.h"
#include "core/ui/Button.h"
#include "core/ui/Panel.h"
#include "multi/controller/Context.h"
#include "multi/events/LobbyEvent.h"
#include "multi/events/ServerEvent.h"
#include "multi/model/FriendsModel.h"
#include "multi/view/components/PlayerPhoto.h"
#include "multi/view/components/StatusLight.h"
#include "platform/display/TextField.h"

namespace lunaveil {

// The tile keeps a reference to the panel, so the panel must outlive it.
InviteFriendItem::InviteFriendItem(FriendVO data, Panel& panel) : _data(std::move(data)), _panel(panel)
{
    addChild(make<Image>(texture("panels/friendItem")));
    addChild(make<PlayerPhoto>("InviteFriendItem.photo"))->load(_data.photoPath);
    _txtName = addText("InviteFriendItem.txtName", _data.username);
    _txtName->setMayOverflow(true);
    _selectedButton = addToggle("InviteFriendItem.selectedButton", "panels/uncheckedBoxBlank", "panels/checkedBox");
    // The box takes no touches itself, as the challenge button below does not either; the tile
    // toggles it, and one tap counts once.
    _selectedButton->setTouchable(false);
    _statusLight = addImage("InviteFriendItem.statusLight", "offlineLight");
    _statusLight->setVisible(false);
    _challengeButton =
        addButton("InviteFriendItem.challengeButton", "panels/challengeButton", lang("button_challenge"));
    _challengeButton->setTouchable(false);
    _challengeButton->setVisible(false);
    setUseHandCursor(true);

    on<TouchEvent>(scope(), TouchEvent::TOUCH, [this](const TouchEvent& event) { onTouch(event); });
    Context::dispatcher().on(scope(), ServerEvent::FRIENDS_STATUS_CHANGE, [this] { updateLight(); });
}

bool InviteFriendItem::isSelected() const
{
    return _selectedButton->isSelected();
}

void InviteFriendItem::setIsSelected(bool selected)
{
    _selectedButton->setIsSelected(selected);
}

void InviteFriendItem::setChallengeMode(bool challengeMode)
{
    _challengeMode = challengeMode;
    _statusLight->setVisible(challengeMode);
    _challengeButton->setVisible(challengeMode);
    _selectedButton->setVisible(!challengeMode);
    LayoutManager::position(_txtName, "InviteFriendItem.txtName", {_statusLight->width() / 4, 0});
    updateLight();
}

void InviteFriendItem::updateLight()
{
    // A friend the model does not find keeps the last known status, so the light still has one to
    // show.
    if (const FriendVO* current = Context::friendsModel().getFriendById(_data.userId))
        _data.status = current->status;
    _statusLight->setTexture(texture(statusLightOf(_data.status)));
}

void InviteFriendItem::onTouch(const TouchEvent& event)
{
    if (const Touch* press = event.getTouch(*this, TouchPhase::began)) {
        _pressedAt = press->locationIn(*this);
    } else if (const Touch* release = event.getTouch(*this, TouchPhase::ended)) {
        const Point moved = release->locationIn(*this) - _pressedAt;
        // The distance is rounded down, so anything under 17 passes: a move of (12, 11) is about
        // 16.3 long, counts as 16 and is a tap.
        if (std::floor(std::hypot(moved.x, moved.y)) <= TOUCH_THRESHOLD)
            onTap();
    }
}

void InviteFriendItem::onTap()
{
    if (_challengeMode) {
        Context::dispatch(LobbyEvent(LobbyEvent::CHALLENGE_FRIEND, {.friendId = _data.userId}));
        // Closing comes last because it may take this tile with it, and the event above still
        // needs _data.
        return _panel.close();
    }
    setIsSelected(!isSelected());
    // Sent after the state has changed, so a listener that reads isSelected sees the new value.
    dispatchEventWith(Event::CHANGE);
    Context::soundsManager().playSound("selection");
}

} // namespace lunaveil
