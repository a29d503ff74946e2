#pragma once

#include "platform/base/Scope.h"

namespace lunaveil {

/// The beat of everything that moves: a timer on the loop that runs tweens and clips, then has the frame painted.
/// Constructing a clock starts it and makes it the thread's current one. A window owns one; a test without a
/// window makes its own, after the loop.
class FrameClock {
public:
    using Listener = std::function<void(Seconds elapsed)>;

    explicit FrameClock(double frameRate = 45);
    ~FrameClock();
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    static FrameClock& current();

    /// Calls back once a frame, in the order of registration, with the time since the frame before.
    /// A listener added during a frame first hears the next one.
    Handle onFrame(Scope& scope, Listener listener);
    /// Calls back when all `onFrame` listeners have run.
    Handle afterFrame(Scope& scope, Listener listener);

    double frameRate() const { return _frameRate; }
    void setFrameRate(double frameRate);
    /// No time passes for the listeners while the clock is stopped.
    void stop();
    void start();
    bool isRunning() const { return _timer.active(); }

    /// The sum of all frames so far.
    Seconds time() const { return _time; }
    /// The `onFrame` listeners, for leak checks.
    size_t listenerCount() const;

private:
    struct Subscription;
    using Subscriptions = std::vector<Ref<Subscription>>;

    static Handle subscribe(Subscriptions& list, Scope& scope, Listener listener);
    static void notify(Subscriptions& list, Seconds elapsed);
    void tick();

    FrameClock* _previous;
    Subscriptions _animators;
    Subscriptions _finishers;
    double _frameRate;
    Seconds _time{};
    Micros _lastTick{};
    Scope _scope;
    Handle _timer;
};

} // namespace lunaveil
