#pragma once

#include "cli/Analysis.h"
#include "cli/AtomicFile.h"
#include "cli/LineLayer.h"

#include <optional>
#include <string>
#include <vector>

namespace vendral::cli {

// The names of the measure columns, from connectivity to the window's value (choice's columns when it
// was computed, four columns per radius), and the values of element i in that order: connectivity and
// total depth are whole numbers; an undefined measure is empty. The tables and the GIS layers show the
// same values.
std::vector<std::string> measureColumns(const engine::Measures& measures);
std::vector<std::optional<double>> measureValues(const engine::Measures& measures,
                                                 const std::vector<float>& values, std::size_t i);

// The column names of the two measure tables, in order (the id columns only when the layer has ids;
// a line's end points and length, a junction's point; then the measure columns).
std::vector<std::string> lineMeasureColumns(const LineLayer& layer, const engine::Measures& measures);
std::vector<std::string> junctionMeasureColumns(const LineLayer& layer, const engine::Measures& measures);

// One row per line (or junction) with its measures, comma-separated with a header, rows ended by a
// line feed. Numbers in the shortest form that reads back to the same double; an undefined measure is
// an empty cell.
void writeLineMeasures(const LineLayer& layer, const Analysis& analysis, AtomicFile& out);
void writeJunctionMeasures(const LineLayer& layer, const Analysis& analysis, AtomicFile& out);

} // namespace vendral::cli
