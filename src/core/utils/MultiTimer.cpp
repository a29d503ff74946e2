#include "core/utils/MultiTimer.h"

#include "platform/base/Loop.h"

#include <algorithm>

namespace lunaveil {

namespace {

Millis wholeMillis(Seconds time)
{
    // Rounding first keeps 0.29 s from becoming 289 ms.
    return std::chrono::duration_cast<Millis>(std::chrono::round<Micros>(time));
}

} // namespace

uint32_t MultiTimer::add(Callback closure, Seconds initialDelay, std::optional<Seconds> delay)
{
    const Micros now = _pausedAt.value_or(Loop::current().now());
    if (!running())
        _startTime = now;

    const auto entry = make<Entry>(std::move(closure), now + wholeMillis(initialDelay));
    if (delay)
        entry->delay = wholeMillis(*delay);
    _callbacks.emplace(_nextId, entry);
    wakeFor(entry->nextRun);
    return _nextId++;
}

void MultiTimer::clearInterval(uint32_t id)
{
    _callbacks.erase(id);
    if (!running()) {
        _timer.cancel();
        _wakeTime.reset();
    }
}

void MultiTimer::pause()
{
    if (paused())
        return;
    _pausedAt = Loop::current().now();
    _timer.cancel();
    _wakeTime.reset();
}

void MultiTimer::resume()
{
    if (!paused())
        return;
    const Micros pause = Loop::current().now() - *std::exchange(_pausedAt, std::nullopt);
    _startTime += pause;
    for (const auto& [id, entry] : _callbacks) {
        entry->nextRun += pause;
        wakeFor(entry->nextRun);
    }
}

void MultiTimer::dispose()
{
    _scope.clear();
    _callbacks.clear();
    _wakeTime.reset();
    _nextId = 0;
}

void MultiTimer::wakeFor(Micros due)
{
    if (paused())
        return;
    const Micros now = Loop::current().now();
    const Micros earliest = std::max(due, now + 1us);
    const Micros tick = _startTime + (earliest - _startTime + _resolution - 1us) / _resolution * _resolution;
    if (_wakeTime && *_wakeTime <= tick)
        return;
    _wakeTime = tick;
    _timer.cancel();
    _timer = _scope.after(tick - now, [this] { onTick(); });
}

void MultiTimer::onTick()
{
    const Micros now = Loop::current().now();
    const WeakRef<void> alive = _scope.lifeline();
    _wakeTime.reset();

    // Entries that the callbacks add wait for a later tick.
    const uint32_t firstNewId = _nextId;
    for (auto next = _callbacks.begin(); next != _callbacks.end() && next->first < firstNewId;) {
        const auto [id, entry] = *next;
        if (entry->nextRun <= now) {
            Loop::current().guarded(entry->closure);
            if (alive.expired())
                return;
            if (entry->delay)
                entry->nextRun += *entry->delay;
            else
                clearTimeout(id);
        }
        next = _callbacks.upper_bound(id);
    }
    for (const auto& [id, entry] : _callbacks)
        wakeFor(entry->nextRun);
}

} // namespace lunaveil
