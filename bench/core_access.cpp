#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "core/analysis/AccessValues.h"
#include "core/model/ProjectModel.h"

using namespace vendral;

namespace {

void connect(BitMatrix& adjacency, int i, int j)
{
    adjacency.set(i, j);
    adjacency.set(j, i);
}

// Like a traced town: every element crosses a handful of others, mostly nearby in the numbering
// (lines are traced street by street), so depths run to a few dozen steps.
BitMatrix townGraph(int n)
{
    std::mt19937 rng(1u);
    BitMatrix adjacency(n);
    for (int i = 0; i < n; ++i) {
        adjacency.set(i, i);
        if (i + 1 < n)
            connect(adjacency, i, i + 1);
        for (int extra = 0; extra < 2; ++extra) {
            const int j = i + 2 + static_cast<int>(rng() % 20);
            if (j < n)
                connect(adjacency, i, j);
        }
    }
    return adjacency;
}

// Every element adjacent to about half the others.
BitMatrix denseGraph(int n)
{
    std::mt19937 rng(2u);
    BitMatrix adjacency(n);
    for (int i = 0; i < n; ++i) {
        adjacency.set(i, i);
        for (int j = i + 1; j < n; ++j)
            if (rng() % 2 == 0)
                connect(adjacency, i, j);
    }
    return adjacency;
}

void BM_AccessValuesSparse(benchmark::State& state)
{
    const BitMatrix adjacency = townGraph(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(computeAccessValues(adjacency, true));
}
BENCHMARK(BM_AccessValuesSparse)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_AccessValuesDense(benchmark::State& state)
{
    const BitMatrix adjacency = denseGraph(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(computeAccessValues(adjacency, true));
}
BENCHMARK(BM_AccessValuesDense)->Arg(500)->Unit(benchmark::kMillisecond);

// The whole core path of the axial analysis at capacity: adjacency from the incidence, then the
// values into the model.
void BM_AccessValuesModelFromIncidence(benchmark::State& state)
{
    const auto model = makeProjectModel();
    const BitMatrix town = townGraph(MaxLines);
    std::int16_t junctions = 0;
    for (int i = 0; i < MaxLines; ++i) {
        for (int j = i + 1; j < MaxLines && junctions < MaxJunctions; ++j) {
            if (town.test(i, j)) {
                ++junctions;
                model->IncidenceMatrix(i + 1, junctions) = 1;
                model->IncidenceMatrix(j + 1, junctions) = 1;
            }
        }
    }
    model->lineCount = MaxLines;
    model->junctionCount = junctions;
    for (auto _ : state) {
        buildLineAdjacency(*model);
        ComputeAccessValues(*model, model->LineAdjacency, model->lineCount, false);
        benchmark::DoNotOptimize(model->WorkValues(1));
    }
}
BENCHMARK(BM_AccessValuesModelFromIncidence)->Unit(benchmark::kMillisecond);

// The repeated matrix product against breadth-first search on the same graphs.
void BM_DepthsRepeatedProduct(benchmark::State& state)
{
    const BitMatrix adjacency = townGraph(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(repeatedProductDepths(adjacency));
}
BENCHMARK(BM_DepthsRepeatedProduct)->Arg(260)->Unit(benchmark::kMillisecond);

void BM_DepthsBreadthFirst(benchmark::State& state)
{
    const BitMatrix adjacency = townGraph(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(breadthFirstDepths(adjacency));
}
BENCHMARK(BM_DepthsBreadthFirst)->Arg(260)->Unit(benchmark::kMillisecond);

} // namespace
