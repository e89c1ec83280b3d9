/*
 * Chooses the numeric column that colours lines and junctions and sorts its values into colour
 * classes. Before any analysis, column names come from empty measures shaped by the settings, so
 * --colour-by can be checked early. After the analysis, values come from the same measure tables,
 * one per line or segment row.
 */
#include "cli/Colouring.h"

#include "cli/MeasureTables.h"
#include "cli/SegmentTables.h"

#include <algorithm>
#include <cmath>

namespace vendral::cli {

namespace {

// Empty measures with the columns an analysis with these settings gives: the names depend only on the
// radii and on whether choice was computed.
engine::Measures measuresShapedBy(const AnalysisSettings& settings)
{
    engine::Measures measures;
    measures.radii = settings.radii;
    if (settings.choice)
        measures.choice.emplace();
    return measures;
}

SegmentAnalysis segmentsShapedBy(const AnalysisSettings& settings)
{
    SegmentAnalysis analysis;
    // Radius n comes first, as a RadiusMeasures with its default radius.
    if (settings.segmentRadii.n)
        analysis.measures.radii.push_back({});
    for (const double r : settings.segmentRadii.finite) {
        search::RadiusMeasures radius;
        radius.radius = r;
        analysis.measures.radii.push_back(radius);
    }
    return analysis;
}

std::size_t indexOf(const std::vector<std::string>& names, const std::string& name)
{
    // A name that is absent gives names.size(), which callers treat as no such column.
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

ColouredColumn classify(std::string name, std::vector<std::optional<double>> values, ClassMethod method)
{
    std::vector<double> defined;
    defined.reserve(values.size());
    // Classes are built from the finite values alone, while the column keeps every value, nullopt
    // included, so rows stay aligned.
    for (const auto& v : values)
        if (v && std::isfinite(*v))
            defined.push_back(*v);
    ColouredColumn column{std::move(name), std::move(values), {}};
    column.classes = colourClasses(defined, method);
    return column;
}

} // namespace

std::string defaultColourColumn(const AnalysisSettings& settings)
{
    if (!settings.segment)
        return "integration_hh";
    const std::vector<double>& finite = settings.segmentRadii.finite;
    // A segment run is coloured by nach at its largest finite radius, e.g. 1200 out of {400,
    // 1200}, or at radius n when there is none.
    if (finite.empty())
        return "nach" + radiusSuffix(std::nullopt);
    return "nach" + radiusSuffix(*std::max_element(finite.begin(), finite.end()));
}

std::vector<std::string> lineColourColumns(const AnalysisSettings& settings)
{
    std::vector<std::string> names;
    if (settings.segment) {
        for (const SegmentColumn& column : segmentMeasureColumns(segmentsShapedBy(settings)))
            names.push_back(column.name);
        return names;
    }
    names = measureColumns(measuresShapedBy(settings));
    // length is no measure column; it is computed from the geometry and listed first.
    names.insert(names.begin(), "length");
    return names;
}

std::vector<std::string> junctionColourColumns(const AnalysisSettings& settings)
{
    if (settings.segment || !settings.dual)
        return {};
    engine::Measures measures = measuresShapedBy(settings);
    measures.choice.reset(); // the junctions have no choice
    return measureColumns(measures);
}

std::string colourColumnProblem(const std::string& column, const AnalysisSettings& settings)
{
    const std::vector<std::string> names = lineColourColumns(settings);
    // An empty column means the default, which always exists.
    if (column.empty() || std::find(names.begin(), names.end(), column) != names.end())
        return {};
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    return "--colour-by " + column + ": the " + (settings.segment ? "segments" : "lines") +
           " have no numeric column of that name; they have " + list;
}

std::vector<std::optional<double>> lineColumnValues(const LineLayer& layer, const Analysis& analysis,
                                                    const std::string& name)
{
    std::vector<std::optional<double>> values;
    if (analysis.segments) {
        std::vector<std::string> names;
        for (const SegmentColumn& column : segmentMeasureColumns(*analysis.segments))
            names.push_back(column.name);
        const std::size_t index = indexOf(names, name);
        for (std::size_t row = 0; row < analysis.segments->rowSegment.size(); ++row)
            values.push_back(index < names.size() ? segmentMeasureValues(*analysis.segments, row)[index]
                                                  : std::nullopt);
    } else if (name == "length") {
        for (const engine::Line& line : layer.lines)
            values.push_back(std::hypot(line.x2 - line.x1, line.y2 - line.y1));
    } else {
        const std::vector<std::string> names = measureColumns(analysis.primal);
        const std::size_t index = indexOf(names, name);
        for (std::size_t i = 0; i < layer.lines.size(); ++i)
            values.push_back(index < names.size()
                                 ? measureValues(analysis.primal, analysis.lineValues, i)[index]
                                 : std::nullopt);
    }
    return values;
}

ColouredColumn colourLines(const LineLayer& layer, const Analysis& analysis, const AnalysisSettings& settings,
                           const ColourSettings& colour)
{
    const std::string name = colour.column.empty() ? defaultColourColumn(settings) : colour.column;
    return classify(name, lineColumnValues(layer, analysis, name), colour.method);
}

std::optional<ColouredColumn> colourJunctions(const Analysis& analysis, const AnalysisSettings& settings,
                                              const ColourSettings& colour)
{
    if (!analysis.dual)
        return std::nullopt;
    const std::vector<std::string> names = measureColumns(*analysis.dual);
    std::string name = colour.column.empty() ? defaultColourColumn(settings) : colour.column;
    // A line column that the junctions lack, such as length or a choice column, falls back to
    // integration_hh.
    if (indexOf(names, name) == names.size())
        name = "integration_hh";
    const std::size_t index = indexOf(names, name);
    std::vector<std::optional<double>> values;
    values.reserve(analysis.crossings.size());
    for (std::size_t i = 0; i < analysis.crossings.size(); ++i)
        values.push_back(measureValues(*analysis.dual, analysis.junctionValues, i)[index]);
    return classify(name, std::move(values), colour.method);
}

} // namespace vendral::cli
