/*
 * Runs everything that happens over time on one thread. Each turn asks the pollers, hands over
 * finished background work and then runs due timers; `settle` and `advance` repeat turns on either
 * a real or a virtual clock. Callbacks run on the loop's thread through `guarded`, while workers
 * report back through an atomic flag alone. Registrations are shared with their scope, and
 * cancelled ones are dropped without running. Loops on one thread nest, so they must be destroyed
 * in reverse order of construction.
 */
#include "platform/base/Loop.h"

#include "platform/base/WorkerPool.h"

#include <atomic>
#include <map>
#include <random>

namespace lunaveil {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Noon on 1 January 2026.
constexpr Millis VIRTUAL_EPOCH = 1767268800s;
// Keeps huge delays in range: a hundred years is about 3.2e15 microseconds, which leaves ample
// room in 64 bits when the current time is added.
constexpr Seconds LONGEST_DELAY = 24h * 365 * 100;

thread_local Loop* currentLoop = nullptr;

// Negative times count as zero.
Micros toMicros(Seconds time)
{
    return time > 0s ? std::chrono::round<Micros>(std::min(time, LONGEST_DELAY)) : 0us;
}

uint64_t freshSeed()
{
    std::random_device device;
    return uint64_t{device()} << 32 | device();
}

struct Timer;
// The second half of the key is a serial number, which keeps timers of one moment in order.
using TimerQueue = std::map<std::pair<Micros, uint64_t>, Ref<Timer>>;

struct Timer : Registration {
    TimerQueue* queue = nullptr;
    // Must equal the timer's key in the queue at all times, because cancelling erases by it.
    TimerQueue::key_type key;
    Micros interval{};
    Callback callback;

    void onCancel() override { queue->erase(key); }
};

struct Poller : Registration {
    std::function<Activity()> poll;
};

struct Job : Registration {
    // Shared with the worker apart from the job, so that the worker can still set it after the job
    // was cancelled and dropped.
    Ref<std::atomic<bool>> finished = make<std::atomic<bool>>(false);
    Callback done;
};

} // namespace

struct Loop::State {
    Loop* previous;
    bool isVirtual;
    Random random;
    SteadyClock::time_point start = SteadyClock::now();
    Micros virtualNow{};
    Millis virtualEpoch = VIRTUAL_EPOCH;

    TimerQueue timers;
    uint64_t nextSerial = 0;
    std::vector<Ref<Poller>> pollers;
    std::vector<Ref<Job>> jobs;
    bool outOfPatience = false;
    std::function<void(const std::string&)> errorHandler;
    WorkerPool workers;

    Activity poll(Loop& loop);
    Activity collectJobs(Loop& loop);
    Activity runDueTimers(Loop& loop);
};

Activity Loop::State::poll(Loop& loop)
{
    Activity activity = Activity::idle;
    // Goes by index and holds its own reference, since a poller may add others and so move the
    // vector's contents. Cancelled pollers stay in place until the round is over, which keeps the
    // indices valid.
    for (size_t i = 0; i < pollers.size(); ++i)
        if (const auto poller = pollers[i]; poller->active())
            loop.guarded([&] { activity = std::max(activity, poller->poll()); });
    std::erase_if(pollers, [](const auto& poller) { return !poller->active(); });
    return activity;
}

Activity Loop::State::collectJobs(Loop& loop)
{
    Activity activity = Activity::idle;
    for (size_t i = 0; i < jobs.size();) {
        const auto job = jobs[i];
        // A cancelled job falls through and is removed without its callback, even if its work is
        // still running.
        if (job->active() && !*job->finished) {
            activity = std::max(activity, Activity::waiting);
            // A seeded run replays only if results arrive in the order in which they were asked for.
            if (isVirtual)
                break;
            ++i;
            continue;
        }
        // The job leaves the list before `done` runs, because `done` may start new jobs and change
        // the vector.
        jobs.erase(jobs.begin() + static_cast<ptrdiff_t>(i));
        if (job->active()) {
            job->cancel();
            loop.guarded(job->done);
            activity = Activity::worked;
        }
    }
    return activity;
}

Activity Loop::State::runDueTimers(Loop& loop)
{
    Activity activity = Activity::idle;
    const Micros now = loop.now();
    // Timers set by callbacks in this round get serials from this limit on. One set for the same
    // moment therefore waits for the next turn, and a callback that keeps setting zero delays
    // can't trap the loop here.
    const TimerQueue::key_type limit{now, nextSerial};
    while (!timers.empty() && timers.begin()->first < limit) {
        const auto timer = timers.begin()->second;
        if (timer->interval > 0us) {
            const Micros due = timer->key.first;
            auto node = timers.extract(timers.begin());
            // Beats that were missed are skipped, not made up for. With 100 due, an interval of 30
            // and the time at 170, the next beat is 100 + (70 / 30 + 1) * 30 = 190. The new key
            // goes to the queue and the timer alike, before the callback runs, so that the
            // callback can cancel its own timer.
            node.key() = timer->key = {due + ((now - due) / timer->interval + 1) * timer->interval, nextSerial++};
            timers.insert(std::move(node));
        } else {
            timer->cancel();
        }
        loop.guarded(timer->callback);
        activity = Activity::worked;
    }
    return activity;
}

Loop::Loop(Clock clock, std::optional<uint64_t> seed)
    : _state(new State{std::exchange(currentLoop, this), clock == Clock::virtual_, Random(seed ? *seed : freshSeed())})
{
}

