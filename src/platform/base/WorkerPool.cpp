/*
 * Starts jobs in order of arrival on up to four threads, which sleep on a shared condition until
 * work or a stop request comes.
 */
#include "platform/base/WorkerPool.h"

namespace lunaveil {
namespace {

constexpr size_t MAX_THREADS = 4;

} // namespace

void WorkerPool::submit(std::function<void()> job)
{
    const std::lock_guard lock(_mutex);
    _jobs.push_back(std::move(job));
    // A thread that was notified but has not yet woken still counts as idle, so queued jobs are
    // weighed against sleepers instead of testing for any sleeper.
    if (_jobs.size() > _idle && _threads.size() < MAX_THREADS)
        _threads.emplace_back([this](std::stop_token stop) { work(stop); });
    _wake.notify_one();
}

void WorkerPool::work(std::stop_token stop)
{
    while (true) {
        std::unique_lock lock(_mutex);
        ++_idle;
        _wake.wait(lock, stop, [this] { return !_jobs.empty(); });
        --_idle;
        if (stop.stop_requested())
            return;

        const auto job = std::move(_jobs.front());
        _jobs.pop_front();
        lock.unlock();
        job();
    }
}

} // namespace lunaveil
