/*
 * Puts a lobby card together from a picture, a frame, a header and a name, and switches it between
 * a locked and an unlocked look. The constructor builds the children, subscribes to changes of the
 * user's data and applies the state once; from then on each such event reads the lobby model and
 * applies it again. The frame comes from a static function that needs no card, so another view can
 * ask for one at its own size.
 */
#include "multi/view/components/LobbyCard.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/ui/Button.h"
#include "core/utils/ViewUtil.h"
#include "multi/controller/Context.h"
#include "multi/events/UserEvent.h"
#include "multi/model/LobbyModel.h"
#include "platform/clips/Clip.h"
#include "platform/controls/SliceImage.h"
#include "platform/display/Image.h"

namespace lunaveil {

namespace {

using Direction = ThreeSliceImage::Direction;

// The layout may give the edge's two cuts as a list; if the entry is anything but a list of two, 0
// and 10 stand in.
Ref<DisplayObject> makeEdge(std::string_view textureName, std::string_view regionsKey, Direction direction)
{
    const Value regions = LayoutManager::ask(regionsKey);
    const bool given = regions.isList() && regions.size() == 2;
    return make<ThreeSliceImage>(View::texture(textureName), given ? regions[0].toFloat() : 0,
                                 given ? regions[1].toFloat() : 10, direction);
}

/// Builds a frame from pieces that are drawn for its top and its left; the others are their mirror images.
class FrameBuilder {
public:
    // These are bits to be combined: bottom | right is 3 and passes both tests in moveTo, while
    // topOrLeft is 0, passes neither and leaves a piece where the layout has put it.
    enum Side { topOrLeft = 0, right = 1, bottom = 2 };

    explicit FrameBuilder(Size extra) : _extra(extra) {}

    void addHorizontalEdge(std::string_view key, int side)
    {
        const auto edge =
            _frame->add(key, makeEdge("frameHorizontal", "Frame.topFrame.regions", Direction::horizontal));
        // The edge is stretched whatever its side; moveTo then shifts it only if it belongs to the
        // bottom. With an extra of 40 by 20 the top edge just grows by 40, and the bottom one also
        // moves down by 20.
        edge->setWidth(edge->width() + _extra.width);
        moveTo(*edge, side);
    }

    void addVerticalEdge(std::string_view key, int side)
    {
        const auto edge = _frame->add(key, makeEdge("frameVertical", "Frame.leftFrame.regions", Direction::vertical));
        edge->setHeight(edge->height() + _extra.height);
        moveTo(*edge, side);
    }

    void addCorner(std::string_view key, std::string_view textureName, int sides)
    {
        moveTo(*_frame->addImage(key, textureName), sides);
    }

    const Ref<View>& frame() const { return _frame; }

private:
    void moveTo(DisplayObject& piece, int sides) const
    {
        if (sides & right) {
            piece.setX(piece.x() + _extra.width);
            AlignUtil::flip(piece, AlignUtil::FLIP_HORIZONTAL);
        }
        if (sides & bottom) {
            piece.setY(piece.y() + _extra.height);
            AlignUtil::flip(piece, AlignUtil::FLIP_VERTICAL);
        }
    }

    Ref<View> _frame = make<View>();
    Size _extra;
};

} // namespace

LobbyCard::LobbyCard(std::string environment) : _environment(std::move(environment))
{
    _picture = addImage("LobbyCard.card", _environment + "Card");
    add("LobbyCard.cardBg", createFrame(true));
    addNineSlice("LobbyCard.header", "panels/header");
    addText("LobbyCard.txtName", lang("environment_" + _environment));
    if (ENABLE_PLAY_BUTTON)
        _playButton = addButton("LobbyCard.playButton", "playButton");
    // The clip is made only if its animation is there by now; otherwise _lock stays null, which
    // the later uses check for.
    if (ASSETS_MANAGER->hasGAFAnimation("SaloonLock", "Misc")) {
        _lock = addClip("LobbyCard.lock", "SaloonLock", "Misc");
        _lock->setLoop(false);
    }
    Context::dispatcher().on(scope(), UserEvent::USER_DATA_CHANGE, [this] { applyLockState(); });
    applyLockState();
}

Ref<Sprite> LobbyCard::createFrame(bool showWings, int extraWidth, int extraHeight)
{
    using enum FrameBuilder::Side;
    FrameBuilder builder({static_cast<float>(extraWidth), static_cast<float>(extraHeight)});
    builder.addHorizontalEdge("Frame.topFrame", topOrLeft);
    builder.addHorizontalEdge("Frame.bottomFrame", bottom);
    builder.addVerticalEdge("Frame.leftFrame", topOrLeft);
    builder.addVerticalEdge("Frame.rightFrame", right);
    // Wings take the place of the top corners only; the bottom ones are the same for both kinds of
    // frame.
    if (showWings) {
        builder.addCorner("Frame.topLeftWing", "frameWing", topOrLeft);
        builder.addCorner("Frame.topRightWing", "frameWing", right);
    } else {
        builder.addCorner("Frame.topLeftCorner", "frameCorner", topOrLeft);
        builder.addCorner("Frame.topRightCorner", "frameCorner", right);
    }
    builder.addCorner("Frame.bottomLeftCorner", "frameCorner", bottom);
    builder.addCorner("Frame.bottomRightCorner", "frameCorner", bottom | right);
    return builder.frame();
}

// Runs again on each change of the user's data, so each branch has to undo what the other one did
// to the picture and its touch actions.
void LobbyCard::applyLockState()
{
    const bool unlocked = Context::lobbyModel().isEnvironmentUnlocked(_environment);
    if (_playButton)
        _playButton->setVisible(unlocked);
    if (_lock)
        _lock->setVisible(!unlocked);
    if (unlocked) {
        _picture->setFilter(nullptr);
        ViewUtil::clearTouchActions(this);
    } else {
        ViewUtil::greyOut(_picture);
        ViewUtil::addTouchAction(this, {.onPress = [this] { rattleLock(); }}, false);
    }
}

void LobbyCard::rattleLock()
{
    // A press during the animation doesn't restart it. The clip doesn't loop, so it can be played
    // again once it has ended.
    if (_lock && !_lock->isPlaying())
        _lock->gotoAndPlay(1);
}

} // namespace lunaveil
