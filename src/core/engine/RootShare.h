#pragma once

#include <cstddef>

namespace vendral::engine {

// The roots one process searches when several processes share a run (MPI ranks): the roots, in
// Hilbert order, are cut into blocks (the size is the search's own), dealt round so that block b goes
// to process b % processes; every process thus gets near and far roots alike. The results
// of the processes' shares are summed: a process leaves the roots it does not search at their start.
struct RootShare {
    unsigned process = 0;
    unsigned processes = 1;

    bool takes(std::size_t block) const { return block % processes == process; }
};

} // namespace vendral::engine
