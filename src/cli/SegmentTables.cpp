/*
 * Lays out the segment measure table. segmentMeasureColumns names the columns, and
 * segmentMeasureValues gives one row's values in the same order; writeSegmentMeasures pairs the
 * two by index, so both must keep that order. Three columns come first, then twelve per radius in
 * the order of radiusMeasureNames, each name ending with radiusSuffix. Rows follow the build order
 * through rowSegment, and a missing value, such as choice when it was not computed, stays an empty
 * optional.
 */
#include "cli/SegmentTables.h"

#include "cli/CsvOut.h"
#include "cli/Radii.h"
#include "core/search/AngularValues.h"

namespace vendral::cli {

namespace {

// The measures of one radius, in the order of their columns.
const char* const radiusMeasureNames[] = {"node_count",   "total_depth",       "mean_depth",
                                          "integration",  "nain",              "choice",
                                          "nach",         "total_length",      "metric_mean_depth",
                                          "weighted_total_depth", "weighted_integration", "weighted_choice"};

} // namespace

std::vector<SegmentColumn> segmentMeasureColumns(const SegmentAnalysis& analysis)
{
    // connectivity is marked integer, like node_count below, so both are written without a decimal
    // part.
    std::vector<SegmentColumn> columns = {{"length", false}, {"connectivity", true}, {"angular_connectivity", false}};
    for (const search::RadiusMeasures& radius : analysis.measures.radii)
        for (const char* name : radiusMeasureNames)
            columns.push_back({name + radiusSuffix(radius.radius), std::string_view(name) == "node_count"});
    return columns;
}

std::vector<std::optional<double>> segmentMeasureValues(const SegmentAnalysis& analysis, std::size_t row)
{
    const network::SegmentGraph& graph = analysis.map.graph;
    const std::uint32_t s = analysis.rowSegment[row];
    std::vector<std::optional<double>> values = {
        graph.length[s], static_cast<double>(analysis.connectivity.connectivity[s]),
        search::rightAngles(analysis.connectivity.angularConnectivity[s])};
    for (const search::RadiusMeasures& m : analysis.measures.radii) {
        const search::SegmentSums sums = search::sumsOf(m, s);
        // An empty choice vector means choice was not computed at this radius; nach then has no
        // value either.
        const std::optional<double> choice = m.choice.empty() ? std::nullopt : std::optional(m.choice[s]);
        const std::optional<double> weightedChoice =
            m.weightedChoice.empty() ? std::nullopt : std::optional(m.weightedChoice[s]);
        // Twelve values per radius, in the order of radiusMeasureNames; adding a measure means
        // changing both lists together.
        values.insert(values.end(), {static_cast<double>(sums.nodeCount), search::rightAngles(sums.totalDepth),
                                     search::angularMeanDepth(sums), search::angularIntegration(sums),
                                     search::nain(sums), choice,
                                     choice ? search::nach(*choice, sums) : std::nullopt, sums.totalLength,
                                     search::metricMeanDepth(sums), search::weightedTotalDepth(sums),
                                     search::weightedIntegration(sums), weightedChoice});
    }
    return values;
}

void writeSegmentMeasures(const LineLayer& layer, const SegmentAnalysis& analysis, AtomicFile& out)
{
    CsvOut csv(out);
    const std::vector<SegmentColumn> columns = segmentMeasureColumns(analysis);
    for (const char* name : {"segment", "line"})
        csv.text(name);
    // The id column appears only when the layer has ids, and each row writes one under the same
    // test.
    if (!layer.ids.empty())
        csv.text("id");
    for (const char* name : {"x1", "y1", "x2", "y2"})
        csv.text(name);
    for (const SegmentColumn& column : columns)
        csv.text(column.name);
    csv.endRow();

    const network::SegmentGraph& graph = analysis.map.graph;
    for (std::size_t row = 0; row < analysis.rowSegment.size(); ++row) {
        const network::Segment& segment = graph.segments[analysis.rowSegment[row]];
        // Row and line numbers are written counting from 1.
        csv.number(row + 1);
        csv.number(std::size_t{segment.line} + 1);
        if (!layer.ids.empty())
            csv.text(layer.ids[segment.line]);
        for (const double v : {segment.x1, segment.y1, segment.x2, segment.y2})
            csv.number(v);
        const std::vector<std::optional<double>> values = segmentMeasureValues(analysis, row);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // The uint64 cast applies only to present values of integer columns; an absent value
            // goes through the optional overload.
            if (columns[c].integer && values[c])
                csv.number(static_cast<std::uint64_t>(*values[c]));
            else
                csv.number(values[c]);
        }
        csv.endRow();
    }
    // Flushes the CSV only; commit is left to the caller, as OutputFolder::write does.
    csv.flush();
}

} // namespace vendral::cli
