/*
 * Combines a fixed slot and its loading animation with a movable group that holds the player's
 * plate, photo, flag, name and arrow. setPlayerData decides what of the group is visible, and a
 * seated player ends the loading. The arrow and the loading animation can be called for repeatedly
 * without starting over. The side given at construction picks the textures and the arrow's
 * direction.
 */
#include "multi/view/components/TourneyPlayerBox.h"

#include "core/utils/AlignUtil.h"
#include "multi/model/UserModel.h"
#include "multi/view/components/PlayerPhoto.h"
#include "platform/clips/Clip.h"
#include "platform/display/TextField.h"

namespace lunaveil {

namespace {

// Measured from the plate's outer edge to the arrow's centre.
constexpr float ARROW_DISTANCE = 14;
constexpr float ARROW_SWING = 10;

} // namespace

TourneyPlayerBox::TourneyPlayerBox(bool isRight, const UserVO* initData) : _outward(isRight ? 1 : -1)
{
    _slot = addImage("TourneyPlayerBox.slot", isRight ? "panels/tourneySlotRight" : "panels/tourneySlotLeft");
    _loading = addClip("TourneyPlayerBox.loading", "TourneyLoading", "Misc");
    setIsLoading(false);

    // The player's parts have a parent of their own, so that animateWinner can move them while the
    // slot stays in place.
    _content = addChild(make<View>());
    _support = _content->addImage("TourneyPlayerBox.support",
                                  isRight ? "panels/tourneyPlayerRight" : "panels/tourneyPlayerLeft");
    _photo = _content->addChild(make<PlayerPhoto>("TourneyPlayerBox.photo"));
    _flag = _content->addImage("TourneyPlayerBox.flag", "flags/us");
    createArrow();
    _txtName = _content->addText("TourneyPlayerBox.txtName");
    _txtName->setMayOverflow(true);
    // Comes last because it touches the plate, the texts and the arrow, which must exist by then.
    setPlayerData(initData);
}

void TourneyPlayerBox::createArrow()
{
    const Rect plate = _support->bounds();
    // For a plate from x = 0 to 100, the arrow rests at 50 + 64 = 114 on the right and at 50 - 64
    // = -14 on the left.
    _arrowRest = plate.center().x + _outward * (plate.width / 2 + ARROW_DISTANCE);
    _arrow = _content->addChild(make<Image>(texture("playerArrow")));
    AlignUtil::pivotCenter(_arrow, false);
    _arrow->setScaleX(_outward);
    _arrow->setPosition(_arrowRest, plate.center().y);
    _arrow->setVisible(false);
}

void TourneyPlayerBox::setPlayerData(const UserVO* data)
{
    const bool seated = data && !data->username.empty();
    _support->setVisible(seated);
    _txtName->setVisible(seated);
    _photo->setVisible(seated && !data->photoPath.empty());
    _flag->setVisible(seated && !data->country.empty());
    if (!seated)
        return setShowArrow(false);

    _photo->load(data->photoPath);
    _txtName->setText(data->username);
    _flag->setTexture(UserModel::getFlagTexture(data->country));
    setIsLoading(false);
}

void TourneyPlayerBox::setShowArrow(bool show)
{
    _arrow->setVisible(show);
    if (!show) {
        // The swing may be stopped anywhere on its way, so the arrow goes back to its rest, from
        // which the next relative swing starts.
        _swing.kill();
        _arrow->setX(_arrowRest);
    } else if (!_swing) {
        _swing = tween(_arrow, 0.5s).xBy(_outward * ARROW_SWING).forever().yoyo();
    }
}

void TourneyPlayerBox::setIsLoading(bool loading)
{
    // The clip may be null, in which case the box simply has no loading animation.
    if (!_loading)
        return;
    _loading->setVisible(loading);
    if (!loading)
        _loading->stop();
    else if (!_loading->isPlaying())
        _loading->gotoAndPlay(1);
}

void TourneyPlayerBox::setIsLooser(bool lost)
{
    // Only the plate turns grey; a null filter gives it its colour back.
    const auto grey = lost ? make<ColorMatrixFilter>() : nullptr;
    if (grey)
        grey->adjustSaturation(-1);
    _support->setFilter(grey);
}

void TourneyPlayerBox::setInvisibleSlot(bool invisible)
{
    _slot->setAlpha(invisible ? 0 : 1);
}

void TourneyPlayerBox::offsetLoading(float offsetX, float offsetY)
{
    // The shift is relative, so repeated calls add up.
    if (_loading)
        _loading->setPosition(_loading->position() + Point{offsetX, offsetY});
}

void TourneyPlayerBox::animateWinner(const TourneyPlayerBox& from)
{
    // This is the other box's origin in this box's coordinates: if that box is 200 to the left and
    // 80 above, the player starts at (-200, -80) and slides to (0, 0).
    _content->setPosition(from.transformTo(this).apply(Point{}));
    tween(_content, 1s).position({});
}

} // namespace lunaveil
