/*
 * Turns an analysis into gis::GisResults and hands them to writeGisResults together with a source
 * layer. A segment analysis fills only the segment layer and its style. An axial analysis fills
 * the line columns and the junctions, and also their columns when a dual analysis exists. The
 * attributes come from the GisLayer the input was read from; for text input they come from a layer
 * built here with one feature per line. GDAL's errors become OutputError, and its warnings are
 * kept with the file name in front.
 */
#include "cli/gis/GisOutput.h"

#include "cli/Errors.h"
#include "cli/MeasureTables.h"
#include "cli/SegmentTables.h"
#include "cli/gis/GdalSession.h"
#include "cli/gis/GisInput.h"
#include "cli/gis/GisWriter.h"
#include "cli/gis/StagingFolder.h"

namespace vendral::cli {

namespace {

// Whether a measure column holds whole numbers: connectivity, total depths and node counts.
bool isCount(const std::string& name)
{
    // For example "total_depth_r3" or "node_count" are written as integers, while "integration" is
    // written as a real.
    return name == "connectivity" || name.starts_with("total_depth") || name.starts_with("node_count");
}

// The measure columns of every element, as the measure tables show them.
std::vector<gis::GisColumn> columnsOf(const engine::Measures& measures, const std::vector<float>& values,
                                      std::size_t count)
{
    const std::vector<std::string> names = measureColumns(measures);
    std::vector<gis::GisColumn> columns(names.size());
    for (std::size_t c = 0; c < names.size(); ++c) {
        columns[c].name = names[c];
        columns[c].integer = isCount(names[c]);
        columns[c].values.reserve(count);
    }
    for (std::size_t i = 0; i < count; ++i) {
        // Each row holds one value per column name, in the same order, so column c takes row[c]
        // and a missing value stays nullopt.
        const std::vector<std::optional<double>> row = measureValues(measures, values, i);
        for (std::size_t c = 0; c < columns.size(); ++c)
            columns[c].values.push_back(row[c]);
    }
    return columns;
}

// A layer read from a text format: its lines, each its own feature, with its id where it has one.
gis::GisLayer sourceOf(const LineLayer& layer)
{
    gis::GisLayer source;
    if (!layer.ids.empty())
        source.fields.push_back({"id", gis::FieldKind::Text, 0, 0});
    for (std::size_t i = 0; i < layer.lines.size(); ++i) {
        const engine::Line& line = layer.lines[i];
        // Line i points to feature i, whose id is i + 1, so the ids count from 1.
        source.lines.push_back({line.x1, line.y1, line.x2, line.y2, i});
        gis::GisFeature feature{static_cast<std::int64_t>(i + 1), {}};
        if (!layer.ids.empty())
            feature.values.push_back(layer.ids[i]);
        source.features.push_back(std::move(feature));
    }
    return source;
}

// The line and junction columns of an axial analysis.
void addAxialColumns(const LineLayer& layer, const Analysis& analysis, gis::GisResults& results)
{
    results.lineColumns = columnsOf(analysis.primal, analysis.lineValues, layer.lines.size());
    // The two crossing line indexes of each junction are written counted from 1.
    for (const engine::Crossing& crossing : analysis.crossings)
        results.junctions.push_back({crossing.x, crossing.y, static_cast<int>(crossing.first + 1),
                                     static_cast<int>(crossing.second + 1)});
    if (analysis.dual)
        results.junctionColumns =
            columnsOf(*analysis.dual, analysis.junctionValues, analysis.crossings.size());
}

// The segments in the order of the table, with their measure columns.
void addSegments(const SegmentAnalysis& analysis, gis::GisResults& results)
{
    results.segmentAnalysis = true;
    const std::vector<SegmentColumn> names = segmentMeasureColumns(analysis);
    results.segmentColumns.resize(names.size());
    for (std::size_t c = 0; c < names.size(); ++c) {
        results.segmentColumns[c].name = names[c].name;
        results.segmentColumns[c].integer = names[c].integer;
        results.segmentColumns[c].values.reserve(analysis.rowSegment.size());
    }
    // Rows follow analysis.rowSegment, so the segment layer has the same order as the segment
    // table and row r of every column belongs to segment r.
    for (std::size_t row = 0; row < analysis.rowSegment.size(); ++row) {
        const network::Segment& s = analysis.map.graph.segments[analysis.rowSegment[row]];
        results.segments.push_back({s.x1, s.y1, s.x2, s.y2, s.line});
        const std::vector<std::optional<double>> values = segmentMeasureValues(analysis, row);
        for (std::size_t c = 0; c < names.size(); ++c)
            results.segmentColumns[c].values.push_back(values[c]);
    }
}

gis::LayerStyle styleOf(const ColouredColumn& column)
{
    // One style class per colour class of the column, with its bounds, colour and position as the
    // pictures use them.
    gis::LayerStyle style{column.name, {}};
    const ColourClasses& classes = column.classes;
    for (std::size_t c = 0; c < classes.count(); ++c) {
        const Rgb colour = classes.colour(c);
        style.classes.push_back(
            {classes.lower(c), classes.upper[c], colour.red, colour.green, colour.blue, classes.position(c)});
    }
    return style;
}

} // namespace

void GisOutput::prepare()
{
    try {
        // The folder only has to be made and is dropped at the end of this scope, so a place that
        // cannot take results fails here as OutputError rather than in write.
        gis::StagingFolder probe(file_.parent_path());
    } catch (const gis::GisError& e) {
        throw OutputError(e.what());
    }
}

void GisOutput::write(const LineLayer& layer, const Analysis& analysis)
{
    gis::GisResults results;
    // The line colouring goes to whichever layer carries the lines: the segments of a segment
    // analysis, otherwise the axial lines.
    const gis::LayerStyle lineStyle = styleOf(colourLines(layer, analysis, settings_, colour_));
    if (analysis.segments) {
        addSegments(*analysis.segments, results);
        results.segmentStyle = lineStyle;
    } else {
        addAxialColumns(layer, analysis, results);
        results.lineStyle = lineStyle;
        // Junctions get a style only when colourJunctions returns one.
        if (const auto junctions = colourJunctions(analysis, settings_, colour_))
            results.junctionStyle = styleOf(*junctions);
    }
    try {
        const std::shared_ptr<const gis::GisLayer> source = gisSourceOf(layer);
        // A GIS input passes its own layer, so the results keep its attributes and coordinate
        // system; text input gets the layer sourceOf builds, with an id field only when the layer
        // has ids.
        const gis::GisWriteReport report =
            source ? gis::writeGisResults(file_, format_, *source, results)
                   : gis::writeGisResults(file_, format_, sourceOf(layer), results);
        for (const std::string& warning : report.warnings)
            warnings_.push_back(file_.string() + ": " + warning);
    } catch (const gis::GisError& e) {
        throw OutputError(e.what());
    }
}

} // namespace vendral::cli
