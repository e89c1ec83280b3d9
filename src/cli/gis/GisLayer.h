#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace vendral::gis {

// The kinds of attribute a GIS layer holds, as far as the results need to tell them apart: numbers
// are written back as numbers, dates as dates, everything else as text.
enum class FieldKind { Integer, Integer64, Real, Text, Date, Time, DateTime };

struct GisField {
    std::string name;
    FieldKind kind = FieldKind::Text;
    int width = 0;     // 0: the format's default
    int precision = 0; // digits after the point of a real, where the format keeps it
};

// A null or unset attribute is monostate; dates and times are kept as GDAL's text for them.
using FieldValue = std::variant<std::monostate, std::int64_t, double, std::string>;

// A feature of the source layer that gave at least one axial line.
struct GisFeature {
    std::int64_t id = 0;            // the feature id the source format gives (GDAL's FID)
    std::vector<FieldValue> values; // one per field of the layer
};

// One straight piece of a source polyline, in the layer's own coordinates.
struct GisLine {
    double x1, y1, x2, y2;
    std::size_t feature; // index into GisLayer::features
};

// What reading a layer found besides its lines, for the summary.
struct GisReadReport {
    std::size_t featureCount = 0;                     // features in the layer
    std::size_t lineFeatureCount = 0;                 // features that gave at least one line
    std::size_t zeroLengthPieces = 0;                 // pieces between two equal vertices, not lines
    std::map<std::string, std::size_t> skippedByType; // features that are not lines, by geometry type
    std::vector<std::string> problems; // "feature 12: empty geometry", one per feature read but not used
    std::vector<std::string> warnings; // what GDAL said while reading that did not stop it
    bool openStreetMap = false;        // read through GDAL's OSM driver: the features are ways
    std::string network;               // the OpenStreetMap network the ways were chosen for; empty: none
    std::string where;                 // the user's own filter; empty: none
    std::size_t filteredOut = 0;       // features the network and the user's filter left out
    std::map<std::string, std::size_t> keptByHighway; // features that gave lines, by their highway tag
};

// A line layer read from a GIS file: its axial lines, the features they came from with their
// attributes, and the coordinate system (WKT, empty when the layer has none).
struct GisLayer {
    std::string fileName;
    std::string driverName; // GDAL's long name of the format, e.g. "GeoPackage"
    std::string layerName;
    std::string crsWkt;
    std::string crsName;       // the coordinate system's name and code, for the summary; empty: none
    std::string projectedFrom; // the file's own system when the lines were projected; empty: not projected
    bool geographic = false;   // the lines are in longitude and latitude
    std::vector<GisField> fields;
    std::vector<GisFeature> features;
    std::vector<GisLine> lines;
    GisReadReport report;
};

} // namespace vendral::gis
