#include "core/engine/LevelSearch.h"
#include "core/engine/WideVectors.h"

namespace vendral::engine {

// Branch-free bookkeeping of the touched lines: next is all zero on lines not touched at this level.
VENDRAL_WIDE_VECTORS void LevelSearch::spread(const CompressedRows& neighbours)
{
    touchedCount_ = 0;
    for (const std::uint32_t line : active_) {
        const SourceSet sources = state_[line].frontier;
        for (const std::uint32_t other : neighbours.row(line)) {
            state_[other].next.include(sources);
            touchedList_[touchedCount_] = other;
            touchedCount_ += 1u - touched_[other];
            touched_[other] = 1;
        }
    }
}

// A junction is reached first by the sources that reach one of its lines now and had reached neither
// before. One between two lines reached at the same level is counted from its lower line only. Every
// line the junctions lead to is also a neighbour to spread to, so both are done in one pass.
VENDRAL_WIDE_VECTORS void LevelSearch::spreadCountingJunctions(const CompressedRows& across)
{
    touchedCount_ = 0;
    const std::uint32_t now = tick_;
    for (const std::uint32_t line : active_) {
        const SourceSet reached = state_[line].frontier;
        const SourceSet before = without(state_[line].seen, reached);
        for (const std::uint32_t other : across.row(line)) {
            LineState& o = state_[other];
            o.next.include(reached);
            touchedList_[touchedCount_] = other;
            touchedCount_ += 1u - touched_[other];
            touched_[other] = 1;

            SourceSet arriving = reached;
            SourceSet known = before;
            if (reachedAt_[other] == now) {
                if (other < line)
                    continue;
                arriving.include(o.frontier);
                known.include(without(o.seen, o.frontier));
            } else {
                known.include(o.seen);
            }
            counter_.add(without(arriving, known));
        }
    }
}

VENDRAL_WIDE_VECTORS void LevelSearch::settle(SlicedCounter* counter)
{
    active_.clear();
    for (std::size_t t = 0; t < touchedCount_; ++t) {
        const std::uint32_t line = touchedList_[t];
        LineState& s = state_[line];
        touched_[line] = 0;
        const SourceSet fresh = without(s.next, s.seen);
        s.next = SourceSet{};
        if (fresh.empty())
            continue;
        s.seen.include(fresh);
        s.frontier = fresh;
        reachedAt_[line] = tick_ + 1;
        active_.push_back(line);
        if (counter != nullptr)
            counter->add(fresh);
    }
}

} // namespace vendral::engine
