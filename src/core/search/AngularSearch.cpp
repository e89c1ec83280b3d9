#include "core/search/AngularSearch.h"

#include "core/engine/Parallel.h"
#include "core/search/RouteCost.h"
#include "core/search/SearchBlocks.h"
#include "core/search/StateSearch.h"
#include "core/search/StepSearch.h"

#include <algorithm>
#include <memory>

namespace vendral::search {

using namespace detail;

AngularMeasures angularMeasures(const network::SegmentGraph& graph, const AngularOptions& options)
{
    const std::vector<RouteLimit> limits = routeLimits(options);
    const std::size_t segments = graph.segmentCount();
    AngularMeasures result;
    for (const RouteLimit& limit : limits)
        result.radii.push_back(zeroMeasures(limit, segments, options.choice));
    if (segments == 0 || limits.empty())
        return result;

    const std::vector<Edge> edges = routeEdges(graph);
    const std::uint32_t layers = largestStepLimit(limits) + 1;
    const std::size_t blocks = (segments + RootsPerBlock - 1) / RootsPerBlock;
    const unsigned threads = engine::threadCount(options.threads, blocks);

    // The radii that do not count steps share passes of up to StateSearch::MaxRadii radii each; steps
    // radii are searched one by one over layered states.
    std::vector<std::vector<std::size_t>> passes;
    std::vector<std::size_t> stepRadii;
    for (std::size_t r = 0; r < limits.size(); ++r) {
        if (limits[r].maxSteps != std::numeric_limits<std::uint32_t>::max()) {
            stepRadii.push_back(r);
            continue;
        }
        const bool angles = limits[r].maxLength == std::numeric_limits<double>::infinity();
        if (passes.empty() || (passes.back().size() == StateSearch::MaxRadii && !angles))
            passes.emplace_back();
        passes.back().push_back(r);
    }
    std::vector<std::unique_ptr<StepSearch>> searches(threads);
    std::vector<std::vector<std::unique_ptr<StateSearch>>> stateSearches(threads);
    OrderedChoice choice(result.radii, limits.size(), segments, threads);

    engine::forEachInParallel(blocks, threads, options.progress, [&](unsigned w, std::size_t b) {
        try {
            std::unique_ptr<ChoiceBlock> block = options.choice ? choice.take(b) : nullptr;
            if (stateSearches[w].empty())
                for (const std::vector<std::size_t>& pass : passes) {
                    std::vector<RouteLimit> passLimits;
                    for (const std::size_t r : pass)
                        passLimits.push_back(limits[r]);
                    stateSearches[w].push_back(std::make_unique<StateSearch>(graph, edges, passLimits));
                }
            const std::size_t end = std::min(segments, (b + 1) * RootsPerBlock);
            for (std::size_t root = b * RootsPerBlock; root < end; ++root) {
                for (std::size_t p = 0; p < passes.size(); ++p)
                    stateSearches[w][p]->run(static_cast<std::uint32_t>(root), result.radii, passes[p],
                                             block.get());
                for (const std::size_t r : stepRadii) {
                    if (!searches[w])
                        searches[w] = std::make_unique<StepSearch>(graph, edges, layers);
                    StepSearch& search = *searches[w];
                    search.run(static_cast<std::uint32_t>(root), limits[r], options.choice);
                    search.writeTotals(result.radii[r]);
                    if (block)
                        search.addChoice(*block, r);
                }
            }
            if (block)
                choice.finish(b, std::move(block));
        } catch (...) {
            choice.fail();
            throw;
        }
    });
    return result;
}

} // namespace vendral::search
