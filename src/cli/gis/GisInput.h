#pragma once

#include "cli/LineLayer.h"
#include "cli/gis/GisLayer.h"
#include "cli/gis/GisReader.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vendral::cli {

// Whether a file is for the GIS reader (see isGisFile), from its name and first line.
bool isGisInput(const std::string& fileName, std::string_view firstLine);

// The GIS layer a line layer was read from, or null for the text formats.
std::shared_ptr<const gis::GisLayer> gisSourceOf(const LineLayer& layer);

// Whether the layer's coordinates are longitude and latitude (a GIS layer in a geographic coordinate
// system), where distances in map units mean nothing.
bool hasGeographicCoordinates(const LineLayer& layer);

// The unit of the layer's coordinates for a scale bar: "m" (or "km", "ft") for a projected GIS layer,
// "degrees" for longitude and latitude, "map units" when the input does not say.
std::string mapUnitOf(const LineLayer& layer);

// Reads a line layer through GDAL (see readGisLayer): its lines, in double precision on shifted
// coordinates (projected as options.crs says), with the source feature's id as each line's id.
// Throws InputError.
LineLayer readGisLineLayer(const std::string& fileName, const gis::GisReadOptions& options);

} // namespace vendral::cli
