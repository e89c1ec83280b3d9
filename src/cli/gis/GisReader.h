#pragma once

#include "cli/gis/GisLayer.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vendral::gis {

// Reads the line layer of any vector file GDAL reads: the layer named `layerName`, or else the only
// line layer of the file. Each straight piece of a (multi-)polyline becomes one axial line; features
// that are not lines are counted by type, and features with no, empty or unusable geometry are listed
// by their id, all in the report. Throws GisError when the file cannot be opened or read through, or
// when the layer is missing or ambiguous (the message lists the file's layers).
GisLayer readGisLayer(const std::filesystem::path& file, const std::optional<std::string>& layerName = {});

// Whether the file is for the GIS reader: GDAL recognises it as vector data (a CSV only when its
// header, `firstLine`, names a WKT geometry column), or its extension is one of the GIS formats, so
// that a damaged one is told GDAL's reason.
bool isGisFile(const std::filesystem::path& file, std::string_view firstLine);

// The report as the lines of the summary: what the features gave and what was left out.
std::vector<std::string> describeReading(const GisLayer& layer);

// Whether a coordinate system (as WKT) is geographic: longitude and latitude.
bool isGeographic(const std::string& crsWkt);

} // namespace vendral::gis
