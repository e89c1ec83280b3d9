#pragma once

#include "cli/gis/GisLayer.h"
#include "cli/gis/Reprojection.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vendral::gis {

struct GisReadOptions {
    std::optional<std::string> layerName;
    // OpenStreetMap files only: the network whose ways are read (osmNetworks); default walk.
    std::optional<std::string> network;
    std::string where; // OGR SQL on the layer's attributes: only the features it holds for are read
    CrsChoice crs;
    std::function<void(double fractionDone)> progress; // told now and then while reading; may be empty
};

// Reads the line layer of any vector file GDAL reads: the layer named `layerName`, or else the only
// line layer of the file (of an OpenStreetMap file, its ways: the lines layer). Each straight piece of
// a (multi-)polyline becomes one axial line; features that are not lines are counted by type, and
// features with no, empty or unusable geometry are listed by their id, all in the report. Features the
// network or the user's filter leave out are counted. The lines are then projected as options.crs
// says. Throws GisError when the file cannot be opened or read through, when the layer is missing or
// ambiguous (the message lists the file's layers), when a filter does not compile or a network is
// asked of a file that is not OpenStreetMap, or when the lines cannot be projected.
GisLayer readGisLayer(const std::filesystem::path& file, const GisReadOptions& options);

// The layer as the file holds it, not projected.
GisLayer readGisLayer(const std::filesystem::path& file, const std::optional<std::string>& layerName = {});

// Whether the file is for the GIS reader: GDAL recognises it as vector data (a CSV only when its
// header, `firstLine`, names a WKT geometry column), or its extension is one of the GIS formats, so
// that a damaged one is told GDAL's reason.
bool isGisFile(const std::filesystem::path& file, std::string_view firstLine);

// The report as the lines of the summary: what the features gave and what was left out.
std::vector<std::string> describeReading(const GisLayer& layer);

// The `shown` largest counts, largest first ("residential 412, footway 230"), and how many more there are.
std::string mostCommon(const std::map<std::string, std::size_t>& counts, std::size_t shown);

// Whether a coordinate system (as WKT) is geographic: longitude and latitude.
bool isGeographic(const std::string& crsWkt);

// The unit of length of a projected coordinate system for a scale bar ("m", "ft", "km"), or empty
// when it has none or is geographic.
std::string linearUnitOf(const std::string& crsWkt);

} // namespace vendral::gis
