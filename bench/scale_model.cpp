// vendral_scale: the cost of one root's search against the size of the map, on generated cities, for
// the scale model of the README (bench/scale-model.py runs it and makes the table). Roots are sampled
// (evenly spaced blocks in Hilbert order, so near the edge and in the middle alike) and timed in
// thread CPU time, which a loaded machine disturbs less than the clock on the wall, the least of three
// runs.
//
//   vendral_scale SEGMENTS... [--roots N] [--memory THREADS]
//
// prints per map one JSON line: segments, states, joins, the extent, and per radius (2000, 10000 and
// n map units, choice included) the CPU milliseconds per root and the segments a root reaches. With
// --memory, instead, one search at radius n with choice on THREADS threads and the peak resident memory
// of the process: two runs with different thread counts give the memory of the map and of a thread.

#include "core/engine/Crossings.h"
#include "core/engine/StreetMap.h"
#include "core/network/SegmentMaps.h"
#include "core/search/RootBlocks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace vendral;

namespace {

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A generated city of about `segments` segments (about five per line).
network::SegmentGraph cityOf(std::size_t segments, double& width, double& height)
{
    std::size_t lines = std::max<std::size_t>(segments / 5, 10);
    for (;;) {
        const std::vector<engine::Line> map = engine::generateStreetMap(lines, 1);
        const std::vector<engine::Crossing> crossings = engine::findCrossings(map, {engine::Arithmetic::ShiftedDouble, 0});
        network::SegmentMap built = network::segmentsFromAxialLines(map, crossings);
        const std::size_t got = built.graph.segmentCount();
        if (got * 10 >= segments * 9 || lines > segments) {
            double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
            for (const engine::Line& l : map) {
                x0 = std::min({x0, l.x1, l.x2});
                y0 = std::min({y0, l.y1, l.y2});
                x1 = std::max({x1, l.x1, l.x2});
                y1 = std::max({y1, l.y1, l.y2});
            }
            width = x1 - x0;
            height = y1 - y0;
            return std::move(built.graph);
        }
        lines = lines * segments / std::max<std::size_t>(got, 1) + 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::size_t> sizes;
    std::size_t sampleRoots = 64;
    unsigned memoryThreads = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--roots" && i + 1 < argc)
            sampleRoots = std::strtoull(argv[++i], nullptr, 10);
        else if (word == "--memory" && i + 1 < argc)
            memoryThreads = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else
            sizes.push_back(std::strtoull(argv[i], nullptr, 10));
    }
    if (sizes.empty()) {
        std::fprintf(stderr, "usage: vendral_scale SEGMENTS... [--roots N]\n");
        return 1;
    }
    const std::vector<std::optional<double>> radii = {2000.0, 10000.0, std::nullopt};
    for (const std::size_t size : sizes) {
        double width = 0, height = 0;
        const double buildStart = threadSeconds();
        const network::SegmentGraph graph = cityOf(size, width, height);
        const double buildSeconds = threadSeconds() - buildStart;
        if (memoryThreads > 0) {
            search::AngularOptions options;
            options.threads = memoryThreads;
            search::AngularBlocks blocks(graph, options);
            const std::vector<std::size_t> first = {0, 1, 2, 3, 4, 5, 6, 7};
            search::ChoiceTotals choice(1, graph.segmentCount());
            blocks.run(std::span(first).first(std::min<std::size_t>(first.size(), blocks.blockCount())), choice);
            search::setChoice(blocks.measures().radii, choice);
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            std::printf("{\"segments\": %zu, \"threads\": %u, \"peak_rss_mb\": %.1f}\n", graph.segmentCount(),
                        memoryThreads, static_cast<double>(usage.ru_maxrss) / 1024);
            continue;
        }
        std::printf("{\"segments\": %zu, \"states\": %zu, \"joins\": %zu, \"width\": %.0f, \"height\": %.0f, "
                    "\"build_seconds\": %.2f, \"radii\": [",
                    graph.segmentCount(), graph.stateCount(), graph.targets.size(), width, height, buildSeconds);
        for (std::size_t r = 0; r < radii.size(); ++r) {
            search::AngularOptions options;
            options.radiusN = !radii[r];
            if (radii[r])
                options.radii = {*radii[r]};
            options.threads = 1;
            std::optional<search::AngularBlocks> blocks;
            const std::size_t count = search::rootBlockCount(graph.segmentCount());
            const std::size_t sampleBlocks =
                std::min(count, std::max<std::size_t>(1, sampleRoots / search::RootsPerBlock));
            std::vector<std::size_t> sample;
            for (std::size_t i = 0; i < sampleBlocks; ++i)
                sample.push_back(i * count / sampleBlocks);
            // The least of three runs of the same searches: the one the rest of the machine disturbed least.
            double seconds = std::numeric_limits<double>::infinity();
            for (int repeat = 0; repeat < 3; ++repeat) {
                blocks.emplace(graph, options);
                search::ChoiceTotals choice(1, graph.segmentCount());
                const double start = threadSeconds();
                blocks->run(sample, choice);
                seconds = std::min(seconds, threadSeconds() - start);
            }
            std::size_t roots = 0;
            double reached = 0;
            for (const std::size_t b : sample) {
                const auto [first, end] = search::rootsOfBlock(b, graph.segmentCount());
                for (std::size_t root = first; root < end; ++root, ++roots)
                    reached += blocks->measures().radii[0].nodeCount[root];
            }
            std::printf("%s{\"radius\": \"%s\", \"roots\": %zu, \"ms_per_root\": %.4f, \"reached\": %.0f}",
                        r == 0 ? "" : ", ", radii[r] ? std::to_string(static_cast<int>(*radii[r])).c_str() : "n",
                        roots, 1000 * seconds / static_cast<double>(roots), reached / static_cast<double>(roots));
            std::fflush(stdout);
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("], \"peak_rss_mb\": %.1f}\n", static_cast<double>(usage.ru_maxrss) / 1024);
        std::fflush(stdout);
    }
    return 0;
}
