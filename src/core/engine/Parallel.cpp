/*
 * Runs numbered work items over a pool of threads that pull the next item from a shared atomic
 * counter, so faster workers take more items. The calling thread works as worker 0. Progress
 * reports and the first caught exception share one mutex, and the exception is rethrown after
 * every thread has joined.
 */
#include "core/engine/Parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace vendral::engine {

unsigned threadCount(unsigned requested, std::size_t items)
{
    std::size_t threads = requested != 0 ? requested : std::max(1u, std::thread::hardware_concurrency());
    // With 3 items and 8 cores this gives 3 threads; with 0 items it still gives 1.
    threads = std::min(threads, std::max<std::size_t>(items, 1));
    return static_cast<unsigned>(threads);
}

void forEachInParallel(std::size_t itemCount, unsigned threads, const std::function<void(double)>& progress,
                       const std::function<void(unsigned worker, std::size_t item)>& work)
{
    std::atomic<std::size_t> nextItem{0};
    std::atomic<std::size_t> doneItems{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex reportMutex;
    std::size_t reported = 0; // under reportMutex: reports never go backwards
    // About two hundred reports over the run are enough for a progress bar.
    const std::size_t reportEvery = std::max<std::size_t>(1, itemCount / 200);

    const auto run = [&](unsigned worker) {
        try {
            // Once any worker has failed, the others stop claiming items after their current one.
            for (std::size_t item = nextItem++; item < itemCount && !failed; item = nextItem++) {
                work(worker, item);
                const std::size_t done = ++doneItems;
                if (progress && (done % reportEvery == 0 || done == itemCount)) {
                    const std::lock_guard lock(reportMutex);
                    // Counts can reach the lock out of order, and skipping a smaller count keeps
                    // the reports rising.
                    if (done > reported) {
                        reported = done;
                        progress(static_cast<double>(done) / static_cast<double>(itemCount));
                    }
                }
            }
        } catch (...) {
            const std::lock_guard lock(reportMutex);
            if (!failed.exchange(true))
                failure = std::current_exception();
        }
    };
    {
        // Leaving this block joins every jthread, so failure is read only after all workers have
        // stopped.
        std::vector<std::jthread> pool;
        for (unsigned worker = 1; worker < threads; ++worker)
            pool.emplace_back(run, worker);
        run(0);
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace vendral::engine
