/*
 * Times five exporters, each turning the same filled project model into a string, and reports the
 * size of the last string as the bytes counter. fullProject builds that model once and shares it
 * with every benchmark. BM_ExportFile is instantiated once for each export function. configure
 * gives every one of them fifteen repetitions, reported only as aggregates in milliseconds.
 */
#include "core/records/Records.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

using namespace vendral;

// A full project: 500 lines and 500 junctions with fractional coordinates and values, two 1s in every
// junction column of the incidence matrix.
const ProjectModel& fullProject()
{
    // The static local is initialised by the lambda on the first call only, so all five benchmarks
    // reuse one model and building it is never timed.
    static const std::unique_ptr<ProjectModel> model = [] {
        auto m = makeProjectModel();
        m->lineCount = MaxLines;
        m->junctionCount = MaxJunctions;
        for (int i = 1; i <= MaxLines; ++i) {
            const float f = static_cast<float>(i);
            m->LineTable(i, 1) = f * 17.25f;
            m->LineTable(i, 2) = f * 3.1f + 0.5f;
            m->LineTable(i, 3) = 8955.0f - f * 11.75f;
            m->LineTable(i, 4) = f / 7.0f + 100.0f;
            m->LineValues(i) = f / 501.0f;
        }
        for (int j = 1; j <= MaxJunctions; ++j) {
            const int first = (j - 1) % MaxLines + 1;
            const int second = j % MaxLines + 1;
            m->JunctionTable(j, 1) = static_cast<float>(std::min(first, second));
            m->JunctionTable(j, 2) = static_cast<float>(std::max(first, second));
            m->JunctionTable(j, 3) = static_cast<float>(j) * 12.3f;
            m->JunctionTable(j, 4) = static_cast<float>(j) / 3.0f;
            m->JunctionValues(j) = static_cast<float>(j) / 499.0f;
            m->IncidenceMatrix(first, j) = 1;
            m->IncidenceMatrix(second, j) = 1;
        }
        return m;
    }();
    return *model;
}

template <std::string (*File)(const ProjectModel&)>
void BM_ExportFile(benchmark::State& state)
{
    const ProjectModel& model = fullProject();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string file = File(model);
        bytes = file.size();
        // Passing the data pointer keeps the compiler from discarding the string it builds.
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void configure(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_ExportFile<dataMatrixFile>)->Name("Export/DataMatrix500x500")->Apply(configure);
BENCHMARK(BM_ExportFile<axialLinesFile>)->Name("Export/AxialLines500")->Apply(configure);
BENCHMARK(BM_ExportFile<junctionsFile>)->Name("Export/Junctions500")->Apply(configure);
BENCHMARK(BM_ExportFile<lineValuesFile>)->Name("Export/LineValues500")->Apply(configure);
BENCHMARK(BM_ExportFile<junctionValuesFile>)->Name("Export/JunctionValues500")->Apply(configure);

} // namespace
