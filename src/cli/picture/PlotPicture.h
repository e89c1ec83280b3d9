#pragma once

#include "cli/picture/Canvas.h"
#include "core/analysis/ColourClasses.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vendral::cli::picture {

// What the plot shows: the intelligibility scatter (one dot per element: connectivity across,
// integration up) and the histogram of the colour column, in its classes' colours.
struct PlotScene {
    std::string title;
    std::string xName, yName;
    std::vector<std::optional<double>> x, y; // one per element; a pair with either undefined is left out
    std::string column;
    std::vector<std::optional<double>> values;
    ColourClasses classes;
};

// The least-squares line of y on x and its r² over the pairs with both defined; none with fewer than
// two pairs or no spread.
struct Fit {
    double slope = 0, intercept = 0, r2 = 0;
};
std::optional<Fit> fitLine(const std::vector<std::optional<double>>& x,
                           const std::vector<std::optional<double>>& y);

// Two panels side by side in one picture of width `longSide` and half that height: the scatter with
// its fitted line and r² in the corner on the left, the histogram on the right. Throws OutputError
// naming the file and the reason.
void drawPlotPicture(const std::filesystem::path& file, PictureFormat format, const PlotScene& scene,
                     double longSide);

} // namespace vendral::cli::picture
