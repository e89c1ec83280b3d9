#pragma once

// The processes of one run: a single process, or the ranks of an MPI job started by mpirun or srun.
// Every collective below is a no-op for a single process, so the pipeline reads the same either way.
// MPI is called from the main thread only, between the parallel parts.

#include "core/engine/ExactSum.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vendral::cli {

class Processes {
public:
    // Joins the MPI job when the program was started by an MPI launcher (and this build has MPI);
    // otherwise a run of one process. One per program, made in main().
    Processes(int& argc, char**& argv);
    ~Processes();
    Processes(const Processes&) = delete;
    Processes& operator=(const Processes&) = delete;

    unsigned rank() const { return rank_; }
    unsigned count() const { return count_; }
    bool isMain() const { return rank_ == 0; }
    // "Open MPI 4.1.4", or what this build lacks.
    static std::string library();

    // Across every process: the largest value, and the sum.
    std::uint64_t largest(std::uint64_t value) const;
    std::uint64_t sum(std::uint64_t value) const;
    // Rank 0's bytes, on every process.
    void broadcast(std::vector<char>& bytes) const;
    // On rank 0, every process's bytes in rank order (rank 0's own first); elsewhere nothing.
    std::vector<std::vector<char>> gather(const std::vector<char>& bytes) const;
    // On rank 0, the exact sums of every process added into `sums`; elsewhere `sums` is left undefined.
    void sumToMain(std::span<engine::ExactSum> sums) const;
    // On rank 0, the element-wise sums over every process; elsewhere left undefined.
    void sumToMain(std::span<std::uint64_t> values) const;
    void sumToMain(std::span<double> values) const;
    // Ends every process of the job at once (a failure on one process while the others wait for it).
    [[noreturn]] void abort(int status) const;

private:
    unsigned rank_ = 0, count_ = 1;
    bool initialised_ = false;
};

} // namespace vendral::cli
