/*
 * Builds the measure tables. measureColumns and measureValues give matching lists of names and
 * values for one element. The line and junction writers then stream rows through CsvOut: a running
 * number, ids when present, geometry, then the measure cells. The column list and the row values
 * must keep the same order, since only position ties a value to its name.
 */
#include "cli/MeasureTables.h"

#include "cli/CsvOut.h"
#include "core/engine/Formulas.h"

#include <cmath>
#include <optional>

namespace vendral::cli {

namespace {

// Writes one header row with the names as text cells, quoted where needed.
void header(CsvOut& csv, const std::vector<std::string>& columns)
{
    for (const std::string& name : columns)
        csv.text(name);
    csv.endRow();
}

// The measure cells of element i, from connectivity to the window's value.
void measureCells(CsvOut& csv, const engine::Measures& m, const std::vector<float>& values, std::size_t i)
{
    // The loop starts at 2 because the row's first two entries are connectivity and total depth,
    // which are already written straight from the integer arrays; this way each column is written
    // once.
    const std::vector<std::optional<double>> row = measureValues(m, values, i);
    // Connectivity and total depth are whole numbers, written as such.
    csv.number(m.connectivity[i]);
    csv.number(m.totalDepthN[i]);
    for (std::size_t c = 2; c < row.size(); ++c)
        csv.number(row[c]);
}

} // namespace

std::vector<std::string> measureColumns(const engine::Measures& measures)
{
    std::vector<std::string> columns = {"connectivity",        "total_depth",
                                        "node_count",          "mean_depth",
                                        "relative_asymmetry",  "real_relative_asymmetry",
                                        "integration_hh",      "nain",
                                        "harmonic_mean_depth", "entropy",
                                        "relativised_entropy"};
    // Choice's three columns appear only when choice was computed, matching the insert in
    // measureValues.
    if (measures.choice)
        columns.insert(columns.end(), {"choice", "normalised_choice", "nach"});
    // Adds four columns per radius: radii {3, 5} add node_count_r3 through integration_hh_r3 and
    // then the same four with _r5, eight columns in all.
    for (const int r : measures.radii) {
        const std::string suffix = "_r" + std::to_string(r);
        for (const char* name : {"node_count", "total_depth", "mean_depth", "integration_hh"})
            columns.push_back(name + suffix);
    }
    columns.insert(columns.end(), {"control", "controllability", "normalised_value"});
    return columns;
}

std::vector<std::optional<double>> measureValues(const engine::Measures& m, const std::vector<float>& values,
                                                 std::size_t i)
{
    // The reach k and total depth td at radius n feed every measure formula at radius n below.
    const std::uint32_t k = m.reachN[i];
    const std::uint64_t td = m.totalDepthN[i];
    std::vector<std::optional<double>> row = {static_cast<double>(m.connectivity[i]),
                                              static_cast<double>(td),
                                              static_cast<double>(k),
                                              engine::meanDepth(k, td),
                                              engine::relativeAsymmetry(k, td),
                                              engine::realRelativeAsymmetry(k, td),
                                              engine::integrationHH(k, td),
                                              engine::nain(k, td),
                                              engine::harmonicMeanDepth(k, m.spreadN[i]),
                                              engine::depthEntropy(k, m.spreadN[i]),
                                              engine::relativisedEntropy(k, td, m.spreadN[i])};
    if (m.choice) {
        const double choice = (*m.choice)[i];
        // Normalised choice scales choice by the reach k, and NACH scales it by the total depth
        // td.
        row.insert(row.end(), {choice, engine::normalisedChoice(k, choice), engine::nach(choice, td)});
    }
    for (std::size_t r = 0; r < m.radii.size(); ++r) {
        const std::uint32_t kr = m.reachR[r][i];
        const std::uint64_t tdr = m.totalDepthR[r][i];
        row.insert(row.end(), {static_cast<double>(kr), static_cast<double>(tdr), engine::meanDepth(kr, tdr),
                               engine::integrationHH(kr, tdr)});
    }
    row.push_back(m.control[i]);
    row.push_back(m.controllability[i]);
    // A single element is not analysed: it has no value.
    row.push_back(values.size() > 1 ? std::optional<double>(values[i]) : std::nullopt);
    return row;
}

std::vector<std::string> lineMeasureColumns(const LineLayer& layer, const engine::Measures& measures)
{
    std::vector<std::string> columns = {"line"};
    if (!layer.ids.empty())
        columns.push_back("id");
    columns.insert(columns.end(), {"x1", "y1", "x2", "y2", "length"});
    const auto measured = measureColumns(measures);
    columns.insert(columns.end(), measured.begin(), measured.end());
    return columns;
}

std::vector<std::string> junctionMeasureColumns(const LineLayer& layer, const engine::Measures& measures)
{
    std::vector<std::string> columns = {"junction", "first_line", "second_line"};
    if (!layer.ids.empty())
        columns.insert(columns.end(), {"first_id", "second_id"});
    columns.insert(columns.end(), {"x", "y"});
    const auto measured = measureColumns(measures);
    columns.insert(columns.end(), measured.begin(), measured.end());
    return columns;
}

void writeLineMeasures(const LineLayer& layer, const Analysis& analysis, AtomicFile& out)
{
    const engine::Measures& m = analysis.primal;
    CsvOut csv(out);
    header(csv, lineMeasureColumns(layer, m));
    for (std::size_t i = 0; i < layer.lines.size(); ++i) {
        // Line numbers count from 1, matching the ids that vendral-make-city writes.
        csv.number(i + 1);
        if (!layer.ids.empty())
            csv.text(layer.ids[i]);
        const engine::Line& line = layer.lines[i];
        csv.number(line.x1);
        csv.number(line.y1);
        csv.number(line.x2);
        csv.number(line.y2);
        // Length is the straight distance between the end points: a line from (0, 0) to (3, 4) has
        // length 5.
        csv.number(std::hypot(line.x2 - line.x1, line.y2 - line.y1));
        measureCells(csv, m, analysis.lineValues, i);
        csv.endRow();
    }
    // Writes the final rows still held in the buffer, which are fewer than CsvOut's 1 MiB
    // threshold.
    csv.flush();
}

void writeJunctionMeasures(const LineLayer& layer, const Analysis& analysis, AtomicFile& out)
{
    // Requires analysis.dual to hold a value; callers must write this table only when the junction
    // analysis ran.
    const engine::Measures& m = *analysis.dual;
    CsvOut csv(out);
    header(csv, junctionMeasureColumns(layer, m));
    for (std::size_t j = 0; j < analysis.crossings.size(); ++j) {
        const engine::Crossing& c = analysis.crossings[j];
        csv.number(j + 1);
        // The crossing's line indices are 0-based; adding 1 matches the line column of the lines
        // table.
        csv.number(c.first + 1);
        csv.number(c.second + 1);
        if (!layer.ids.empty()) {
            // Ids are looked up through the crossing's two line indices, so they match the
            // first_line and second_line cells.
            csv.text(layer.ids[c.first]);
            csv.text(layer.ids[c.second]);
        }
        csv.number(c.x);
        csv.number(c.y);
        measureCells(csv, m, analysis.junctionValues, j);
        csv.endRow();
    }
    csv.flush();
}

} // namespace vendral::cli
