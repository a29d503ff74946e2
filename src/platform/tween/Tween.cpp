/*
 * Builds the handles through which views start and shape tweens. The factories create a
 * PropertyAnimation, let the scope adopt it and play it at once; the chained setters then reach it
 * through edit(), in time because drawing waits for the next frame. On an empty or cancelled
 * handle the setters do nothing.
 */
#include "platform/tween/Tween.h"

#include "platform/display/DisplayObject.h"
#include "platform/tween/PropertyAnimation.h"

namespace lunaveil {

namespace {

using Direction = PropertyAnimation::Direction;

Ref<PropertyAnimation> start(Scope& scope, DisplayObject* target, Seconds duration, Direction direction = Direction::to)
{
    auto animation = PropertyAnimation::create(target, duration, direction);
    // create() has already given the animation to the target's scope, if there is a target, so
    // whichever scope ends first cancels it.
    scope.adopt(animation);
    animation->play();
    return animation;
}

} // namespace

void Pose::applyTo(DisplayObject& target) const
{
    // Properties without a value are written back with what they hold, so their setters run too.
    target.setX(x.value_or(target.x()));
    target.setY(y.value_or(target.y()));
    target.setScaleX(scaleX.value_or(target.scaleX()));
    target.setScaleY(scaleY.value_or(target.scaleY()));
    target.setRotation(rotation.value_or(target.rotation()));
    target.setAlpha(alpha.value_or(target.alpha()));
}

Tween::Tween(Ref<PropertyAnimation> animation) : AnimationHandle(std::move(animation)) {}

Tween Tween::to(Scope& scope, ObjectArg target, Seconds duration)
{
    return target ? Tween(start(scope, target.get(), duration)) : Tween();
}

Tween Tween::from(Scope& scope, ObjectArg target, Seconds duration)
{
    return target ? Tween(start(scope, target.get(), duration, Direction::from)) : Tween();
}

Tween Tween::value(Scope& scope, double from, double to, Seconds duration, std::function<void(double)> show)
{
    auto animation = start(scope, nullptr, duration);
    // Without a target there are no tracks; the eased ratio alone drives `show`. From 10 to 20, a
    // ratio of 0.25 shows 12.5.
    animation->onRatio = [=, show = std::move(show)](double ratio) { show(std::lerp(from, to, ratio)); };
    return Tween(std::move(animation));
}

Tween Tween::delayedCall(Scope& scope, Seconds delay, Callback callback)
{
    // The wait is the length of the run rather than the animation's `delay`, so the callback is
    // simply its completion.
    return Tween(start(scope, nullptr, delay)).then(std::move(callback));
}

void Tween::killTweensOf(ObjectArg target, bool completeFirst)
{
    if (target)
        Animation::killAllOf(*target, completeFirst);
}

bool Tween::isTweening(ObjectArg target)
{
    return target && Animation::anyPlaysOn(*target);
}

// Runs `change` before returning, which lets callers capture by reference. The cast holds because
// the constructor takes nothing but a PropertyAnimation.
template <class F>
Tween& Tween::edit(F change)
{
    if (*this)
        change(static_cast<PropertyAnimation&>(*_animation));
    return *this;
}

Tween& Tween::move(TweenProperty property, float value, bool relative)
{
    return edit([=](PropertyAnimation& animation) { animation.move(property, value, relative); });
}

Tween& Tween::pose(const Pose& pose)
{
    using enum TweenProperty;
    for (const auto& [property, value] : {std::pair{x, pose.x},
                                          {y, pose.y},
                                          {scaleX, pose.scaleX},
                                          {scaleY, pose.scaleY},
                                          {rotation, pose.rotation},
                                          {alpha, pose.alpha}})
        if (value)
            move(property, *value);
    return *this;
}

Tween& Tween::through(std::span<const Point> points)
{
    // The lambda copies the span, not the points; follow() gets its own vector, so the caller's
    // points need to last only for this call.
    return edit([=](PropertyAnimation& animation) { animation.follow({points.begin(), points.end()}); });
}

Tween& Tween::ease(Ease ease)
{
    return edit([&](PropertyAnimation& animation) { animation.ease = std::move(ease); });
}

} // namespace lunaveil
