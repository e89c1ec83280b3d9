// The fast searches: sources in batches of SourceSet::Bits, each batch one bit-parallel search over
// the elements, batches shared out over the threads. Elements are renumbered along a Hilbert curve
// first, so that a batch holds sources that lie close together and an element's neighbours lie
// close to it in memory.

#include "core/engine/Measures.h"
#include "core/engine/Control.h"
#include "core/engine/DepthTotals.h"
#include "core/engine/Graphs.h"
#include "core/engine/HilbertOrder.h"
#include "core/engine/LevelSearch.h"
#include "core/engine/LinePositions.h"
#include "core/engine/Parallel.h"

#include <array>

namespace vendral::engine {

namespace {

std::vector<std::uint32_t> inverse(std::span<const std::uint32_t> newIndex)
{
    std::vector<std::uint32_t> oldIndex(newIndex.size());
    for (std::size_t e = 0; e < newIndex.size(); ++e)
        oldIndex[newIndex[e]] = static_cast<std::uint32_t>(e);
    return oldIndex;
}

// Runs one batch search per SourceSet::Bits sources over the threads, each thread with its own search
// over `lines` lines. seedBatch(search, first, count) seeds sources first .. first + count - 1 (bit b
// is source first + b); search(levelSearch, report) runs the batch, and what it reports at level l lies
// at depth l + depthOffset; ownAtLevelZero is taken off each source's count at level 0 (a count of the
// source itself). Totals are kept by source, in the caller's numbering (oldIndex).
template <typename SeedBatch, typename Search>
DepthTotals searchInBatches(std::size_t sources, std::size_t lines, std::span<const std::uint32_t> oldIndex,
                            const MeasureOptions& options, std::uint32_t depthOffset,
                            std::uint64_t ownAtLevelZero, SeedBatch&& seedBatch, Search&& search)
{
    DepthTotals totals(sources, options.radii);
    std::vector<std::size_t> batches;
    for (std::size_t batch = 0; batch * SourceSet::Bits < sources; ++batch)
        if (options.share.takes(batch))
            batches.push_back(batch);
    const unsigned threads = threadCount(options.threads, batches.size());
    std::vector<LevelSearch> searches;
    for (unsigned worker = 0; worker < threads; ++worker)
        searches.emplace_back(lines);
    forEachInParallel(batches.size(), threads, options.progress, [&](unsigned worker, std::size_t item) {
        const std::size_t batch = batches[item];
        const auto first = static_cast<std::uint32_t>(batch * SourceSet::Bits);
        const auto size = static_cast<std::uint32_t>(std::min(SourceSet::Bits, sources - first));
        seedBatch(searches[worker], first, size);
        search(searches[worker], [&](std::size_t bit, std::uint32_t level, std::uint64_t reached) {
            const std::uint64_t others = level == 0 ? reached - ownAtLevelZero : reached;
            if (others > 0)
                totals.add(oldIndex[first + bit], level + depthOffset, others);
        });
    });
    return totals;
}

} // namespace

Measures primalMeasures(std::size_t lineCount, std::span<const Crossing> crossings,
                        const MeasureOptions& options)
{
    const CompressedRows neighbours = lineNeighbours(lineCount, crossings);
    const std::vector<std::uint32_t> newIndex = hilbertOrder(linePositions(lineCount, crossings));
    const std::vector<std::uint32_t> oldIndex = inverse(newIndex);
    const CompressedRows graph = renumbered(neighbours, newIndex);
    const auto seedBatch = [](LevelSearch& search, std::uint32_t first, std::uint32_t count) {
        for (std::uint32_t b = 0; b < count; ++b)
            search.seed(first + b, b);
    };
    const auto search = [&](LevelSearch& levels, auto&& report) { levels.countLines(graph, report); };
    Measures m = searchInBatches(lineCount, lineCount, oldIndex, options, 0, 0, seedBatch, search).measures();
    m.control = primalControl(neighbours, m.connectivity);
    return m;
}

// Junction depths from line depths: two junctions are adjacent when they share a line, so the depth of
// junction (x, y) from junction (a, b) is 1 + the least line depth from a or b to x or y. Each batch
// of junctions is searched as a batch of line pairs over the lines, and each junction is counted when
// the nearer of its lines is reached: a line with k junctions costs k per level, never k^2.
Measures dualMeasures(std::size_t lineCount, std::span<const Crossing> crossings,
                      const MeasureOptions& options)
{
    const CompressedRows onLines = crossingsOnLines(lineCount, crossings);
    const std::vector<std::uint32_t> newLine = hilbertOrder(linePositions(lineCount, crossings));
    const std::vector<std::uint32_t> oldLine = inverse(newLine);
    std::vector<std::pair<double, double>> points;
    points.reserve(crossings.size());
    for (const Crossing& c : crossings)
        points.emplace_back(c.x, c.y);
    const std::vector<std::uint32_t> oldCrossing = inverse(hilbertOrder(points));

    // Per line (new order), the other line of each of its junctions, a pair that crosses twice twice.
    CompressedRows across;
    across.start.assign(lineCount + 1, 0);
    for (std::size_t l = 0; l < lineCount; ++l) {
        for (const std::uint32_t c : onLines.row(oldLine[l])) {
            const Crossing& crossing = crossings[c];
            across.items.push_back(newLine[crossing.first == oldLine[l] ? crossing.second : crossing.first]);
        }
        across.start[l + 1] = across.items.size();
    }

    const auto seedBatch = [&](LevelSearch& search, std::uint32_t first, std::uint32_t count) {
        for (std::uint32_t b = 0; b < count; ++b) {
            const Crossing& source = crossings[oldCrossing[first + b]];
            search.seed(newLine[source.first], b);
            search.seed(newLine[source.second], b);
        }
    };
    const auto search = [&](LevelSearch& levels, auto&& report) { levels.countJunctions(across, report); };
    Measures m = searchInBatches(crossings.size(), lineCount, oldCrossing, options, 1, 1, seedBatch, search)
                     .measures();
    m.control = dualControl(crossings, onLines, m.connectivity);
    return m;
}

} // namespace vendral::engine