Loop::~Loop()
{
    // Timers point into this queue, so they are cancelled while it exists. The temporary reference
    // keeps each one alive while its own entry is erased.
    while (!_state->timers.empty())
        Ref<Timer>(_state->timers.begin()->second)->cancel();
    _state->pollers.clear();
    _state->jobs.clear();
    currentLoop = _state->previous;
}

Loop& Loop::current()
{
    if (!currentLoop)
        throw std::logic_error("This thread has no loop");
    return *currentLoop;
}

bool Loop::isVirtual() const
{
    return _state->isVirtual;
}

Micros Loop::now() const
{
    return isVirtual() ? _state->virtualNow : duration_cast<Micros>(SteadyClock::now() - _state->start);
}

Millis Loop::wallTime() const
{
    if (isVirtual())
        return _state->virtualEpoch + duration_cast<Millis>(now());
    return duration_cast<Millis>(std::chrono::system_clock::now().time_since_epoch());
}

void Loop::setWallTime(Millis time)
{
    // Moves the epoch, not the clock, so timers are unaffected: setting 100 s at loop time 5 s
    // gives an epoch of 95 s, and at 7 s the wall time is 102 s.
    _state->virtualEpoch = time - duration_cast<Millis>(now());
}

Random& Loop::random()
{
    return _state->random;
}

Handle Loop::schedule(Scope& scope, Seconds delay, Seconds interval, Callback callback)
{
    const auto timer = make<Timer>();
    timer->queue = &_state->timers;
    timer->key = {now() + toMicros(delay), _state->nextSerial++};
    timer->interval = toMicros(interval);
    timer->callback = std::move(callback);
    _state->timers.emplace(timer->key, timer);
    return scope.adopt(timer);
}

Handle Loop::addPoller(Scope& scope, std::function<Activity()> poll)
{
    const auto poller = _state->pollers.emplace_back(make<Poller>());
    poller->poll = std::move(poll);
    return scope.adopt(poller);
}

Handle Loop::background(Scope& scope, Callback work, Callback done)
{
    const auto job = _state->jobs.emplace_back(make<Job>());
    job->done = std::move(done);
    _state->workers.submit([work = std::move(work), finished = job->finished]() mutable {
        // The exchange destroys the work and its captures on the worker before the flag is set, so
        // the loop can't run `done` while they still exist.
        std::exchange(work, {})();
        *finished = true;
    });
    return scope.adopt(job);
}

Activity Loop::turn()
{
    // The braces fix the order of the three calls, and the most urgent result wins.
    const Activity activity = std::max({_state->poll(*this), _state->collectJobs(*this), _state->runDueTimers(*this)});
    if (activity == Activity::idle)
        _state->outOfPatience = false;
    return activity;
}

void Loop::settle(Seconds patience)
{
    std::optional<SteadyClock::time_point> waitingSince;
    for (Activity activity; (activity = turn()) != Activity::idle;) {
        if (activity == Activity::worked) {
            waitingSince.reset();
            continue;
        }
        // Our own workers always finish, so only outside answers can use up the patience.
        if (_state->jobs.empty()) {
            waitingSince = waitingSince.value_or(SteadyClock::now());
            // Once patience has run out, later calls give up at their first waiting turn.
            // Otherwise `advance`, which settles before every jump, could spend the full patience
            // on each timer.
            if (_state->outOfPatience || SteadyClock::now() - *waitingSince > patience) {
                _state->outOfPatience = true;
                return;
            }
        }
        std::this_thread::sleep_for(50us);
    }
}

void Loop::advance(Seconds time)
{
    const Micros end = now() + toMicros(time);
    do {
        if (isVirtual()) {
            settle();
            // Jumps to the next timer or to the end, whichever comes first: advancing 10 s with
            // timers at 3 s and 7 s moves by 3, 4 and 3.
            _state->virtualNow += idleTime(end - now());
        } else if (turn() != Activity::worked) {
            // Sleeps for a millisecond at most, so that pollers are asked regularly even with no
            // timer near.
            std::this_thread::sleep_for(idleTime(std::min<Micros>(end - now(), 1ms)));
        }
    } while (now() < end);

    // The loop above stops on reaching the end, so timers due at that very moment still have to
    // run.
    if (isVirtual())
        settle();
    else
        turn();
}

bool Loop::advanceUntil(const std::function<bool()>& condition, Seconds limit, Seconds step)
{
    const Micros end = now() + toMicros(limit);
    // Runs what is already due before the condition is first tested.
    advance(0s);
    while (!condition()) {
        // The time is compared after the condition, in whole steps: on the virtual clock, a limit
        // of 25 ms with steps of 10 ms gives a last test at 30 ms.
        if (now() >= end)
            return false;
        advance(step);
    }
    return true;
}

Micros Loop::idleTime(Micros limit) const
{
    // A finishing worker sets its flag without waking the loop, so the loop has to look again
    // soon.
    if (!_state->jobs.empty())
        limit = std::min<Micros>(limit, 1ms);
    if (!_state->timers.empty())
        limit = std::min(limit, _state->timers.begin()->first.first - now());
    // An overdue timer makes the difference negative, which means not to wait.
    return std::max(limit, 0us);
}

void Loop::setErrorHandler(std::function<void(const std::string&)> handler)
{
    _state->errorHandler = std::move(handler);
}

void Loop::guarded(const Callback& callback)
{
    if (!_state->errorHandler)
        return callback();
    try {
        callback();
    } catch (const std::exception& error) {
        // The callback may have removed the handler while it ran, so it is checked again before
        // use.
        if (!_state->errorHandler)
            throw;
        _state->errorHandler(error.what());
    }
}

size_t Loop::timerCount() const
{
    return _state->timers.size();
}

} // namespace lunaveil
