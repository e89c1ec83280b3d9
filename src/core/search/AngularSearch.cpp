/*
 * Runs the fast angular search over every root block at once. Choice is gathered in a separate
 * ChoiceTotals and copied into the per-radius measures at the end.
 */
#include "core/search/AngularSearch.h"

#include "core/search/RootBlocks.h"

#include <numeric>

namespace vendral::search {

AngularMeasures angularMeasures(const network::SegmentGraph& graph, const AngularOptions& options)
{
    AngularBlocks blocks(graph, options);
    AngularMeasures& measures = blocks.measures();
    // Totals sized by radius and segment only when choice is wanted; otherwise an empty one is
    // passed.
    ChoiceTotals choice = options.choice ? ChoiceTotals(measures.radii.size(), graph.segmentCount()) : ChoiceTotals{};
    std::vector<std::size_t> all(blocks.blockCount());
    std::iota(all.begin(), all.end(), std::size_t{0});
    blocks.run(all, choice, options.progress);
    if (options.choice)
        setChoice(measures.radii, choice);
    return std::move(measures);
}

} // namespace vendral::search
