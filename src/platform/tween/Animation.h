#pragma once

#include "platform/base/Scope.h"

namespace lunaveil {

class DisplayObject;

/// The playhead that tweens and timelines share: delay, repeats, pausing, seeking and playing backwards.
/// Views reach it only through the handles `Tween` and `TweenTimeline`.
///
/// The frame clock owns an animation while it plays. One that has paused or ended lives on only in its
/// handles, through which it can be played again until it is cancelled.
class Animation : public Registration, public std::enable_shared_from_this<Animation> {
public:
    Seconds delay{};
    /// Runs after the first; negative for no end.
    int repeats = 0;
    Seconds repeatDelay{};
    /// Every second run goes backwards.
    bool yoyo = false;

    Callback onStart;
    Callback onUpdate;
    Callback onComplete;
    Callback onReverseComplete;

    /// The length of one run.
    virtual Seconds duration() const = 0;
    virtual bool moves(const DisplayObject& target) const = 0;
    /// All runs and the pauses between them, without the delay.
    Seconds totalDuration() const;
    Seconds time() const { return _time; }
    bool isPlaying() const { return _ticking.active(); }

    void play();
    void reverse();
    void resume();
    void pause();
    /// Shows the moment `time` after the delay, without callbacks.
    void seek(Seconds time);
    /// Jumps to the end and calls back as if it had played there.
    void complete();

    /// Moves the playhead and shows the result; a timeline drives its steps through this.
    void render(Seconds time, bool silent);
    /// Shows the start, and will call back anew when it is played again.
    void rewind();

    /// Cancels all that moves the object, whole timelines included, optionally completing it first.
    static void killAllOf(const DisplayObject& target, bool completeFirst);
    static bool anyPlaysOn(const DisplayObject& target);
    /// The animations on this thread that are not cancelled yet, for leak checks.
    static size_t count();

    ~Animation() override;

protected:
    Animation();

    /// Shows a moment within one run.
    virtual void draw(Seconds time, bool silent) = 0;
    /// Between two runs of a repeating animation.
    virtual void wrap(bool /*silent*/) {}
    /// Lets go of all that was captured; never runs while one of the callbacks does.
    virtual void release();

    /// Those that play by themselves rather than as a step of a timeline, oldest first.
    static std::vector<Ref<Animation>> playingOn(const DisplayObject& target);

private:
    void onCancel() final;
    void advance(Seconds passed);
    void renderRun(Seconds time, bool silent);

    Scope _scope;
    Handle _ticking;
    Seconds _waited{};
    Seconds _time{};
    int64_t _run = 0;
    int _rendering = 0;
    bool _started = false;
    bool _ended = false;
    bool _reversed = false;
};

/// What the handles `Tween` and `TweenTimeline` have in common. A handle is a cheap value: dropping it stops
/// nothing, and an empty one ignores every command.
template <class Self>
class AnimationHandle {
public:
    AnimationHandle() = default;
    explicit AnimationHandle(Ref<Animation> animation) : _animation(std::move(animation)) {}

    Self& delay(Seconds time) { return set(&Animation::delay, time); }
    /// Plays `times` more runs, with `pause` between two of them.
    Self& repeat(int times, Seconds pause = {})
    {
        set(&Animation::repeatDelay, pause);
        return set(&Animation::repeats, times);
    }
    Self& forever(Seconds pause = {}) { return repeat(-1, pause); }
    /// Plays every second run backwards.
    Self& yoyo() { return set(&Animation::yoyo, true); }
    Self& onStart(Callback callback) { return set(&Animation::onStart, std::move(callback)); }
    Self& onUpdate(Callback callback) { return set(&Animation::onUpdate, std::move(callback)); }
    /// Calls back at the end.
    Self& then(Callback callback) { return set(&Animation::onComplete, std::move(callback)); }
    /// Calls back when playing backwards has reached the start.
    Self& onReverseComplete(Callback callback) { return set(&Animation::onReverseComplete, std::move(callback)); }

    Self& pause() { return command(&Animation::pause); }
    /// Goes on in the direction that it had.
    Self& resume() { return command(&Animation::resume); }
    Self& play() { return command(&Animation::play); }
    Self& reverse() { return command(&Animation::reverse); }
    Self& restart() { return seek(0s).play(); }
    Self& seek(Seconds time) { return command(&Animation::seek, time); }
    /// Jumps to the end and calls back.
    Self& complete() { return command(&Animation::complete); }
    /// Stops for good where it stands, without calling back.
    void kill() { command(&Animation::cancel); }

    /// True from its making until it is killed or its scope ends.
    explicit operator bool() const { return _animation && _animation->active(); }
    /// True also during the delay.
    bool isPlaying() const { return _animation && _animation->isPlaying(); }
    Seconds time() const { return _animation ? _animation->time() : 0s; }
    Seconds totalDuration() const { return _animation ? _animation->totalDuration() : 0s; }

protected:
    Self& self() { return static_cast<Self&>(*this); }

    template <class Member, class T>
    Self& set(Member member, T value)
    {
        if (*this)
            (*_animation).*member = std::move(value);
        return self();
    }

    /// Holds on to the animation, since a callback may destroy the handle.
    template <class Method, class... Args>
    Self& command(Method method, Args... args)
    {
        Self& handle = self();
        if (const Ref<Animation> animation = _animation; animation && animation->active())
            ((*animation).*method)(args...);
        return handle;
    }

    Ref<Animation> _animation;
};

} // namespace lunaveil
