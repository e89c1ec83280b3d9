// The engine on street-like maps of 1,000, 10,000 and 100,000 lines: intersections, primal (radius n
// and radius 3 in one pass), dual, and at 10,000 lines the bit-parallel search beside one plain search
// per line, both on every core; choice at 1,000 and 10,000 lines. Each reports the most memory it held
// at once beyond what was held before (peakMB).

#include "core/engine/AxialChoice.h"
#include "core/engine/Crossings.h"
#include "core/engine/Measures.h"
#include "core/engine/StreetMap.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <new>

namespace {

// Bytes held through operator new, counted only while a benchmark measures them.
std::atomic<bool> counting{false};
std::atomic<long long> heldBytes{0};
std::atomic<long long> peakBytes{0};

void noteAllocation(void* p)
{
    if (p != nullptr && counting.load(std::memory_order_relaxed)) {
        const long long now = heldBytes += static_cast<long long>(malloc_usable_size(p));
        long long peak = peakBytes.load();
        while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
        }
    }
}

void noteRelease(void* p)
{
    if (p != nullptr && counting.load(std::memory_order_relaxed))
        heldBytes -= static_cast<long long>(malloc_usable_size(p));
}

// Measures the most memory held at once while `work` runs, in megabytes.
template <typename Work>
double peakMegabytes(Work&& work)
{
    heldBytes = 0;
    peakBytes = 0;
    counting = true;
    work();
    counting = false;
    return static_cast<double>(peakBytes.load()) / (1024.0 * 1024.0);
}

} // namespace

// Replacements of the global allocation functions, over malloc and free; the compiler cannot tell that
// these free calls pair with the mallocs here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    void* p = std::malloc(std::max<std::size_t>(size, 1));
    if (p == nullptr)
        throw std::bad_alloc();
    noteAllocation(p);
    return p;
}

void* operator new(std::size_t size, std::align_val_t align)
{
    const auto alignment = static_cast<std::size_t>(align);
    void* p = std::aligned_alloc(alignment,
                                 (std::max<std::size_t>(size, 1) + alignment - 1) / alignment * alignment);
    if (p == nullptr)
        throw std::bad_alloc();
    noteAllocation(p);
    return p;
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}
void* operator new[](std::size_t size, std::align_val_t align)
{
    return operator new(size, align);
}
void operator delete(void* p) noexcept
{
    noteRelease(p);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    operator delete(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    operator delete(p);
}
void operator delete[](void* p) noexcept
{
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    operator delete(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    operator delete(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    operator delete(p);
}

#pragma GCC diagnostic pop

namespace {

using namespace vendral::engine;

struct Map {
    std::vector<Line> lines;
    std::vector<Crossing> crossings;
};

const Map& streetMap(std::size_t lineCount)
{
    static std::map<std::size_t, Map> maps;
    auto found = maps.find(lineCount);
    if (found == maps.end()) {
        Map map{generateStreetMap(lineCount, 2026), {}};
        map.crossings = findCrossings(map.lines);
        found = maps.emplace(lineCount, std::move(map)).first;
    }
    return found->second;
}

const std::vector<long> sizes = {1000, 10000, 100000};

void engineCrossings(benchmark::State& state)
{
    const Map& map = streetMap(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(findCrossings(map.lines));
    state.counters["crossings"] = static_cast<double>(map.crossings.size());
    state.counters["peakMB"] = peakMegabytes([&] { benchmark::DoNotOptimize(findCrossings(map.lines)); });
}
BENCHMARK(engineCrossings)->ArgsProduct({sizes})->Unit(benchmark::kMillisecond)->UseRealTime();

template <Measures (*search)(std::size_t, std::span<const Crossing>, const MeasureOptions&)>
void engineMeasures(benchmark::State& state)
{
    const Map& map = streetMap(static_cast<std::size_t>(state.range(0)));
    const MeasureOptions options{{3}, 0, {}};
    Measures m;
    for (auto _ : state)
        m = search(map.lines.size(), map.crossings, options);
    double meanDepth = 0;
    for (std::size_t e = 0; e < m.reachN.size(); ++e)
        meanDepth += static_cast<double>(m.totalDepthN[e]) / std::max(1.0, m.reachN[e] - 1.0);
    state.counters["elements"] = static_cast<double>(m.reachN.size());
    state.counters["meanDepth"] = meanDepth / static_cast<double>(std::max<std::size_t>(1, m.reachN.size()));
    state.counters["peakMB"] =
        peakMegabytes([&] { benchmark::DoNotOptimize(search(map.lines.size(), map.crossings, options)); });
}
BENCHMARK(engineMeasures<primalMeasures>)
    ->Name("enginePrimal")
    ->ArgsProduct({sizes})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(engineMeasures<dualMeasures>)
    ->Name("engineDual")
    ->ArgsProduct({sizes})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// One ordinary breadth-first search per line, for comparison with enginePrimal/10000.
BENCHMARK(engineMeasures<primalMeasuresPlain>)
    ->Name("enginePrimalPlain")
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Choice of the lines: one search per line with route counts and Brandes' backward pass, over every
// core. Street maps of 100,000 lines take the square of that: minutes, so only up to 10,000 here.
void engineChoice(benchmark::State& state)
{
    const Map& map = streetMap(static_cast<std::size_t>(state.range(0)));
    std::vector<double> choice;
    for (auto _ : state)
        choice = axialChoice(map.lines.size(), map.crossings, {});
    double total = 0;
    for (const double c : choice)
        total += c;
    state.counters["meanChoice"] = total / static_cast<double>(std::max<std::size_t>(1, choice.size()));
    state.counters["peakMB"] =
        peakMegabytes([&] { benchmark::DoNotOptimize(axialChoice(map.lines.size(), map.crossings, {})); });
}
BENCHMARK(engineChoice)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
