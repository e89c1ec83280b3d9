/*
 * Maps GIS file names to formats and GDAL driver names, derives the output paths for lines,
 * junctions and segments, and shortens and de-duplicates field names for formats that limit them.
 * Names are compared in lower case throughout.
 */
#include "cli/gis/GisFormats.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

namespace vendral::gis {
namespace {

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

// The extension decides, in any letter case: "Roads.GPKG" is a GeoPackage, and an unknown or
// missing extension gives nothing.
std::optional<GisFormat> gisFormatOf(const std::filesystem::path& file)
{
    const std::string extension = lowered(file.extension().string());
    if (extension == ".gpkg")
        return GisFormat::GeoPackage;
    if (extension == ".geojson")
        return GisFormat::GeoJson;
    if (extension == ".shp")
        return GisFormat::Shapefile;
    if (extension == ".csv")
        return GisFormat::Csv;
    return std::nullopt;
}

const char* driverNameOf(GisFormat format)
{
    switch (format) {
    case GisFormat::GeoPackage:
        return "GPKG";
    case GisFormat::GeoJson:
        return "GeoJSON";
    case GisFormat::Shapefile:
        return "ESRI Shapefile";
    case GisFormat::Csv:
        return "CSV";
    }
    // Reached only for a value outside the enumerators.
    return "GPKG";
}

GisTargets gisTargetsOf(const std::filesystem::path& file, GisFormat format)
{
    // A GeoPackage holds all three layers in one file, and it is the only case where the last
    // value is true.
    if (format == GisFormat::GeoPackage)
        return {file, file, file, true};
    const std::filesystem::path folder = file.parent_path();
    const std::string stem = file.stem().string();
    const std::string extension = file.extension().string();
    // Other formats get one file per layer beside the given one: "out/roads.shp" gives
    // "out/roads-lines.shp", "out/roads-junctions.shp" and "out/roads-segments.shp".
    return {folder / (stem + "-lines" + extension), folder / (stem + "-junctions" + extension),
            folder / (stem + "-segments" + extension), false};
}

std::string shortFieldName(const std::string& name)
{
    // Longer words first, so that "control" does not eat into "controllability".
    static const std::pair<const char*, const char*> words[] = {{"weighted_integration", "wint"},
                                                                {"weighted_total_depth", "wtd"},
                                                                {"weighted_choice", "wch"},
                                                                {"metric_mean_depth", "mmd"},
                                                                {"angular_connectivity", "aconn"},
                                                                {"real_relative_asymmetry", "rra"},
                                                                {"relative_asymmetry", "ra"},
                                                                {"controllability", "ctrlb"},
                                                                {"connectivity", "conn"},
                                                                {"integration", "int"},
                                                                {"normalised", "norm"},
                                                                {"normalized", "norm"},
                                                                {"control", "ctrl"},
                                                                {"total_depth", "td"},
                                                                {"mean_depth", "md"},
                                                                {"junction", "jn"},
                                                                {"first_line", "line1"},
                                                                {"second_line", "line2"},
                                                                {"node_count", "nc"},
                                                                {"total_length", "tlen"},
                                                                {"choice", "ch"},
                                                                {"segment", "seg"},
                                                                {"radius", "r"},
                                                                {"source", "src"}};
    // Example: "normalised_integration" becomes "normalised_int", then "norm_int";
    // "angular_connectivity_r800" becomes "aconn_r800". Each search resumes at the replacement, so
    // every occurrence of a word is replaced.
    std::string text = lowered(name);
    for (const auto& [word, abbreviation] : words) {
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at))
            text.replace(at, std::string(word).size(), abbreviation);
    }
    // The result is cut to at most 10 characters, after all replacements.
    return text.substr(0, 10);
}

std::vector<std::string> uniqueFieldNames(const std::vector<std::string>& wanted, std::size_t maxLength)
{
    std::set<std::string> taken;
    std::vector<std::string> names;
    for (const std::string& want : wanted) {
        // A maxLength of 0 leaves names at full length; otherwise each name is first cut to it.
        std::string name = maxLength > 0 ? want.substr(0, maxLength) : want;
        // Clashes are tested in lower case, but the returned name keeps its case. With maxLength
        // 10, a second "integration" tries "integrat_2", leaving room for the underscore and the
        // digits, and counts up until it finds a free name.
        for (int number = 2; taken.count(lowered(name)) > 0; ++number) {
            const std::string digits = std::to_string(number);
            const std::size_t keep =
                maxLength > 0 ? std::min(want.size(), maxLength - 1 - digits.size()) : want.size();
            name = want.substr(0, keep);
            name += '_';
            name += digits;
        }
        // Recording each accepted name lets later entries avoid it, including names that were
        // themselves renamed.
        taken.insert(lowered(name));
        names.push_back(name);
    }
    return names;
}

} // namespace vendral::gis
