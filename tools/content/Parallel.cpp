/*
 * Hands out indices from one shared counter to the caller and to threads borrowed for idle cores.
 * The caller always works too, so nested calls advance even when no core is free.
 */
#include "content/Parallel.h"

#include <atomic>
#include <semaphore>
#include <thread>
#include <vector>

namespace lunaveil::content {

void inParallel(size_t count, const std::function<void(size_t)>& work)
{
    static std::counting_semaphore<> idleCores(std::thread::hardware_concurrency());

    std::atomic<size_t> next = 0;
    std::vector<std::exception_ptr> failures(count);
    const auto takeOne = [&] {
        const size_t index = next++;
        if (index >= count)
            return false;
        try {
            work(index);
        } catch (...) {
            failures[index] = std::current_exception();
            // Ends the handing out; indices already begun still finish.
            next = count;
        }
        return true;
    };

    std::vector<std::jthread> workers;
    do {
        // Cores that other loops have given back meanwhile join in.
        while (next + 1 < count && workers.size() + 1 < count && idleCores.try_acquire()) {
            workers.emplace_back([&] {
                while (takeOne()) {
                }
                idleCores.release();
            });
        }
    } while (takeOne());
    // Joins the threads, so that failures is complete before it is read.
    workers.clear();

    for (const auto& failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
}

} // namespace lunaveil::content
