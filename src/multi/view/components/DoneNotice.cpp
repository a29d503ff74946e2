/*
 * Runs a one-second countdown beside the notice's entrance animation. Both start and reset go
 * through countFrom, which cancels the running timer before it sets the time and begins another.
 * The entrance takes the present y as its resting place, so the notice must be positioned before
 * start.
 */
#include "multi/view/components/DoneNotice.h"

#include "core/managers/LayoutManager.h"
#include "core/utils/StringUtil.h"
#include "multi/view/game/TableKit.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

namespace lunaveil {

std::string_view DoneNotice::layoutKey(bool doneMyself)
{
    return doneMyself ? "GameScreen.myDoneNotice" : "GameScreen.opponentDoneNotice";
}

DoneNotice::DoneNotice()
{
    setTouchable(false);
    setPivot(addImage("DoneNotice.support", "doneNotice")->bounds().center().x, 0);
    _txtTitle = addText("DoneNotice.txtTitle");
    _txtMessage = addText("DoneNotice.txtMessage");
    _txtTime = addText("DoneNotice.txtTime");
}

void DoneNotice::start(bool doneMyself)
{
    _doneMyself = doneMyself;
    countFrom(0s);
    playEntrance();
}

void DoneNotice::reset(Seconds time)
{
    countFrom(time);
    // The entrance may still be fading, moving or scaling the notice, and its tweens would
    // overwrite the values set below.
    Tween::killTweensOf(this);
    setAlpha(1);
    setScale(1);
    LayoutManager::position(this, layoutKey(_doneMyself));
}

void DoneNotice::setTitle(std::string_view title)
{
    _txtTitle->setText(title);
}

void DoneNotice::setMessage(std::string_view message)
{
    _txtMessage->setText(message);
}

void DoneNotice::countFrom(Seconds time)
{
    stop();
    _left = time > 0s ? time : Seconds(tableKit::gameConfig().DONE_TIME);
    _txtTime->setText(StringUtil::formatTime(_left));
    _countdown = scope().every(1s, [this] { onTick(); });
}

void DoneNotice::onTick()
{
    // Clamped so that a fraction also ends on exactly zero: 0.4s becomes 0s, not -0.6s, and the
    // test below holds.
    _left = std::max<Seconds>(_left - 1s, 0s);
    _txtTime->setText(StringUtil::formatTime(_left));
    if (_left == 0s) {
        // Cancelled before the event goes out, so a listener that calls start or reset keeps its
        // new countdown.
        stop();
        dispatchEventWith(Event::COMPLETE);
    }
}

void DoneNotice::playEntrance()
{
    const float rest = y();
    tweenFrom(this, 0.3s).alpha(0).y(rest + 50);
    tween(this, 2.5s).scale(1.3f).y(_doneMyself ? rest - 36 : rest).repeat(1).yoyo().delay(1s);
    tween(_txtTime, 0.4s).alpha(0).repeat(5).yoyo().delay(1s);
}

} // namespace lunaveil
