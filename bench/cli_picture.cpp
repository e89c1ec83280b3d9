// Pictures of a generated city of 100,000 lines (and its 537,000-odd segments' worth of lines): the
// map as a 2,400-pixel PNG, as a PDF, and the plot, with values that vary across the map.

#include "cli/picture/MapPicture.h"
#include "cli/picture/PlotPicture.h"
#include "core/engine/StreetMap.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

namespace {

using namespace vendral;
using namespace vendral::cli::picture;

// Builds one map segment per line of the city generated with seed 1. Each line's value falls with
// the distance of its midpoint from the origin: a midpoint at the origin gives 1.0, and one at
// (10000, 0) gives 1 / (1 + 1) = 0.5.
MapScene cityScene(std::size_t lines)
{
    MapScene scene{.title = "city",
                   .subtitle = {},
                   .unit = "m",
                   .lines = {},
                   .lineValues = {},
                   .points = {},
                   .pointValues = {},
                   .column = "integration_hh",
                   .classes = {},
                   .method = ClassMethod::Quantile};
    for (const engine::Line& line : engine::generateStreetMap(lines, 1)) {
        scene.lines.push_back({line.x1, line.y1, line.x2, line.y2});
        // Higher towards the middle, as integration is on a city's grid.
        const double x = (line.x1 + line.x2) / 2, y = (line.y1 + line.y2) / 2;
        scene.lineValues.push_back(1.0 / (1.0 + std::hypot(x, y) * 1e-4));
    }
    // The stored line values are dereferenced with *v, so they are copied into plain doubles here
    // to feed colourClasses, which uses the same quantile method the scene declares.
    std::vector<double> values;
    for (const auto& v : scene.lineValues)
        values.push_back(*v);
    scene.classes = colourClasses(values, ClassMethod::Quantile);
    return scene;
}

const std::filesystem::path output = std::filesystem::temp_directory_path() / "vendral-bench-picture";

void BM_cityPicture(benchmark::State& state, PictureFormat format, const char* name)
{
    // The scene is built before the timing loop, so only the drawing is measured.
    const MapScene scene = cityScene(static_cast<std::size_t>(state.range(0)));
    // Each iteration writes to the same path and overwrites the previous picture.
    for (auto _ : state)
        drawMapPicture(output.string() + name, format, scene, format == PictureFormat::Png ? 2400 : 1190);
    // Deletes the single file left behind in the temporary directory once timing ends.
    std::filesystem::remove(output.string() + name);
}
BENCHMARK_CAPTURE(BM_cityPicture, png, PictureFormat::Png, ".png")
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_cityPicture, pdf, PictureFormat::Pdf, ".pdf")
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_cityPlot(benchmark::State& state)
{
    const MapScene map = cityScene(static_cast<std::size_t>(state.range(0)));
    // The plot reuses the map's values on the y axis and as colour values, with the map's classes,
    // so its colours match those of the map picture.
    PlotScene scene{"city",         "connectivity",   "integration_hh", {},
                    map.lineValues, "integration_hh", map.lineValues,   map.classes};
    for (std::size_t i = 0; i < map.lines.size(); ++i)
        scene.x.push_back(static_cast<double>(i % 9 + 1));
    for (auto _ : state)
        drawPlotPicture(output.string() + "-plot.png", PictureFormat::Png, scene, 2400);
    std::filesystem::remove(output.string() + "-plot.png");
}
BENCHMARK(BM_cityPlot)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
