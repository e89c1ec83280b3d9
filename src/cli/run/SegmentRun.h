#pragma once

// The angular analysis of a whole run: the blocks of roots shared out over the processes of an MPI
// job, stopped cleanly on request, and kept in a checkpoint folder as they finish.

#include "core/network/SegmentGraph.h"
#include "core/search/AngularSearch.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace vendral::cli {

class Processes;
class StopRequest;

// How a run is carried out, beyond what it computes. The default: one process, no stop, no checkpoint.
struct RunControl {
    const Processes* processes = nullptr; // the MPI job; nullptr for a process alone
    StopRequest* stop = nullptr;
    std::optional<std::filesystem::path> checkpoint;
    bool resume = false;
    double checkpointSeconds = 60; // the least time between two saves
    // What identifies the run for its checkpoint, besides the map: the input file and the options that
    // shape the results.
    std::string input;
    std::string options;
};

// What the summary tells of how the run went.
struct RunReport {
    unsigned processes = 1;
    std::size_t blocks = 0;        // of roots, in the whole map
    std::size_t resumedBlocks = 0; // taken from the checkpoint
    double gatherSeconds = 0;      // gathering on rank 0 and saving, between the rounds of searches
};

// Thrown on the other processes when rank 0 fails before the searches (rank 0 tells the reason).
struct PeerFailed {};

// The measures of every radius, choice included, on rank 0 (the other ranks return their own share).
// `progress` sees the share of the missing roots done over all processes. Throws Interrupted when
// stopped, InputError for a checkpoint of another run or a damaged one, OutputError when the
// checkpoint cannot be written.
search::AngularMeasures runAngular(const network::SegmentGraph& graph, const search::AngularOptions& options,
                                   const RunControl& control, RunReport& report);

} // namespace vendral::cli
