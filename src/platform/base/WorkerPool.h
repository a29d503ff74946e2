#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace lunaveil {

/// The few threads behind `Loop::background`, started as work arrives.
/// Destroying the pool finishes the jobs under way and drops the rest.
class WorkerPool {
public:
    void submit(std::function<void()> job);

private:
    void work(std::stop_token stop);

    std::mutex _mutex;
    std::condition_variable_any _wake;
    std::deque<std::function<void()>> _jobs;
    size_t _idle = 0;
    std::vector<std::jthread> _threads;
};

} // namespace lunaveil
