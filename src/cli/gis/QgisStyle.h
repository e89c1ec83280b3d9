#pragma once

#include <string>
#include <vector>

namespace vendral::gis {

// One class of a graduated style: the values above `lower` up to `upper` (from `lower` itself for the
// first class), drawn in a colour, at a place 0..1 on the ramp that sets the line width or point size.
struct StyleClass {
    double lower = 0, upper = 0;
    int red = 0, green = 0, blue = 0;
    double position = 0;
};

// How a result layer is coloured: its column and the classes of the column's values.
struct LayerStyle {
    std::string column;
    std::vector<StyleClass> classes;
};

enum class StyleGeometry { Lines, Points };

// A QGIS layer style (QML) with a graduated renderer on `field`: one range per class in its colour,
// lines wider and points larger for higher classes, features drawn in ascending order of the field
// so that the highest lie on top. Features whose value is empty fall in no range and are not drawn.
std::string qgisStyleQml(const LayerStyle& style, const std::string& field, StyleGeometry geometry);

// The style's name as it is stored and shown in QGIS.
std::string styleNameOf(const LayerStyle& style);

} // namespace vendral::gis
