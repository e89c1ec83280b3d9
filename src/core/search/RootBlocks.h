#pragma once

// The angular analysis cut into blocks of roots that can be computed apart (by threads, by processes,
// by runs resumed from a checkpoint) and put together again with results that do not depend on how the
// blocks were shared out: each root's sums belong to the root alone, and choice is summed exactly.

#include "core/engine/ExactSum.h"
#include "core/network/SegmentGraph.h"
#include "core/search/AngularSearch.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace vendral::search {

// Roots (segments in graph order, which is Hilbert order) are searched in blocks of this many.
constexpr std::size_t RootsPerBlock = 16;

std::size_t rootBlockCount(std::size_t segments);
// The roots of block b: [first, second).
std::pair<std::size_t, std::size_t> rootsOfBlock(std::size_t block, std::size_t segments);

// Choice and weighted choice per radius and segment, summed exactly.
struct ChoiceTotals {
    std::vector<std::vector<engine::ExactSum>> choice, weighted; // [radius][segment]

    ChoiceTotals() = default;
    ChoiceTotals(std::size_t radii, std::size_t segments);
    void add(const ChoiceTotals& other);
    void clear();
};

// The totals as the measures' choice columns (radius r of the totals is radius r of the measures).
void setChoice(std::vector<RadiusMeasures>& measures, const ChoiceTotals& totals);

// The searches of one analysis, kept between calls so that blocks can be run a few at a time.
class AngularBlocks {
public:
    // Throws std::invalid_argument for a radius that is not positive and finite (or not whole for
    // steps). The measures start empty: no root searched, no choice.
    AngularBlocks(const network::SegmentGraph& graph, const AngularOptions& options);
    ~AngularBlocks();
    AngularBlocks(const AngularBlocks&) = delete;
    AngularBlocks& operator=(const AngularBlocks&) = delete;

    std::size_t blockCount() const;
    // The per-root sums of every root searched so far (choice columns left empty until setChoice).
    AngularMeasures& measures();

    // Searches from every root of `blocks` on the options' threads: each root's sums go into measures()
    // at the root, and the blocks' choice (when asked for) is added to `choice`. `progress` (may be
    // empty) receives the share of these blocks done. `stop` (may be empty) is asked between roots
    // whether to stop: a block begun and not finished is then dropped, its choice not added. Returns the
    // blocks finished, in ascending order.
    std::vector<std::size_t> run(std::span<const std::size_t> blocks, ChoiceTotals& choice,
                                 const std::function<void(double)>& progress = {},
                                 const std::function<bool()>& stop = {});

private:
    struct Searches;
    std::unique_ptr<Searches> searches_;
};

} // namespace vendral::search
