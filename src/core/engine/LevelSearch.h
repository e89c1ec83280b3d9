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
        : seen_(lines), frontier_(lines), next_(lines), reachedAt_(lines, 0), touched_(lines, 0),
          touchedList_(lines + 1) // one spare: spread() writes one past the last touched line
    {
    }

    // Before run(): source `bit` of the batch starts on `line` (a source may start on several lines).
    void seed(std::uint32_t line, std::size_t bit)
    {
        if (reachedAt_[line] != tick_ + 1) {
            reachedAt_[line] = tick_ + 1;
            frontier_[line] = SourceSet{};
            active_.push_back(line);
        }
        frontier_[line].set(bit);
        seen_[line].set(bit);
    }

    // Searches from the seeded lines over `neighbours` until nothing new is reached. After each level,
    // the start being level 0, count(level, *this, counter) adds into the counter what that level
    // reached (see active(), frontier(), seen(), reachedNow()); then report(bit, level, count) receives
    // each source's count, where above 0. The search is then ready for the next batch's seeds.
    template <typename Count, typename Report>
    void run(const CompressedRows& neighbours, Count&& count, Report&& report)
    {
        ++tick_;
        for (std::uint32_t level = 0; !active_.empty(); ++level, ++tick_) {
            count(level, *this, counter_);
            counts_.fill(0);
            counter_.drainInto(counts_);
            for (std::size_t b = 0; b < SourceSet::Bits; ++b)
                if (counts_[b] != 0)
                    report(b, level, counts_[b]);
            spread(neighbours);
            settle();
        }
        std::fill(seen_.begin(), seen_.end(), SourceSet{});
        ++tick_;
    }

    std::span<const std::uint32_t> active() const { return active_; }
    const SourceSet& frontier(std::uint32_t line) const { return frontier_[line]; }
    const SourceSet& seen(std::uint32_t line) const { return seen_[line]; }
    // Whether the line was reached by some source at the level being counted.
    bool reachedNow(std::uint32_t line) const { return reachedAt_[line] == tick_; }

private:
    // next |= frontier of each active neighbour.
    void spread(const CompressedRows& neighbours);
    // The touched lines keep the sources new to them as their frontier and become the active lines.
    void settle();

    std::vector<SourceSet> seen_, frontier_, next_;
    std::vector<std::uint32_t> reachedAt_; // the tick of the level that last reached the line
    std::uint32_t tick_ = 0;               // counts levels over all batches
    std::vector<std::uint8_t> touched_;
    std::vector<std::uint32_t> active_, touchedList_;
    std::size_t touchedCount_ = 0;
    SlicedCounter counter_;
    std::array<std::uint64_t, SourceSet::Bits> counts_{};
};

} // namespace vendral::engine
