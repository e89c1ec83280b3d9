/*
 * Builds the edge records the searches read, each carrying its target, its turn and its added
 * length.
 */
#include "core/search/SearchBlocks.h"

namespace vendral::search::detail {

std::vector<Edge> routeEdges(const network::SegmentGraph& graph)
{
    std::vector<Edge> edges(graph.targets.size());
    for (std::uint32_t state = 0; state < graph.stateCount(); ++state)
        for (std::uint32_t e = graph.offsets[state]; e < graph.offsets[state + 1]; ++e)
            edges[e] = {(graph.length[state / 2] + graph.length[graph.targets[e] / 2]) / 2, graph.targets[e],
                        graph.turns[e]};
    return edges;
}

} // namespace vendral::search::detail
