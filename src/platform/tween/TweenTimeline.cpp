/*
 * Plays a list of steps under one playhead. The handle appends animations that were created but
 * not played, and StepsAnimation renders them at their own times. Starting times are not fixed on
 * appending: duration() works them out and stores them, and draw() and rewindAfter() rely on what
 * it stored last.
 */
#include "platform/tween/TweenTimeline.h"

#include "platform/tween/PropertyAnimation.h"

namespace lunaveil {

namespace {

class StepsAnimation final : public Animation {
public:
    std::optional<Seconds> nextStart;

    // Taking `nextStart` clears it, so at() holds for a single step.
    void append(Ref<Animation> animation) { _steps.push_back({std::move(animation), std::exchange(nextStart, {})}); }

    Seconds duration() const override
    {
        Seconds end{};
        for (const Step& step : _steps) {
            // A step's delay and repeats are set after it was appended, so its place is worked out here.
            step.start = step.fixedStart.value_or(end) + step.animation->delay;
            end = std::max(end, step.start + step.animation->totalDuration());
        }
        return end;
    }

    bool moves(const DisplayObject& target) const override
    {
        return std::ranges::any_of(_steps, [&](const Step& step) { return step.animation->moves(target); });
    }

private:
    struct Step {
        Ref<Animation> animation;
        std::optional<Seconds> fixedStart;
        mutable Seconds start{};
        std::optional<Seconds> shown;
    };

    void draw(Seconds time, bool silent) override
    {
        rewindAfter(time);
        // By index, since a step's callback may append another.
        for (size_t i = 0; i < _steps.size() && active(); ++i) {
            Step& step = _steps[i];
            // Capped at its length, a finished step yields the same time again and is not rendered
            // twice. A step of no length still renders once, as `shown` is empty at first.
            const Seconds own = std::min(time - step.start, step.animation->totalDuration());
            // `shown` is written before render(), whose callbacks may append and so move the steps
            // in memory; `step` must not be used afterwards.
            if (own >= 0s && std::exchange(step.shown, own) != own)
                step.animation->render(own, silent);
        }
    }

    void wrap(bool silent) override
    {
        // Finishes the steps that the last frame did not reach, before the next run begins.
        draw(duration(), silent);
        // A step that starts at 0s is rewound as well, which 0s would not do, since the comparison
        // is strict.
        rewindAfter(-1s);
    }

    /// Last step first, so that each property ends at the value that its first step started from.
    void rewindAfter(Seconds time)
    {
        for (auto step = _steps.rbegin(); step != _steps.rend(); ++step)
            if (step->start > time && std::exchange(step->shown, {}))
                step->animation->rewind();
    }

    void release() override
    {
        // The list is emptied first, so code that runs during a cancel finds no steps.
        for (const Step& step : std::exchange(_steps, {}))
            step.animation->cancel();
        Animation::release();
    }

    std::vector<Step> _steps;
};

} // namespace

TweenTimeline::TweenTimeline(Scope& scope) : AnimationHandle(make<StepsAnimation>())
{
    scope.adopt(_animation);
    play();
}

Tween TweenTimeline::to(ObjectArg target, Seconds duration)
{
    return append(PropertyAnimation::create(target.get(), duration));
}

Tween TweenTimeline::from(ObjectArg target, Seconds duration)
{
    return append(PropertyAnimation::create(target.get(), duration, PropertyAnimation::Direction::from));
}

TweenTimeline& TweenTimeline::call(Callback callback)
{
    // A null target still makes a step here, unlike in Tween::to(); its completion is the call.
    to(nullptr, 0s).then(std::move(callback));
    return *this;
}

TweenTimeline& TweenTimeline::wait(Seconds time)
{
    to(nullptr, time);
    return *this;
}

TweenTimeline& TweenTimeline::at(Seconds time)
{
    if (*this)
        static_cast<StepsAnimation&>(*_animation).nextStart = time;
    return *this;
}

Tween TweenTimeline::append(Ref<PropertyAnimation> step)
{
    if (!*this)
        return {};
    static_cast<StepsAnimation&>(*_animation).append(step);
    return Tween(std::move(step));
}

} // namespace lunaveil
