/*
 * Shows one seat as either a player or a reel of faces, with setPlayer switching picture, name,
 * spin and sound together. The reel is built the first time the seat is empty and is merely hidden
 * after that. The stake comes from the lobby's duel room and does not depend on who sits there.
 */
#include "multi/view/components/DuelPlayerBox.h"

#include "core/managers/LayoutManager.h"
#include "core/managers/SoundsManager.h"
#include "multi/controller/Context.h"
#include "multi/model/LobbyModel.h"
#include "multi/view/components/BetAmount.h"
#include "multi/view/components/PlayerPhoto.h"
#include "platform/display/TextField.h"

namespace lunaveil {

DuelPlayerBox::DuelPlayerBox(const UserVO* initData, std::string_view environment)
{
    const auto support = addImage("DuelPlayerBox.support", "panels/playerBox");
    _photo = addChild(make<PlayerPhoto>("DuelPlayerBox.photo"));
    _txtName = addText("DuelPlayerBox.txtName");
    _txtName->setMayOverflow(true);

    // A missing room gives a default Price, so the bet view exists in either case and the currency
    // methods can rely on it.
    const RoomVO* room = Context::lobbyModel().getRoom(environment, RoomVO::DUEL_TYPE);
    _bet = addChild(
        make<BetAmount>(room ? room->bet : Price{}, "DuelPlayerBox.coinSymbol", "DuelPlayerBox.txtCoins", *support));
    setPlayer(initData);
}

void DuelPlayerBox::dispose()
{
    // A repeated call leaves the shared sound alone, since another box may have started it in the
    // meantime.
    if (!isDisposed())
        Context::soundsManager().stopSound("opponentLooking");
    View::dispose();
}

void DuelPlayerBox::setPlayer(const UserVO* data)
{
    const bool seated = data && !data->username.empty();
    if (!seated && !_reel)
        createReel();
    if (_reel)
        _reel->setVisible(!seated);
    _photo->setVisible(seated && !data->photoPath.empty());
    // An empty seat shows the stake too: whoever takes it puts in as much.
    _txtName->setText(seated ? data->username : lang("panel_duelStart_opponent"));

    // Stopped in both cases, so two calls in a row for an empty seat do not layer the sound.
    Context::soundsManager().stopSound("opponentLooking");
    if (seated) {
        _photo->load(data->photoPath);
        _spin.pause();
    } else {
        _spin.play();
        Context::soundsManager().playSound("opponentLooking", 0, {}, 0);
    }
}

void DuelPlayerBox::createReel()
{
    const Rect window = LayoutManager::askRectangle("DuelPlayerBox.photo");
    _reel = addChild(make<Sprite>());
    _reel->setPosition(window.topLeft());
    // The clip is in the reel's own coordinates, hence the zero origin.
    _reel->setClipRect(Rect{0, 0, window.width, window.height});

    const auto faces = _reel->addChild(make<Image>(texture("playersReel")));
    LayoutManager::dimension(faces, "DuelPlayerBox.reel");
    // Ends where the strip's bottom meets the window's: a window 100 high and faces 500 high give
    // y = -400.
    _spin = tween(faces, 0.4s).y(window.height - faces->height()).forever();
}

const Ref<Image>& DuelPlayerBox::currencySymbol() const
{
    return _bet->symbol();
}

int32_t DuelPlayerBox::currency() const
{
    return _bet->amount();
}

void DuelPlayerBox::setCurrency(int32_t amount)
{
    _bet->setAmount(amount);
}

} // namespace lunaveil
