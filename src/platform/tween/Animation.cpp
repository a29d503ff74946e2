/*
 * Works out delay, repeats, yoyo and direction from the time that frames report. A tick runs
 * through `advance`, `render` and `renderRun` to `draw`; `seek`, `complete` and `rewind` enter at
 * `render`. Callbacks may replay or cancel the animation, so `active()` is asked again after them.
 */
#include "platform/tween/Animation.h"

#include "platform/display/FrameClock.h"

#include <limits>

namespace lunaveil {

namespace {

/// Frame times add up with rounding errors; an animation this near to its end has reached it.
constexpr Seconds SLACK = 1us;

/// Each animation enters and leaves this list by itself, so nothing in it outlives its owner.
std::vector<Animation*>& living()
{
    thread_local std::vector<Animation*> animations;
    return animations;
}

} // namespace

Animation::Animation()
{
    living().push_back(this);
}

Animation::~Animation()
{
    std::erase(living(), this);
}

// Leaves out the starting delay. A duration of 2 s with 3 repeats 0.5 s apart gives 2 * 4 + 0.5 *
// 3 = 9.5 s.
Seconds Animation::totalDuration() const
{
    if (repeats < 0)
        return Seconds(std::numeric_limits<double>::infinity());
    return repeats == 0 ? duration() : duration() * (repeats + 1) + repeatDelay * repeats;
}

void Animation::play()
{
    _reversed = false;
    resume();
}

void Animation::reverse()
{
    _reversed = true;
    resume();
}

void Animation::resume()
{
    // The tick keeps a playing animation alive. It works on a copy of `self`, because pausing may
    // destroy the lambda along with its capture.
    if (active() && !isPlaying())
        _ticking = FrameClock::current().onFrame(
            _scope, [self = shared_from_this()](Seconds passed) { Ref<Animation>(self)->advance(passed); });
}

void Animation::pause()
{
    _ticking.cancel();
}

void Animation::seek(Seconds time)
{
    _waited = delay;
    render(time, true);
}

void Animation::complete()
{
    // An endless animation has no end to jump to, so it is cut to a single run.
    if (repeats < 0)
        repeats = 0;
    pause();
    _reversed = false;
    _waited = delay;
    render(totalDuration(), false);
}

void Animation::advance(Seconds passed)
{
    if (!_reversed && _waited < delay) {
        _waited += passed;
        if (_waited + SLACK < delay)
            return;
        // Carries the overshoot on: with a delay of 1 s, 0.9 s waited and 0.3 s passed, the
        // animation moves by 0.2 s.
        passed = _waited - delay;
    }
    const Seconds time = _reversed ? _time - passed : _time + passed;
    // Before the callbacks, which may want to play it again.
    if (_reversed ? time <= SLACK : time + SLACK >= totalDuration())
        pause();
    render(time, false);
}

void Animation::render(Seconds time, bool silent)
{
    if (!active())
        return;
    const Seconds total = totalDuration();
    const bool atEnd = time + SLACK >= total && !(_reversed && time <= SLACK);
    const bool atStart = !atEnd && time <= SLACK;
    const bool starts = !std::exchange(_started, true);
    // True only on arrival; a further render at the end doesn't complete it again.
    const bool ends = !std::exchange(_ended, atEnd) && atEnd;
    _time = atEnd ? total : atStart ? 0s : time;

    const auto call = [&](bool due, const Callback& callback) {
        if (due && !silent && active() && callback)
            callback();
    };
    // While this is above 0 a callback may be running, so `onCancel` leaves their release to the
    // outermost `render`.
    ++_rendering;
    call(starts, onStart);
    if (active())
        renderRun(_time, silent);
    call(true, onUpdate);
    // The last word is a copy's, so that it can hand the animation another callback.
    call(ends, ends ? Callback(onComplete) : nullptr);
    if (_reversed && atStart)
        call(true, Callback(onReverseComplete));
    if (--_rendering == 0 && !active())
        release();
}

void Animation::rewind()
{
    render(0s, true);
    // Cleared after the render, which sets `_started` itself.
    _started = _ended = false;
}

void Animation::renderRun(Seconds time, bool silent)
{
    const Seconds length = duration();
    const Seconds period = length + repeatDelay;
    int64_t run = 0;
    if (repeats != 0 && period > 0s) {
        // With runs of 2 s and pauses of 1 s, 7 s is run 2 at 1 s, while 5.5 s is run 1 at 2.5 s,
        // clamped to 2: the pause holds the last picture.
        run = static_cast<int64_t>((time + SLACK) / period);
        if (repeats > 0)
            run = std::min<int64_t>(run, repeats);
        time = _ended ? length : std::clamp<Seconds>(time - period * run, 0s, length);
    }
    if (std::exchange(_run, run) < run && !yoyo)
        wrap(silent);
    if (active())
        draw(yoyo && run % 2 == 1 ? length - time : time, silent);
}

void Animation::onCancel()
{
    // Pausing may drop the last reference, so one is held until the end.
    const auto self = weak_from_this().lock();
    std::erase(living(), this);
    pause();
    if (_rendering == 0)
        release();
}

void Animation::release()
{
    // Empties each field before its old callback is destroyed, as that may lead back here.
    for (Callback* callback : {&onStart, &onUpdate, &onComplete, &onReverseComplete})
        std::exchange(*callback, nullptr);
}

std::vector<Ref<Animation>> Animation::playingOn(const DisplayObject& target)
{
    std::vector<Ref<Animation>> found;
    for (Animation* animation : living())
        if (animation->isPlaying() && animation->moves(target))
            found.push_back(animation->shared_from_this());
    return found;
}

void Animation::killAllOf(const DisplayObject& target, bool completeFirst)
{
    if (completeFirst)
        for (const auto& animation : playingOn(target))
            animation->complete();

    // Gathered first, since cancelling changes the list, and after the completions, whose
    // callbacks may have started more. Paused animations are cancelled too, but not completed.
    std::vector<Ref<Animation>> doomed;
    for (Animation* animation : living())
        if (auto owned = animation->weak_from_this().lock(); owned && owned->moves(target))
            doomed.push_back(std::move(owned));
    for (const auto& animation : doomed)
        animation->cancel();
}

bool Animation::anyPlaysOn(const DisplayObject& target)
{
    return !playingOn(target).empty();
}

size_t Animation::count()
{
    return living().size();
}

} // namespace lunaveil
