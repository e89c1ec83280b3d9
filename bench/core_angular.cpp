// The angular search with choice on generated cities cut into segments (stubs under 40% dropped), on
// every core: radius n with the metric radii 400, 800, 1200 and 2000 at 10,000 lines; the metric radii
// alone at 1,000, 10,000 and 100,000 lines; and the plain reference search beside the fast one.
//
// The generated city has 100 map units between street corners and lines of one to four blocks (twenty on
// through-routes), so its units read as metres of a city of small blocks: 400 to 2000 are local to
// district-wide radii there, as on a real street map in metres.

#include "core/engine/Crossings.h"
#include "core/engine/StreetMap.h"
#include "core/network/SegmentMaps.h"
#include "core/search/AngularReference.h"
#include "core/search/AngularSearch.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

using namespace vendral;

const network::SegmentGraph& segmentMap(std::size_t lineCount)
{
    static std::map<std::size_t, network::SegmentGraph> maps;
    auto found = maps.find(lineCount);
    if (found == maps.end()) {
        const std::vector<engine::Line> lines = engine::generateStreetMap(lineCount, 2026);
        const std::vector<engine::Crossing> crossings = engine::findCrossings(lines);
        network::SegmentMap map = network::segmentsFromAxialLines(lines, crossings, {40});
        found = maps.emplace(lineCount, std::move(map.graph)).first;
    }
    return found->second;
}

search::AngularOptions metricRadii(bool radiusN)
{
    search::AngularOptions options;
    options.radii = {400, 800, 1200, 2000};
    options.radiusN = radiusN;
    options.kind = search::RadiusKind::Metric;
    return options;
}

template <search::AngularMeasures (*measure)(const network::SegmentGraph&, const search::AngularOptions&)>
void angular(benchmark::State& state)
{
    const network::SegmentGraph& graph = segmentMap(static_cast<std::size_t>(state.range(0)));
    const search::AngularOptions options = metricRadii(state.range(1) != 0);
    search::AngularMeasures m;
    for (auto _ : state)
        m = measure(graph, options);
    double reach = 0;
    for (const std::uint32_t count : m.radii.back().nodeCount)
        reach += count;
    state.counters["segments"] = static_cast<double>(graph.segmentCount());
    state.counters["edges"] = static_cast<double>(graph.targets.size());
    state.counters["meanReachLargestRadius"] = reach / static_cast<double>(graph.segmentCount());
}

// Arguments: lines, and whether radius n is searched too.
BENCHMARK(angular<search::angularMeasures>)
    ->Name("angularSearch")
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
// The plain search allocates afresh per root and radius; radius n only on the small map, where it ends.
BENCHMARK(angular<search::angularMeasuresReference>)
    ->Name("angularReference")
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
