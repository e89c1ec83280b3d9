#pragma once

// Breadth-first search over the lines from a batch of up to SourceSet::Bits sources at once, level by
// level. Every line holds the set of sources that have reached it (seen) and that reached it at the
// last level (frontier). A level spreads the frontier sets of the active lines to their neighbours
// (next), then keeps in each touched line only the sources that had not reached it before. Only lines
// reached at the last level are active, so when the batch's sources lie close together a line is
// active at few levels. Per level, what was reached is counted per source by a sliced counter: nothing
// grows with the square of the map.

#include "core/engine/Graphs.h"
#include "core/engine/SourceSet.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace vendral::engine {

class LevelSearch {
public:
    explicit LevelSearch(std::size_t lines)
        : state_(lines), reachedAt_(lines, 0), touched_(lines, 0),
          touchedList_(lines + 1) // one spare: spread writes one past the last touched line
    {
    }

    // Before a run: source `bit` of the batch starts on `line` (a source may start on several lines).
    void seed(std::uint32_t line, std::size_t bit)
    {
        LineState& s = state_[line];
        if (reachedAt_[line] != tick_ + 1) {
            reachedAt_[line] = tick_ + 1;
            s.frontier = SourceSet{};
            active_.push_back(line);
        }
        s.frontier.set(bit);
        s.seen.set(bit);
    }

    // Counts the lines: report(bit, depth, count) receives, per source and depth from 1, how many lines
    // the source reaches at that depth (where above 0).
    template <typename Report>
    void countLines(const CompressedRows& neighbours, Report&& report)
    {
        ++tick_;
        for (std::uint32_t level = 1; !active_.empty(); ++level, ++tick_) {
            spread(neighbours);
            settle(&counter_);
            drain(level, report);
        }
        finish();
    }

    // Counts the junctions, with `across` holding for each line the other line of each of its junctions.
    // Sources are junctions seeded on both their lines; a junction lies at depth l + 1 from a source that
    // reaches the nearer of its lines at level l. report(bit, level, count) receives the junctions first
    // reached at each level l (so at depth l + 1), the source's own junction among those at level 0.
    template <typename Report>
    void countJunctions(const CompressedRows& across, Report&& report)
    {
        ++tick_;
        for (std::uint32_t level = 0; !active_.empty(); ++level, ++tick_) {
            spreadCountingJunctions(across);
            drain(level, report);
            settle(nullptr);
        }
        finish();
    }

private:
    struct LineState {
        SourceSet seen, frontier, next;
    };

    // next |= frontier of each active neighbour.
    void spread(const CompressedRows& neighbours);
    // The same, counting on the way each junction of an active line that this level reaches first.
    void spreadCountingJunctions(const CompressedRows& across);
    // The touched lines keep the sources new to them as their frontier and become the active lines;
    // with a counter, those are counted.
    void settle(SlicedCounter* counter);

    template <typename Report>
    void drain(std::uint32_t level, Report& report)
    {
        counts_.fill(0);
        counter_.drainInto(counts_);
        for (std::size_t b = 0; b < SourceSet::Bits; ++b)
            if (counts_[b] != 0)
                report(b, level, counts_[b]);
    }

    // Ready for the next batch's seeds.
    void finish()
    {
        for (LineState& s : state_)
            s.seen = SourceSet{};
        ++tick_;
    }

    std::vector<LineState> state_;
    std::vector<std::uint32_t> reachedAt_; // the tick of the level that last reached the line
    std::uint32_t tick_ = 0;               // counts levels over all batches
    std::vector<std::uint8_t> touched_;
    std::vector<std::uint32_t> active_, touchedList_;
    std::size_t touchedCount_ = 0;
    SlicedCounter counter_;
    std::array<std::uint64_t, SourceSet::Bits> counts_{};
};

} // namespace vendral::engine
