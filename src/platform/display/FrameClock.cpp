/*
 * Runs a repeating timer whose tick measures the time passed and hands it to the animators, then
 * to the finishers. Cancelled subscriptions stay in their list until the end of a `notify`, so
 * listeners may subscribe and cancel while it runs.
 */
#include "platform/display/FrameClock.h"

#include "platform/base/Loop.h"

namespace lunaveil {

namespace {

thread_local FrameClock* currentClock = nullptr;

} // namespace

struct FrameClock::Subscription : Registration {
    explicit Subscription(Listener listener) : listener(std::move(listener)) {}

    Listener listener;
};

// The clock it replaces comes back in the destructor, so nested clocks must be destroyed in
// reverse order.
FrameClock::FrameClock(double frameRate) : _previous(std::exchange(currentClock, this)), _frameRate(frameRate)
{
    start();
}

FrameClock::~FrameClock()
{
    currentClock = _previous;
}

FrameClock& FrameClock::current()
{
    if (!currentClock)
        throw std::logic_error("this thread has no frame clock");
    return *currentClock;
}

Handle FrameClock::onFrame(Scope& scope, Listener listener)
{
    return subscribe(_animators, scope, std::move(listener));
}

Handle FrameClock::afterFrame(Scope& scope, Listener listener)
{
    return subscribe(_finishers, scope, std::move(listener));
}

void FrameClock::setFrameRate(double frameRate)
{
    // The timer's period is fixed when it starts, so a new rate needs a restart. A stopped clock
    // just remembers the rate.
    if (std::exchange(_frameRate, frameRate) != frameRate && isRunning()) {
        stop();
        start();
    }
}

void FrameClock::stop()
{
    _timer.cancel();
}

void FrameClock::start()
{
    if (isRunning())
        return;
    // Without this, the first tick after a stop would count the whole pause as elapsed.
    _lastTick = Loop::current().now();
    _timer = _scope.every(Seconds(1 / _frameRate), [this] { tick(); });
}

size_t FrameClock::listenerCount() const
{
    return std::ranges::count_if(_animators, &Subscription::active);
}

Handle FrameClock::subscribe(Subscriptions& list, Scope& scope, Listener listener)
{
    return scope.adopt(list.emplace_back(make<Subscription>(std::move(listener))));
}

void FrameClock::notify(Subscriptions& list, Seconds elapsed)
{
    // The count is taken beforehand, so listeners added meanwhile wait for the next round.
    // Indexing survives the list's reallocation, and the reference is to the subscription, not to
    // its slot.
    for (size_t i = 0, count = list.size(); i < count; ++i)
        if (Subscription& subscription = *list[i]; subscription.active())
            Loop::current().guarded([&] { subscription.listener(elapsed); });

    // A listener's captures may own objects whose destructors subscribe, so they go while the list is whole.
    for (size_t i = 0; i < list.size(); ++i)
        if (!list[i]->active())
            list[i]->listener = nullptr;
    // Tests the listener, not `active`: one cancelled during the clearing above may still hold its
    // captures, and stays until the next round.
    std::erase_if(list, [](const Ref<Subscription>& subscription) { return !subscription->listener; });
}

void FrameClock::tick()
{
    const Micros now = Loop::current().now();
    const Seconds elapsed = now - std::exchange(_lastTick, now);
    // Advanced first, so that listeners that read `time` see this frame included.
    _time += elapsed;
    notify(_animators, elapsed);
    notify(_finishers, elapsed);
}

} // namespace lunaveil
