// One ordinary breadth-first search per element: simple enough to trust, and the reference the
// bit-parallel search is tested against.

#include "core/engine/Control.h"
#include "core/engine/DepthTotals.h"
#include "core/engine/Graphs.h"
#include "core/engine/Measures.h"
#include "core/engine/Parallel.h"

#include <vector>

namespace vendral::engine {

namespace {

constexpr std::uint32_t Unseen = UINT32_MAX;

// Per worker: the depth of every element from the current source, and the queue.
struct Scratch {
    std::vector<std::uint32_t> depth;
    std::vector<std::uint32_t> queue;
    std::vector<std::uint32_t> lineSeen; // the dual's lines: last source that crossed them, plus 1
};

// Counts per level for one source, into the totals. The queue holds the elements in order of depth.
void addLevels(DepthTotals& totals, std::size_t source, const Scratch& s)
{
    std::size_t k = 1;
    while (k < s.queue.size()) {
        const std::uint32_t level = s.depth[s.queue[k]];
        std::size_t end = k;
        while (end < s.queue.size() && s.depth[s.queue[end]] == level)
            ++end;
        totals.add(source, level, end - k);
        k = end;
    }
}

// Breadth-first search from `source`; neighbours(e, visit) calls visit for each neighbour of e.
template <typename Neighbours>
void search(std::uint32_t source, Scratch& s, Neighbours&& neighbours)
{
    for (const std::uint32_t e : s.queue)
        s.depth[e] = Unseen;
    s.queue.clear();
    s.queue.push_back(source);
    s.depth[source] = 0;
    for (std::size_t head = 0; head < s.queue.size(); ++head) {
        const std::uint32_t e = s.queue[head];
        neighbours(e, [&](std::uint32_t other) {
            if (s.depth[other] == Unseen) {
                s.depth[other] = s.depth[e] + 1;
                s.queue.push_back(other);
            }
        });
    }
}

template <typename Neighbours>
DepthTotals searchAll(std::size_t elements, std::size_t lines, const MeasureOptions& options,
                      Neighbours&& neighbours)
{
    DepthTotals totals(elements, options.radii);
    const unsigned threads = threadCount(options.threads, elements);
    std::vector<Scratch> scratch(threads);
    for (Scratch& s : scratch) {
        s.depth.assign(elements, Unseen);
        s.lineSeen.assign(lines, 0);
    }
    forEachInParallel(elements, threads, options.progress, [&](unsigned worker, std::size_t source) {
        Scratch& s = scratch[worker];
        search(static_cast<std::uint32_t>(source), s, [&](std::uint32_t e, auto&& visit) {
            neighbours(s, static_cast<std::uint32_t>(source), e, visit);
        });
        addLevels(totals, source, s);
    });
    return totals;
}

} // namespace

Measures primalMeasuresPlain(std::size_t lineCount, std::span<const Crossing> crossings,
                             const MeasureOptions& options)
{
    const CompressedRows neighbours = lineNeighbours(lineCount, crossings);
    Measures m =
        searchAll(lineCount, 0, options, [&](Scratch&, std::uint32_t, std::uint32_t e, auto&& visit) {
            for (const std::uint32_t other : neighbours.row(e))
                visit(other);
        }).measures();
    m.control = primalControl(neighbours, m.connectivity);
    return m;
}

Measures dualMeasuresPlain(std::size_t lineCount, std::span<const Crossing> crossings,
                           const MeasureOptions& options)
{
    const CompressedRows onLines = crossingsOnLines(lineCount, crossings);
    // From a crossing to the crossings on its two lines; a line is walked once per source.
    const auto neighbours = [&](Scratch& s, std::uint32_t source, std::uint32_t c, auto&& visit) {
        for (const std::uint32_t line : {crossings[c].first, crossings[c].second}) {
            if (s.lineSeen[line] == source + 1)
                continue;
            s.lineSeen[line] = source + 1;
            for (const std::uint32_t other : onLines.row(line))
                visit(other);
        }
    };
    Measures m = searchAll(crossings.size(), lineCount, options, neighbours).measures();
    m.control = dualControl(crossings, onLines, m.connectivity);
    return m;
}

} // namespace vendral::engine
