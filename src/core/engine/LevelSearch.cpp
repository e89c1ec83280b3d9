#include "core/engine/LevelSearch.h"
#include "core/engine/WideVectors.h"

namespace vendral::engine {

// Branch-free bookkeeping of the touched lines: next is all zero on lines not touched at this level.
VENDRAL_WIDE_VECTORS void LevelSearch::spread(const CompressedRows& neighbours)
{
    touchedCount_ = 0;
    for (const std::uint32_t line : active_) {
        const SourceSet sources = frontier_[line];
        for (const std::uint32_t other : neighbours.row(line)) {
            next_[other].include(sources);
            touchedList_[touchedCount_] = other;
            touchedCount_ += 1u - touched_[other];
            touched_[other] = 1;
        }
    }
}

VENDRAL_WIDE_VECTORS void LevelSearch::settle()
{
    active_.clear();
    for (std::size_t t = 0; t < touchedCount_; ++t) {
        const std::uint32_t line = touchedList_[t];
        touched_[line] = 0;
        const SourceSet fresh = without(next_[line], seen_[line]);
        next_[line] = SourceSet{};
        if (fresh.empty())
            continue;
        seen_[line].include(fresh);
        frontier_[line] = fresh;
        reachedAt_[line] = tick_ + 1;
        active_.push_back(line);
    }
}

} // namespace vendral::engine
