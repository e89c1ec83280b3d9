/*
 * Splits the segments into fixed-size blocks of roots and runs the angular searches block by block
 * on worker threads, writing each root's sums into the shared measures and adding each block's
 * choice into exact totals. AngularBlocks holds one Searches record, built by the constructor: the
 * route limits, the zeroed measures, the edges, and the grouping of radii into state-search passes
 * and step radii. Each worker's searches and choice block are created on its first use and reused
 * in later run calls. Once the blocks wanted have run, setChoice copies the exact totals into the
 * measures' choice columns.
 */
#include "core/search/RootBlocks.h"

#include "core/engine/Parallel.h"
#include "core/search/RouteCost.h"
#include "core/search/SearchBlocks.h"
#include "core/search/StateSearch.h"
#include "core/search/StepSearch.h"

#include <algorithm>
#include <mutex>

namespace vendral::search {

using namespace detail;

std::size_t rootBlockCount(std::size_t segments)
{
    // Ceiling division: 33 segments at 16 per block give (33 + 15) / 16 = 3 blocks, the last
    // holding one root.
    return (segments + RootsPerBlock - 1) / RootsPerBlock;
}

std::pair<std::size_t, std::size_t> rootsOfBlock(std::size_t block, std::size_t segments)
{
    // Both ends are clamped to the segment count, so the last block may be short: block 2 of 33
    // segments is [32, 33).
    return {std::min(segments, block * RootsPerBlock), std::min(segments, (block + 1) * RootsPerBlock)};
}

ChoiceTotals::ChoiceTotals(std::size_t radii, std::size_t segments)
    : choice(radii, std::vector<engine::ExactSum>(segments)), weighted(radii, std::vector<engine::ExactSum>(segments))
{
}

void ChoiceTotals::add(const ChoiceTotals& other)
{
    // The loop bounds come from this object, so `other` must have at least as many radii and
    // segments.
    for (std::size_t r = 0; r < choice.size(); ++r)
        for (std::size_t s = 0; s < choice[r].size(); ++s) {
            choice[r][s].add(other.choice[r][s]);
            weighted[r][s].add(other.weighted[r][s]);
        }
}

void ChoiceTotals::clear()
{
    // Zeroes every sum in place and keeps the shape, so the totals can be reused for another run.
    for (std::size_t r = 0; r < choice.size(); ++r) {
        std::fill(choice[r].begin(), choice[r].end(), engine::ExactSum{});
        std::fill(weighted[r].begin(), weighted[r].end(), engine::ExactSum{});
    }
}

void setChoice(std::vector<RadiusMeasures>& measures, const ChoiceTotals& totals)
{
    // Only radii present in both are copied; each column is resized to the totals' segment count
    // first.
    for (std::size_t r = 0; r < measures.size() && r < totals.choice.size(); ++r) {
        RadiusMeasures& m = measures[r];
        m.choice.resize(totals.choice[r].size());
        m.weightedChoice.resize(totals.weighted[r].size());
        for (std::size_t s = 0; s < m.choice.size(); ++s) {
            m.choice[s] = totals.choice[r][s].value();
            m.weightedChoice[s] = totals.weighted[r][s].value();
        }
    }
}

// Per thread: one state search per pass of radii that do not count steps, one step search for the
// radii that do, and a choice block; made when the thread first needs them and kept between runs.
struct AngularBlocks::Searches {
    const network::SegmentGraph& graph;
    AngularOptions options;
    std::vector<RouteLimit> limits;
    std::vector<Edge> edges;
    // Set by the constructor to one layer per step count, from 0 through the largest step limit.
    std::uint32_t layers = 1;
    // Radius indices grouped into passes; each pass is served by one StateSearch per thread.
    std::vector<std::vector<std::size_t>> passes;
    std::vector<std::size_t> stepRadii;
    unsigned threads = 1;
    AngularMeasures measures;
    // Indexed [thread][pass].
    std::vector<std::vector<std::unique_ptr<StateSearch>>> stateSearches;
    std::vector<std::unique_ptr<StepSearch>> stepSearches;
    std::vector<std::unique_ptr<ChoiceBlock>> choiceBlocks;
    // Serialises adding the workers' choice blocks into the caller's totals.
    std::mutex choiceMutex;

    Searches(const network::SegmentGraph& g, const AngularOptions& o) : graph(g), options(o) {}

