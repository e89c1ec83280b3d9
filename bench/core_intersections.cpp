#include "core/geometry/Intersections.h"
#include "core/model/ProjectModel.h"

#include <benchmark/benchmark.h>

#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace vendral;

// 500 lines with both ends anywhere in a map window of 8955 x 8955 units: long lines, so that about a
// fifth of all pairs cross, far more crossings than the junction table holds.
const std::vector<Segment>& longRandomLines()
{
    static const std::vector<Segment> lines = [] {
        std::mt19937 random(1993);
        std::uniform_real_distribution<float> coordinate(0.0f, 8955.0f);
        std::vector<Segment> result(MaxLines);
        for (Segment& line : result)
            line = {coordinate(random), coordinate(random), coordinate(random), coordinate(random)};
        return result;
    }();
    return lines;
}

// As the program runs it: the first 500 junctions stored, the rest counted.
void findJunctionsCapped(benchmark::State& state)
{
    const auto& lines = longRandomLines();
    std::size_t crossings = 0;
    for (auto _ : state) {
        JunctionSearch search = findJunctions(lines, MaxJunctions);
        crossings = search.crossingCount;
        benchmark::DoNotOptimize(search);
    }
    state.counters["crossings"] = static_cast<double>(crossings);
    state.counters["pairs"] = static_cast<double>(lines.size() * (lines.size() - 1) / 2);
}
BENCHMARK(findJunctionsCapped)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

// Every crossing stored, as a larger table would need.
void findJunctionsAllStored(benchmark::State& state)
{
    const auto& lines = longRandomLines();
    for (auto _ : state) {
        JunctionSearch search = findJunctions(lines, std::numeric_limits<std::size_t>::max());
        benchmark::DoNotOptimize(search);
    }
}
BENCHMARK(findJunctionsAllStored)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The whole computation on the model: read the lines, search, fill the junction table and incidence block.
void computeJunctionsOnModel(benchmark::State& state)
{
    auto model = makeProjectModel();
    const auto& lines = longRandomLines();
    model->lineCount = static_cast<std::int16_t>(lines.size());
    for (int i = 1; i <= model->lineCount; ++i) {
        const Segment& l = lines[static_cast<std::size_t>(i - 1)];
        model->LineTable(i, 1) = l.x1;
        model->LineTable(i, 2) = l.y1;
        model->LineTable(i, 3) = l.x2;
        model->LineTable(i, 4) = l.y2;
    }
    for (auto _ : state) {
        computeJunctions(*model);
        benchmark::DoNotOptimize(model->junctionCount);
    }
}
BENCHMARK(computeJunctionsOnModel)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

} // namespace
