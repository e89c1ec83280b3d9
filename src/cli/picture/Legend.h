#pragma once

#include "cli/picture/Canvas.h"
#include "core/analysis/ColourClasses.h"

#include <string>
#include <vector>

namespace vendral::cli::picture {

// One class as the legend shows it: its colour and its breaks.
struct LegendRow {
    Rgb colour;
    double lower = 0, upper = 0;
    std::string label; // "lower – upper", with as many digits as tell the breaks apart
    double x = 0, y = 0, width = 0, height = 0; // where its swatch was drawn
};

struct Legend {
    std::vector<std::string> heading; // the column, its radius, the classes' method
    std::vector<LegendRow> rows;      // lowest class first
    std::size_t undefined = 0;        // elements without a value, drawn thin and grey
};

// The legend of a column's classes: a row per class, in the core's breaks and colours.
Legend legendOf(const std::string& column, const ColourClasses& classes, ClassMethod method,
                std::size_t undefined);

// What a column measures within, for the legend: "radius 800" for "nach_r800", "radius n" for the
// measures of the whole graph, nothing for local ones (connectivity, length, control).
std::string radiusOfColumn(const std::string& column);

// The grey of undefined values.
inline constexpr Rgb UndefinedGrey{160, 160, 160};

// Draws the legend from (x, y) downwards, its text scaled by `unit`; fills in where the swatches went.
// Returns the height it took.
double drawLegend(const Canvas& canvas, Legend& legend, double x, double y, double unit);

// Shortest labels that tell the values apart: significant digits from 3 up until no two differ only
// in digits not shown (at most 12).
std::vector<std::string> distinctLabels(const std::vector<double>& values);

} // namespace vendral::cli::picture
