#pragma once

#include "platform/base/Random.h"
#include "platform/base/Scope.h"

#include <optional>
#include <string>

namespace lunaveil {

/// What a poller found; in rising order of urgency.
enum class Activity {
    idle,
    /// Nothing happened yet, but an answer is due.
    waiting,
    worked,
};

/// The one owner of time and chance on its thread: clocks, timers, pollers and the random generator.
/// Constructing a loop makes it the thread's current one until it is destroyed.
class Loop {
public:
    enum class Clock { real, virtual_ };

    /// Without a seed the generator takes a fresh one.
    explicit Loop(Clock clock = Clock::real, std::optional<uint64_t> seed = {});
    ~Loop();
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    static Loop& current();

    bool isVirtual() const;
    /// Steady time since the loop was made.
    Micros now() const;
    /// Time since 1970, UTC. The virtual clock starts at a fixed date.
    Millis wallTime() const;
    /// Virtual clock only.
    void setWallTime(Millis time);
    Random& random();

    /// Timers that are due at the same time run in the order in which they were set.
    /// An `interval` of zero makes a one-shot. `Scope::after` and `Scope::every` are the usual way here.
    Handle schedule(Scope& scope, Seconds delay, Seconds interval, Callback callback);
    /// Adds a source of outside events, such as sockets; `poll` must not block.
    Handle addPoller(Scope& scope, std::function<Activity()> poll);
    /// Runs `work` on a worker thread and then `done` on the loop, unless the scope has ended.
    /// `work` may touch only what it captures by value, and must not throw.
    Handle background(Scope& scope, Callback work, Callback done);

    /// One turn: polls once, then runs the timers that are due.
    Activity turn();
    /// Takes turns until nothing works or waits. Answers that stay away for `patience` of real time
    /// are not waited for again until the loop has been idle.
    void settle(Seconds patience = 5s);
    /// Lets `time` pass, running each timer at its moment. The virtual clock jumps from timer to timer
    /// and settles in between; the real one sleeps.
    void advance(Seconds time);
    /// Advances until `condition` holds; false if it still doesn't after `limit`.
    bool advanceUntil(const std::function<bool()>& condition, Seconds limit, Seconds step = 10ms);
    /// How long a host may block before the next turn, as far as timers and background work go.
    Micros idleTime(Micros limit) const;

    /// Hears of exceptions that escape from callbacks. Without a handler they leave the loop.
    void setErrorHandler(std::function<void(const std::string& message)> handler);
    /// Runs `callback` under the error handler, for hosts that call into the game themselves.
    void guarded(const Callback& callback);

    size_t timerCount() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace lunaveil
