#pragma once

#include "cli/gis/GisFormats.h"
#include "cli/gis/GisLayer.h"
#include "cli/gis/QgisStyle.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vendral::gis {

// One result column: a value per element, empty where the measure is undefined.
struct GisColumn {
    std::string name;
    bool integer = false;
    std::vector<std::optional<double>> values;
};

// A junction at its place in the input's coordinates, with the numbers of its two lines.
struct GisJunction {
    double x, y;
    int firstLine, secondLine;
};

// A segment: a straight piece of an input line, in the input's coordinates.
struct GisSegment {
    double x1, y1, x2, y2;
    std::size_t line; // index into the input layer's lines
};

struct GisResults {
    std::vector<GisColumn> lineColumns; // one value per line of the input layer, in its order
    std::vector<GisJunction> junctions;
    std::vector<GisColumn> junctionColumns; // one value per junction
    // A segment analysis writes one layer, "segments", instead of the lines and junctions.
    bool segmentAnalysis = false;
    std::vector<GisSegment> segments;
    std::vector<GisColumn> segmentColumns; // one value per segment
    // How QGIS is to colour each layer when it opens it; none: QGIS's own single colour.
    std::optional<LayerStyle> lineStyle, junctionStyle, segmentStyle;
};

// What was written, for the summary.
struct GisWriteReport {
    std::vector<std::filesystem::path> files; // every file of the result, sidecars included
    std::vector<std::string> warnings;        // what GDAL said that did not stop it
};

// Writes the results as GIS layers in `format`: "lines", every axial line of `input` as its own
// two-point line with its number ("line"), its source feature's id ("source_id"), that feature's
// attributes and the line columns; and "junctions", points with their number, their two lines and
// the junction columns; or, for a segment analysis, "segments": every segment as a line with its
// number ("segment"), its input line's number ("line"), the source feature's id and attributes and
// the segment columns. The input's coordinate system is carried over. A layer with a style gets it as
// its default: in a GeoPackage a row of the "layer_styles" table QGIS reads, beside the other formats
// a NAME.qml file, which QGIS loads with NAME.shp or NAME.geojson. Shapefile fields get the
// short names of shortFieldName. All files are written under temporary names in the target's folder
// and renamed into place only when every one is complete. Throws GisError naming the file and the
// reason; nothing is left behind then.
GisWriteReport writeGisResults(const std::filesystem::path& target, GisFormat format, const GisLayer& input,
                               const GisResults& results);

} // namespace vendral::gis
