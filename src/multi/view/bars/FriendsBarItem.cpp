/*
 * Shows one friend as a tile and turns a tap into a challenge or an invitation. showFigures()
 * decides from the data and the mode together what is visible: the player and game friends get a
 * rank with either wins or coins, anyone else the invite button. The status light is set
 * separately, through setStatus(). Since the tile sits in a scrolling row, a touch counts as a tap
 * only if it ends near where it began.
 */
#include "multi/view/bars/FriendsBarItem.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/ui/Button.h"
#include "multi/controller/CallsMap.h"
#include "multi/controller/Context.h"
#include "multi/events/LobbyEvent.h"
#include "multi/model/FriendsModel.h"
#include "multi/model/UserModel.h"
#include "multi/view/components/StatusLight.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

#include <fmt/format.h>

namespace lunaveil {

namespace {

/// A touch that travels further has scrolled the row.
constexpr float MAX_TAP_DISTANCE = 10;

} // namespace

FriendsBarItem::FriendsBarItem(FriendVO friendData)
{
    addChild(make<Image>(texture("bars/friendsBarItem")));
    _photo = addChild(make<Image>(texture("anonymous")));
    AlignUtil::fit(LayoutManager::askRectangle("FriendsBarItem.photo"), _photo, false, 1, true);
    _statusLight = addImage("FriendsBarItem.statusLight", "offlineLight");
    _winsSymbol = addImage("FriendsBarItem.winsSymbol", "bars/winsSymbol");
    _coinsSymbol = addImage("FriendsBarItem.coinsSymbol", "bars/coinsSymbol");
    // Has no handler of its own; the invitation goes out through the tile's onTap().
    _inviteButton = addButton("FriendsBarItem.inviteButton", "bars/inviteButton", lang("button_invite"));
    _txtName = addText("FriendsBarItem.txtName");
    _txtName->setMayOverflow(true);
    _txtRank = addText("FriendsBarItem.txtRank");
    _txtWins = addText("FriendsBarItem.txtWins");
    _txtCoins = addText("FriendsBarItem.txtCoins");
    on<TouchEvent>(scope(), TouchEvent::TOUCH, [this](TouchEvent& event) { onTouch(event); });
    // Comes after the children, since it writes into them.
    setData(std::move(friendData));
}

void FriendsBarItem::setData(FriendVO data)
{
    // Equal data stops here, which spares another load of the photo.
    if (data == _data)
        return;
    _data = std::move(data);
    _txtName->setText(_data.username);
    if (!_data.photoPath.empty())
        ASSETS_MANAGER->loadPhoto(_data.photoPath, _photo);
    _txtRank->setText(fmt::format("#{}", _data.rank));
    _txtWins->setText(std::to_string(_data.winnings));
    _txtCoins->setText(std::to_string(_data.coins));
    setUseHandCursor(!isMyself());
    showFigures();
}

void FriendsBarItem::setStatus(std::string_view status)
{
    _status = status;
    _statusLight->setTexture(texture(statusLightOf(status)));
}

void FriendsBarItem::setMode(std::string_view mode)
{
    _mode = mode;
    showFigures();
}

bool FriendsBarItem::isMyself() const
{
    return _data.userId == Context::userModel().userId();
}

bool FriendsBarItem::plays() const
{
    // The player counts as playing without a lookup among the game friends.
    return isMyself() || Context::friendsModel().isGameFriend(_data.userId);
}

void FriendsBarItem::showFigures()
{
    const bool ranked = plays();
    // Any mode other than WINS_MODE shows coins.
    const bool wins = _mode == WINS_MODE;
    _txtRank->setVisible(ranked);
    _winsSymbol->setVisible(ranked && wins);
    _txtWins->setVisible(ranked && wins);
    _coinsSymbol->setVisible(ranked && !wins);
    _txtCoins->setVisible(ranked && !wins);
    _inviteButton->setVisible(!ranked);
}

// Measures the straight line from press to release, not the path between. From (100, 50) to (106,
// 58) is exactly 10 and still a tap; to (112, 50) is 12 and is not. A new press overwrites
// _pressedAt, so each release is compared with the latest one.
void FriendsBarItem::onTouch(const TouchEvent& event)
{
    // On the stage, since the row travels with a finger that drags it.
    if (const Touch* began = event.getTouch(*this, TouchPhase::began))
        _pressedAt = began->position;
    else if (const Touch* ended = event.getTouch(*this, TouchPhase::ended);
             ended && (ended->position - _pressedAt).length() <= MAX_TAP_DISTANCE)
        onTap();
}

void FriendsBarItem::onTap() const
{
    // The player's own tile does nothing, which is why setData() gives it no hand cursor.
    if (isMyself())
        return;
    if (plays())
        Context::dispatch(LobbyEvent(LobbyEvent::CHALLENGE_FRIEND, {.friendId = _data.userId}));
    else
        Context::callsMap().inviteFriends({_data.userId});
}

} // namespace lunaveil
