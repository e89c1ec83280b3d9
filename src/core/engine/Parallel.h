#pragma once

#include <cstddef>
#include <functional>

namespace vendral::engine {

// The number of threads to use: `requested`, or every core for 0; never more than `items`, at least 1.
unsigned threadCount(unsigned requested, std::size_t items);

// Runs work(worker, item) for every item in 0..itemCount-1 on `threads` threads (worker = 0..threads-1,
// so each worker can keep its own scratch space), handing out items in ascending order as workers
// become free. Reports progress (share of items done) now and then, one call at a time. An exception
// thrown by work stops the run and is rethrown here.
void forEachInParallel(std::size_t itemCount, unsigned threads, const std::function<void(double)>& progress,
                       const std::function<void(unsigned worker, std::size_t item)>& work);

} // namespace vendral::engine
