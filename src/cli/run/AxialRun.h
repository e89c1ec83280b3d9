#pragma once

// The axial analysis kept in a checkpoint folder: each stage's roots (the lines' and junctions'
// measures, the lines' choice) are searched in a fixed number of blocks, one after another, each kept
// in the folder once finished. A stop is taken between two blocks; --resume searches only the blocks
// missing. Each block is a share of the roots as a process of an MPI job takes it, and the shares add up
// exactly (whole numbers, fixed-point choice; spreads and controllability come from one share alone),
// so the result is that of a run never stopped, bit for bit.

#include "cli/run/Checkpoint.h"
#include "cli/run/MeasureShares.h"
#include "cli/run/SegmentRun.h"
#include "core/engine/ExactSum.h"
#include "core/engine/Measures.h"
#include "core/engine/RootShare.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vendral::cli {

class AxialCheckpoint {
public:
    // Each stage's roots are cut into this many blocks (in the run's identity: a folder of another
    // count is another run's).
    static constexpr unsigned BlocksPerStage = 64;

    // Opens the folder of `control` for a run of `stages` stages over this map, measuring `radii`.
    // Throws as Checkpoint.
    AxialCheckpoint(const RunControl& control, std::size_t lineCount, std::span<const engine::Crossing> crossings,
                    std::vector<int> radii, unsigned stages);

    // The measures of a whole stage named `stage`: kept blocks read, missing ones computed by
    // `compute(share)` with `progress` told the share of the stage done. Throws Interrupted when a
    // stop was asked for, InputError for a damaged block, OutputError when one cannot be kept.
    using Progress = std::function<void(double)>;
    engine::Measures measures(const std::string& stage, MeasureGraph graph,
                              const std::function<engine::Measures(engine::RootShare, Progress)>& compute,
                              const Progress& progress);
    std::vector<engine::ExactSum> choice(
        const std::function<std::vector<engine::ExactSum>(engine::RootShare, Progress)>& compute,
        const Progress& progress);

    std::size_t blocks() const { return blocks_; }
    std::size_t resumedBlocks() const { return resumed_; }

private:
    // The bytes of a part kept by an earlier run, or nothing.
    std::optional<std::vector<char>> kept(const std::string& part);
    // Throws Interrupted when a stop was asked for: called before each block is computed.
    void stopIfAsked();

    const RunControl& control_;
    std::size_t lineCount_;
    std::span<const engine::Crossing> crossings_;
    std::vector<int> radii_;
    Checkpoint checkpoint_;
    std::size_t blocks_;
    std::size_t resumed_ = 0;
    std::size_t done_ = 0; // blocks kept, whether resumed or finished in this run
};

} // namespace vendral::cli
