/*
 * Turns a finished analysis into map pictures and plot pictures. write colours the line column
 * once through colourLines, builds a MapScene (lines, or junction dots when asked) and a PlotScene
 * from it with the helpers below, then hands each scene to its drawing function once per requested
 * file. A PNG gets a long side in pixels and SVG or PDF a fixed page size in points. prepare only
 * probes that each requested file can be created and draws nothing.
 */
#include "cli/picture/PictureOutput.h"

#include "cli/AtomicFile.h"
#include "cli/gis/GisInput.h"
#include "cli/picture/MapPicture.h"
#include "cli/picture/PlotPicture.h"

#include <filesystem>

namespace vendral::cli {

namespace {

// A number with thousands separated, for the subtitle.
std::string counted(std::size_t n, const char* what)
{
    // The digits are walked left to right, and a comma goes before each digit that has a multiple
    // of three digits after it: 1234567 gives 1,234,567, while numbers of three digits or fewer
    // get none.
    const std::string digits = std::to_string(n);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text + " " + what;
}

// The drawn lines: the segments of a segment analysis in the order of their table, else the lines.
std::vector<std::array<double, 4>> drawnLines(const LineLayer& layer, const Analysis& analysis)
{
    std::vector<std::array<double, 4>> lines;
    // Segments are taken through rowSegment so that the i-th drawn line is the segment of table
    // row i. mapScene passes coloured.values unchanged as the line values, so lines and values are
    // paired by index.
    if (analysis.segments) {
        lines.reserve(analysis.segments->rowSegment.size());
        for (const std::uint32_t s : analysis.segments->rowSegment) {
            const network::Segment& segment = analysis.segments->map.graph.segments[s];
            lines.push_back({segment.x1, segment.y1, segment.x2, segment.y2});
        }
    } else {
        lines.reserve(layer.lines.size());
        for (const engine::Line& line : layer.lines)
            lines.push_back({line.x1, line.y1, line.x2, line.y2});
    }
    return lines;
}

picture::MapScene mapScene(const std::string& input, const LineLayer& layer, const Analysis& analysis,
                           const ColouredColumn& coloured, bool junctions, ClassMethod method)
{
    picture::MapScene scene;
    // The title is the input's file name without its folders.
    scene.title = std::filesystem::path(input).filename().string();
    scene.unit = mapUnitOf(layer);
    scene.lines = drawnLines(layer, analysis);
    // For example, 12345 segments coloured by choice give "12,345 segments, angular analysis,
    // coloured by choice". With junctions the count is the crossings instead of the drawn lines.
    const char* elements = junctions ? "junctions" : analysis.segments ? "segments" : "lines";
    const std::size_t count = junctions ? analysis.crossings.size() : scene.lines.size();
    scene.subtitle = counted(count, elements) + (analysis.segments ? ", angular analysis" : "") +
                     ", coloured by " + coloured.name;
    // With junctions the lines are still drawn but carry no values, and each crossing becomes a
    // point carrying the junction colouring. Otherwise the values go to the lines.
    if (junctions) {
        for (const engine::Crossing& crossing : analysis.crossings)
            scene.points.push_back({crossing.x, crossing.y});
        scene.pointValues = coloured.values;
    } else {
        scene.lineValues = coloured.values;
    }
    scene.column = coloured.name;
    scene.classes = coloured.classes;
    scene.method = method;
    return scene;
}

picture::PlotScene plotScene(const std::string& input, const LineLayer& layer, const Analysis& analysis,
                             const ColouredColumn& coloured)
{
    picture::PlotScene scene;
    scene.title = std::filesystem::path(input).filename().string();
    scene.xName = "connectivity";
    if (analysis.segments) {
        const auto& radii = analysis.segments->measures.radii;
        // A segment analysis plots integration at the first radius measured, or integration with
        // no radius suffix when none was measured. An axial run uses integration_hh. Both columns
        // are then fetched by name through lineColumnValues.
        scene.yName = "integration" + radiusSuffix(radii.empty() ? std::nullopt : radii.front().radius);
    } else {
        scene.yName = "integration_hh";
    }
    scene.x = lineColumnValues(layer, analysis, scene.xName);
    scene.y = lineColumnValues(layer, analysis, scene.yName);
    scene.column = coloured.name;
    scene.values = coloured.values;
    scene.classes = coloured.classes;
    return scene;
}

} // namespace

PictureOutput::PictureOutput(std::string input, PictureSettings pictures, AnalysisSettings settings,
                             ColourSettings colour)
    : input_(std::move(input)), pictures_(std::move(pictures)), settings_(std::move(settings)),
      colour_(std::move(colour))
{
}

void PictureOutput::prepare()
{
    // A file that cannot be created is told before the analysis; the probe leaves nothing behind.
    for (const auto* files : {&pictures_.pictures, &pictures_.plots})
        for (const std::string& file : *files)
            AtomicFile probe(file);
}

void PictureOutput::write(const LineLayer& layer, const Analysis& analysis)
{
    // With no pictures and no plots, nothing is coloured or drawn.
    if (pictures_.pictures.empty() && pictures_.plots.empty())
        return;
    // The line colouring is computed once: the plots always use it, and the map uses it unless
    // junction colouring replaces it.
    const ColouredColumn lines = colourLines(layer, analysis, settings_, colour_);
    const double size = pictures_.size;
    const double pageSize = 1190; // points: the long side of an A3 page, for SVG and PDF
    if (!pictures_.pictures.empty()) {
        const std::optional<ColouredColumn> junctions =
            pictures_.junctions ? colourJunctions(analysis, settings_, colour_) : std::nullopt;
        const picture::MapScene scene = mapScene(input_, layer, analysis, junctions ? *junctions : lines,
                                                 junctions.has_value(), colour_.method);
        for (const std::string& file : pictures_.pictures) {
            const picture::PictureFormat format = *picture::pictureFormatOf(file);
            // A PNG is sized by pictures_.size pixels, 2400 by default. SVG and PDF use the fixed
            // 1190-point page, whatever size holds.
            picture::drawMapPicture(file, format, scene,
                                    format == picture::PictureFormat::Png ? size : pageSize);
        }
    }
    if (!pictures_.plots.empty()) {
        const picture::PlotScene scene = plotScene(input_, layer, analysis, lines);
        for (const std::string& file : pictures_.plots) {
            const picture::PictureFormat format = *picture::pictureFormatOf(file);
            picture::drawPlotPicture(file, format, scene,
                                     format == picture::PictureFormat::Png ? size : pageSize);
        }
    }
}

} // namespace vendral::cli
