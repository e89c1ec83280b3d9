/*
 * Builds a coloured map's legend and draws it. legendOf turns a column name and its colour classes
 * into heading lines and one row per class; each row's label shows the breaks with just enough
 * digits, using radiusOfColumn and distinctLabels. drawLegend draws those rows on a Canvas,
 * highest class at the top, and records each swatch's rectangle in its row.
 */
#include "cli/picture/Legend.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

namespace vendral::cli::picture {

namespace {

std::string formatted(double value, int digits)
{
    char buffer[40];
    // "%.*g" with `digits` significant digits: 1234.567 at 3 digits gives "1.23e+03".
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    return buffer;
}

// The radius of a suffix "_rn", "_r800" or "_r1_5" ending the name, as "n", "800", "1.5"; or empty.
std::string radiusSuffixOf(const std::string& column)
{
    const auto isDigits = [](const std::string& text) {
        return !text.empty() &&
               std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
    };
    // Occurrences of "_r" are tried from the right, so in "x_r2_r800" the "_r800" is found first;
    // one at the very start of the name is never taken.
    for (std::size_t at = column.rfind("_r"); at != std::string::npos && at > 0;
         at = column.rfind("_r", at - 1)) {
        std::string radius = column.substr(at + 2);
        const std::size_t point = radius.find('_');
        // "1_5" splits at its underscore into "1" and "5", both digits, and becomes "1.5"; "800_x"
        // fails, and the search moves left.
        if (radius == "n" || (point == std::string::npos ? isDigits(radius)
                                                         : isDigits(radius.substr(0, point)) &&
                                                               isDigits(radius.substr(point + 1)))) {
            if (point != std::string::npos)
                radius[point] = '.';
            return radius;
        }
    }
    return {};
}

} // namespace

std::vector<std::string> distinctLabels(const std::vector<double>& values)
{
    std::vector<std::string> labels;
    // The values 1.2341 and 1.2349 both print as "1.23" at 3 digits, so 4 digits are tried, giving
    // "1.234" and "1.235". Equal values share a label and do not count as a clash. If 12 digits
    // still clash, the 12-digit labels are returned.
    for (int digits = 3; digits <= 12; ++digits) {
        labels.clear();
        std::set<std::string> seen;
        std::set<double> distinct(values.begin(), values.end());
        for (const double v : values)
            labels.push_back(formatted(v, digits));
        for (const double v : distinct)
            seen.insert(formatted(v, digits));
        if (seen.size() == distinct.size())
            break;
    }
    return labels;
}

std::string radiusOfColumn(const std::string& column)
{
    if (const std::string radius = radiusSuffixOf(column); !radius.empty())
        return "radius " + radius;
    static const std::set<std::string> local = {"length", "connectivity", "angular_connectivity", "control",
                                                "controllability"};
    // Any other name without a radius suffix counts as measured over the whole graph.
    return local.count(column) ? std::string() : "radius n";
}

Legend legendOf(const std::string& column, const ColourClasses& classes, ClassMethod method,
                std::size_t undefined)
{
    Legend legend;
    legend.heading.push_back(column);
    if (const std::string radius = radiusOfColumn(column); !radius.empty())
        legend.heading.push_back(radius);
    legend.heading.push_back(std::to_string(classes.count()) +
                             (classes.count() == 1 ? " class, " : " classes, ") + classMethodName(method));
    // The breaks are the minimum followed by each class's upper bound, so row c runs from label c
    // to label c + 1: three classes give four labels.
    std::vector<double> breaks = {classes.minimum};
    breaks.insert(breaks.end(), classes.upper.begin(), classes.upper.end());
    const std::vector<std::string> labels = distinctLabels(breaks);
    for (std::size_t c = 0; c < classes.count(); ++c)
        legend.rows.push_back(
            {classes.colour(c), classes.lower(c), classes.upper[c], labels[c] + " \u2013 " + labels[c + 1]});
    legend.undefined = undefined;
    return legend;
}

double drawLegend(const Canvas& canvas, Legend& legend, double x, double y, double unit)
{
    cairo_t* cr = canvas.cr();
    const double top = y;
    canvas.setColour({0, 0, 0});
    y += 16 * unit;
    // At unit 1, the bold first line has its baseline 16 below the top. Each further heading line
    // is 18 lower, then 12 of space comes before the 20-high rows.
    canvas.text(legend.heading.front(), x, y, 15 * unit, true);
    for (std::size_t i = 1; i < legend.heading.size(); ++i) {
        y += 18 * unit;
        canvas.text(legend.heading[i], x, y, 12 * unit);
    }
    y += 12 * unit;
    const double rowHeight = 20 * unit, swatchWidth = 30 * unit, swatchHeight = 13 * unit;
    // Highest class at the top, as on the map the strongest lines stand out.
    for (auto row = legend.rows.rbegin(); row != legend.rows.rend(); ++row) {
        row->x = x;
        // The 13-high swatch is centred in its 20-high row, and a label baseline 4.5 below the
        // row's middle roughly centres 12-size text beside it.
        row->y = y + (rowHeight - swatchHeight) / 2;
        row->width = swatchWidth;
        row->height = swatchHeight;
        canvas.setColour(row->colour);
        cairo_rectangle(cr, row->x, row->y, row->width, row->height);
        cairo_fill(cr);
        canvas.setColour({0, 0, 0});
        canvas.text(row->label, x + swatchWidth + 8 * unit, y + rowHeight / 2 + 4.5 * unit, 12 * unit);
        y += rowHeight;
    }
    // Elements without a value get a thin grey line, as on the map, and only when there are any.
    if (legend.undefined > 0) {
        canvas.setColour(UndefinedGrey);
        cairo_set_line_width(cr, 1.5 * unit);
        cairo_move_to(cr, x, y + rowHeight / 2);
        cairo_line_to(cr, x + swatchWidth, y + rowHeight / 2);
        cairo_stroke(cr);
        canvas.setColour({0, 0, 0});
        canvas.text("no value (" + std::to_string(legend.undefined) + ")", x + swatchWidth + 8 * unit,
                    y + rowHeight / 2 + 4.5 * unit, 12 * unit);
        y += rowHeight;
    }
    return y - top;
}

} // namespace vendral::cli::picture
