#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vendral::gis {

// The GIS formats results are written in, chosen by the file name's extension.
enum class GisFormat { GeoPackage, GeoJson, Shapefile, Csv };

// The format of a results file name (.gpkg, .geojson, .shp, .csv; any case), or none.
std::optional<GisFormat> gisFormatOf(const std::filesystem::path& file);

// GDAL's short name of the format's driver.
const char* driverNameOf(GisFormat format);

// Where the result layers go: a GeoPackage holds them all; other formats hold one layer per file,
// so "result.shp" becomes "result-lines.shp" and "result-junctions.shp" (a segment analysis:
// "result-segments.shp").
struct GisTargets {
    std::filesystem::path lines, junctions, segments;
    bool sameFile = false;
};
GisTargets gisTargetsOf(const std::filesystem::path& file, GisFormat format);

// Shapefile fields have at most 10 characters: the short form of a result column's name. Words of
// the measures are abbreviated (connectivity -> conn, integration -> int, ...), then the name is cut.
std::string shortFieldName(const std::string& name);

// Field names for the wanted ones, unique regardless of case and at most maxLength long (0: no
// limit). Earlier names keep theirs; a later clash gets a numbered ending ("name_2").
std::vector<std::string> uniqueFieldNames(const std::vector<std::string>& wanted, std::size_t maxLength);

} // namespace vendral::gis
