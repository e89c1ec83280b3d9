#pragma once

// A folder that keeps the finished work of a long run, so that the same command with --resume
// computes only what is missing. It holds:
//   run           what run it belongs to: a hash of the input's bytes, the options and the map;
//   roots-N.bin   the per-root sums of the blocks finished between two saves, one file per save;
//   state.bin     the blocks finished, the exact choice sums over them, and how many roots files
//                 hold their sums;
//   NAME.part     (instead of the two above) a named part of a run kept part by part;
//   lock          locked while a run uses the folder, so that two runs never write it at once.
// Every file is written whole under a temporary name, then renamed: a crash, a kill or a full disk
// leaves the last complete save. A roots file is written before the state that counts it, so a
// roots file the state does not count (a save cut short) is simply written again.

#include "core/search/RootBlocks.h"

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vendral::cli {

class Checkpoint {
public:
    // Opens the folder (made if missing) for the run `runId` over `blocks` blocks of roots. Throws
    // InputError naming the folder when it holds the checkpoint of another run, or of this run without
    // `resume`, or when another run is using it; OutputError when it cannot be made.
    Checkpoint(std::filesystem::path folder, std::string runId, std::size_t blocks, bool resume);
    Checkpoint(const Checkpoint&) = delete;
    Checkpoint& operator=(const Checkpoint&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

    // What earlier runs finished: their roots' sums into `measures`, their choice added to `choice`.
    // Returns, per block, whether it is done. Throws InputError naming a damaged file.
    std::vector<bool> load(search::AngularMeasures& measures, search::ChoiceTotals& choice);

    // Keeps `newBlocks` (finished since the last save; their sums are in `measures`) and the state of the
    // whole run: `done` per block and `choice` summed over every finished block. Throws OutputError.
    void save(std::span<const std::size_t> newBlocks, const search::AngularMeasures& measures,
              const search::ChoiceTotals& choice, const std::vector<bool>& done);

    // A run kept as named parts, each written whole once finished (the axial analysis: one part per
    // block of roots of each stage). read() throws InputError naming a part that cannot be read;
    // write() throws OutputError.
    bool has(const std::string& part) const;
    std::vector<char> read(const std::string& part) const;
    void write(const std::string& part, std::span<const char> bytes);

private:
    std::filesystem::path folder_;
    std::string runId_;
    std::size_t blocks_;
    std::size_t rootFiles_ = 0;
    // The open lock file, closed (and with it unlocked) when the checkpoint goes, even half-made.
    struct LockFile {
        int descriptor = -1;
        LockFile() = default;
        LockFile(const LockFile&) = delete;
        LockFile& operator=(const LockFile&) = delete;
        ~LockFile();
    } lock_;
};

} // namespace vendral::cli
