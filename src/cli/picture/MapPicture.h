#pragma once

#include "cli/picture/Canvas.h"
#include "cli/picture/Legend.h"
#include "core/analysis/ColourClasses.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vendral::cli::picture {

// What a map picture shows, in map coordinates. Either the lines are coloured by their values, or
// (a junction picture) the lines are drawn thin and the points are coloured dots sized by value.
struct MapScene {
    std::string title;                             // the input's name
    std::string subtitle;                          // what is coloured by what
    std::string unit;                              // of the coordinates, for the scale bar ("m", "map units")
    std::vector<std::array<double, 4>> lines;      // x1, y1, x2, y2
    std::vector<std::optional<double>> lineValues; // one per line; empty for a junction picture
    std::vector<std::array<double, 2>> points;
    std::vector<std::optional<double>> pointValues; // one per point
    std::string column;
    ColourClasses classes;
    ClassMethod method = ClassMethod::Quantile;
};

// Where things went, for whoever checks the picture: map point (x, y) lies at pixel
// (left + (x - minX) * scale, top + (maxY - y) * scale).
struct MapLayout {
    double width = 0, height = 0;
    double left = 0, top = 0, scale = 1, minX = 0, maxY = 0;
    Legend legend;
    double scaleBarLength = 0; // in map units
};

// Draws the map into a picture whose long side is about `longSide` (pixels for PNG, points for SVG
// and PDF): the title, the map to scale with the strongest classes drawn last, the legend beside it
// and a scale bar below. Throws OutputError naming the file and the reason.
MapLayout drawMapPicture(const std::filesystem::path& file, PictureFormat format, const MapScene& scene,
                         double longSide);

// A round length for a scale bar no longer than `most`: 1, 2 or 5 times a power of ten.
double roundScaleLength(double most);

} // namespace vendral::cli::picture
