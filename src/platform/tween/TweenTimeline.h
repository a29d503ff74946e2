#pragma once

#include "platform/tween/Tween.h"

namespace lunaveil {

/// Plays tweens one after another, and can be delayed, repeated, paused and reversed as a whole:
///
///     TweenTimeline hop(_scope);
///     hop.to(chest, 0.2s).yBy(-10);
///     hop.to(chest, 0.2s).y(restY);
///     hop.forever(1s);
///
/// A step's own delay is a gap before it. The steps belong to the timeline: don't play or pause them.
class TweenTimeline : public AnimationHandle<TweenTimeline> {
public:
    TweenTimeline() = default;
    explicit TweenTimeline(Scope& scope);

    Tween to(ObjectArg target, Seconds duration);
    Tween from(ObjectArg target, Seconds duration);
    TweenTimeline& call(Callback callback);
    TweenTimeline& wait(Seconds time);
    /// The next step starts at this time, rather than when all earlier steps have ended.
    TweenTimeline& at(Seconds time);

private:
    Tween append(Ref<PropertyAnimation> step);
};

} // namespace lunaveil