    // The searches from the roots of block b, written into the measures and the block's choice.
    // Returns false when stopped before the block was done.
    bool searchBlock(unsigned w, std::size_t b, ChoiceBlock* block, const std::function<bool()>& stop)
    {
        // A thread's state searches are built on its first block, one per pass, each given the
        // limits of its pass's radii in pass order.
        if (stateSearches[w].empty())
            for (const std::vector<std::size_t>& pass : passes) {
                std::vector<RouteLimit> passLimits;
                for (const std::size_t r : pass)
                    passLimits.push_back(limits[r]);
                stateSearches[w].push_back(std::make_unique<StateSearch>(graph, edges, passLimits));
            }
        const auto [first, end] = rootsOfBlock(b, graph.segmentCount());
        for (std::size_t root = first; root < end; ++root) {
            // Checked only between roots, so a root once begun always completes; on false the
            // caller drops the block's partial choice.
            if (stop && stop())
                return false;
            for (std::size_t p = 0; p < passes.size(); ++p)
                stateSearches[w][p]->run(static_cast<std::uint32_t>(root), measures.radii, passes[p], block);
            for (const std::size_t r : stepRadii) {
                // One step search per thread serves every steps radius, since its layers fit the
                // largest step limit.
                if (!stepSearches[w])
                    stepSearches[w] = std::make_unique<StepSearch>(graph, edges, layers);
                StepSearch& search = *stepSearches[w];
                search.run(static_cast<std::uint32_t>(root), limits[r], options.choice);
                // The root's totals for radius r are written before the next steps radius reuses
                // the search.
                search.writeTotals(measures.radii[r]);
                if (block)
                    search.addChoice(*block, r);
            }
        }
        return true;
    }
};

AngularBlocks::AngularBlocks(const network::SegmentGraph& graph, const AngularOptions& options)
    : searches_(std::make_unique<Searches>(graph, options))
{
    Searches& s = *searches_;
    // Throws for an invalid radius before anything else is built.
    s.limits = routeLimits(options);
    const std::size_t segments = graph.segmentCount();
    for (const RouteLimit& limit : s.limits)
        s.measures.radii.push_back(zeroMeasures(limit, segments, options.choice));
    s.edges = routeEdges(graph);
    s.layers = largestStepLimit(s.limits) + 1;
    s.threads = engine::threadCount(options.threads, rootBlockCount(segments));
    // The radii that do not count steps share passes of up to StateSearch::MaxRadii radii each; steps
    // radii are searched one by one over layered states.
    for (std::size_t r = 0; r < s.limits.size(); ++r) {
        // Any finite step limit sends the radius to the step searches, whatever its other limits.
        if (s.limits[r].maxSteps != std::numeric_limits<std::uint32_t>::max()) {
            s.stepRadii.push_back(r);
            continue;
        }
        const bool angles = s.limits[r].maxLength == std::numeric_limits<double>::infinity();
        // A radius that limits only angles joins the last pass even when it is full; any other
        // opens a new pass once the last holds MaxRadii. With 40 metric radii and radius n, the
        // first pass holds n and 31 metric radii and the second holds the other 9.
        if (s.passes.empty() || (s.passes.back().size() == StateSearch::MaxRadii && !angles))
            s.passes.emplace_back();
        s.passes.back().push_back(r);
    }
    // One empty slot per thread; run uses worker indices below the thread count only.
    s.stateSearches.resize(s.threads);
    s.stepSearches.resize(s.threads);
    s.choiceBlocks.resize(s.threads);
}

AngularBlocks::~AngularBlocks() = default;

std::size_t AngularBlocks::blockCount() const
{
    return rootBlockCount(searches_->graph.segmentCount());
}

AngularMeasures& AngularBlocks::measures()
{
    return searches_->measures;
}

std::vector<std::size_t> AngularBlocks::run(std::span<const std::size_t> blocks, ChoiceTotals& choice,
                                            const std::function<void(double)>& progress,
                                            const std::function<bool()>& stop)
{
    Searches& s = *searches_;
    // With no blocks or no radii there is nothing to search, and no block is reported finished.
    if (blocks.empty() || s.limits.empty())
        return {};
    // Never more workers than blocks.
    const auto threads = static_cast<unsigned>(std::min<std::size_t>(s.threads, blocks.size()));
    // Each worker appends only to its own list, so no lock is needed here.
    std::vector<std::vector<std::size_t>> finished(threads);
    const std::size_t radii = s.limits.size(), segments = s.graph.segmentCount();
    engine::forEachInParallel(blocks.size(), threads, progress, [&](unsigned w, std::size_t item) {
        ChoiceBlock* block = nullptr;
        if (s.options.choice) {
            if (!s.choiceBlocks[w])
                s.choiceBlocks[w] = std::make_unique<ChoiceBlock>(radii, segments);
            block = s.choiceBlocks[w].get();
        }
        // Sums already written into the measures for the roots of an abandoned block stay there;
        // only its choice is dropped, so the reused block starts clean.
        if (!s.searchBlock(w, blocks[item], block, stop)) {
            if (block)
                block->clear();
            return;
        }
        if (block) {
            // Blocks are added one at a time; the sum is exact, so their order does not matter.
            const std::lock_guard lock(s.choiceMutex);
            // moveInto also clears the block, ready for this worker's next item.
            block->moveInto(choice);
        }
        finished[w].push_back(blocks[item]);
    });
    std::vector<std::size_t> done;
    for (const std::vector<std::size_t>& list : finished)
        done.insert(done.end(), list.begin(), list.end());
    // Workers finish in any order, so the list is sorted to give ascending block numbers.
    std::sort(done.begin(), done.end());
    return done;
}

} // namespace vendral::search
