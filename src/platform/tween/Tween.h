#pragma once

#include "platform/base/Geometry.h"
#include "platform/display/ObjectArg.h"
#include "platform/tween/Animation.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Pose.h"

#include <span>

namespace lunaveil {

class PropertyAnimation;

enum class TweenProperty { x, y, scaleX, scaleY, rotation, alpha, width, height, skewX, skewY };

/// Moves properties of a display object, or a plain number, over time. It plays from the next frame on:
///
///     Tween::to(_scope, card, 0.3s).position(slot).alpha(1).ease(ease::backOut).then([this] { onLanded(); });
///
/// A tween ends with its scope, and when its target is disposed or destroyed. As it starts, after its delay,
/// it reads the values to start from and takes its properties away from other tweens of the same target;
/// one that is left with none ends without calling back.
class Tween : public AnimationHandle<Tween> {
public:
    Tween() = default;

    /// From where the target stands to the values given. A null target gives an empty handle.
    static Tween to(Scope& scope, ObjectArg target, Seconds duration);
    /// From the values given, which show at once, to where the target stands.
    static Tween from(Scope& scope, ObjectArg target, Seconds duration);
    /// Hands `show` the number at every step.
    static Tween value(Scope& scope, double from, double to, Seconds duration, std::function<void(double)> show);
    /// Like `Scope::after`, but on the frame clock, and so in step with other tweens.
    static Tween delayedCall(Scope& scope, Seconds delay, Callback callback);

    /// Stops every tween of the object, and every timeline with a step on it.
    static void killTweensOf(ObjectArg target, bool completeFirst = false);
    static bool isTweening(ObjectArg target);

    Tween& x(float value) { return move(TweenProperty::x, value); }
    Tween& y(float value) { return move(TweenProperty::y, value); }
    Tween& position(Point point) { return x(point.x).y(point.y); }
    Tween& scaleX(float value) { return move(TweenProperty::scaleX, value); }
    Tween& scaleY(float value) { return move(TweenProperty::scaleY, value); }
    Tween& scale(float value) { return scaleX(value).scaleY(value); }
    Tween& rotation(float radians) { return move(TweenProperty::rotation, radians); }
    Tween& alpha(float value) { return move(TweenProperty::alpha, value); }
    Tween& width(float value) { return move(TweenProperty::width, value); }
    Tween& height(float value) { return move(TweenProperty::height, value); }
    Tween& skewX(float radians) { return move(TweenProperty::skewX, radians); }
    Tween& skewY(float radians) { return move(TweenProperty::skewY, radians); }
    Tween& pose(const Pose& pose);

    /// Relative to where the target stands.
    Tween& xBy(float distance) { return move(TweenProperty::x, distance, true); }
    Tween& yBy(float distance) { return move(TweenProperty::y, distance, true); }
    Tween& moveBy(Point distance) { return xBy(distance.x).yBy(distance.y); }

    /// Along a smooth curve from where the target stands through the points; the last is the destination.
    Tween& through(std::span<const Point> points);

    Tween& ease(Ease ease);
    Tween& linear() { return ease(ease::linear); }

private:
    friend class TweenTimeline;

    explicit Tween(Ref<PropertyAnimation> animation);
    Tween& move(TweenProperty property, float value, bool relative = false);
    template <class F>
    Tween& edit(F change);
};

} // namespace lunaveil
