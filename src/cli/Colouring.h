#pragma once

#include "cli/Analysis.h"
#include "cli/LineLayer.h"
#include "core/analysis/ColourClasses.h"

#include <optional>
#include <string>
#include <vector>

namespace vendral::cli {

// Which column the pictures and the GIS styles colour by, and how its values are cut into classes.
struct ColourSettings {
    std::string column; // empty: the default of the analysis (defaultColourColumn)
    ClassMethod method = ClassMethod::Quantile;
};

// One result layer's values of the colour column, one per element in the order of its table (empty
// where undefined), and their classes.
struct ColouredColumn {
    std::string name;
    std::vector<std::optional<double>> values;
    ColourClasses classes;
};

// Integration at radius n for axial lines; NACH at the largest finite radius for segments (at radius n
// when there is no finite radius).
std::string defaultColourColumn(const AnalysisSettings& settings);

// The numeric columns the lines (or segments) of an analysis with these settings have in their table,
// and those of the junctions (none without the dual or for segments).
std::vector<std::string> lineColourColumns(const AnalysisSettings& settings);
std::vector<std::string> junctionColourColumns(const AnalysisSettings& settings);

// What is wrong with the colour column for these settings (a name that is no numeric column of the
// lines' or segments' table, with the names it could be), or nothing.
std::string colourColumnProblem(const std::string& column, const AnalysisSettings& settings);

// The values of a numeric column of the lines (of the segments of a segment analysis), one per row of
// their table; all empty for a name the table does not have.
std::vector<std::optional<double>> lineColumnValues(const LineLayer& layer, const Analysis& analysis,
                                                    const std::string& name);

// The colour column of the lines, or of the segments of a segment analysis.
ColouredColumn colourLines(const LineLayer& layer, const Analysis& analysis, const AnalysisSettings& settings,
                           const ColourSettings& colour);

// The colour column of the junctions: the same column when the junctions have it, else their
// integration at radius n; none without junction measures.
std::optional<ColouredColumn> colourJunctions(const Analysis& analysis, const AnalysisSettings& settings,
                                              const ColourSettings& colour);

} // namespace vendral::cli
