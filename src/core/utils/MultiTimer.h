#pragma once

#include "platform/base/Scope.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>

namespace lunaveil {

/// Runs any number of timeouts and intervals on one timer of a fixed resolution: each fires on the first tick
/// at or after its due time, and at most once a tick. Ticks on which nothing is due are slept through.
///
/// Delays are cut to whole milliseconds. A callback may set and clear entries, and may destroy the timer.
class MultiTimer {
public:
    explicit MultiTimer(Millis resolution) : _resolution(std::max(resolution, 1ms)) {}

    /// Each returns an id, counted from 1 and never used again. `params` are passed on to `closure`.
    uint32_t setTimeout(auto closure, Seconds delay, auto... params)
    {
        return add(std::bind_front(std::move(closure), std::move(params)...), delay, std::nullopt);
    }

    uint32_t setInterval(auto closure, Seconds delay, auto... params)
    {
        return setDelayedInterval(std::move(closure), delay, delay, std::move(params)...);
    }

    uint32_t setDelayedInterval(auto closure, Seconds initialDelay, Seconds delay, auto... params)
    {
        return add(std::bind_front(std::move(closure), std::move(params)...), initialDelay, delay);
    }

    void clearInterval(uint32_t id);
    void clearTimeout(uint32_t id) { clearInterval(id); }
    void dispose();

    /// True while there is an entry.
    bool running() const { return !_callbacks.empty(); }

    /// Nothing runs while paused. On resuming, each entry is due as much later as the pause lasted, and one set
    /// meanwhile counts its delay from then.
    void pause();
    void resume();
    bool paused() const { return _pausedAt.has_value(); }

private:
    struct Entry {
        Callback closure;
        Micros nextRun;
        /// None for a timeout.
        std::optional<Millis> delay;
    };

    uint32_t add(Callback closure, Seconds initialDelay, std::optional<Seconds> delay);
    void wakeFor(Micros due);
    void onTick();

    Millis _resolution;
    std::map<uint32_t, Ref<Entry>> _callbacks;
    uint32_t _nextId = 1;
    /// The ticks lie whole periods after this.
    Micros _startTime{};
    std::optional<Micros> _wakeTime;
    std::optional<Micros> _pausedAt;
    Handle _timer;
    Scope _scope;
};

} // namespace lunaveil
