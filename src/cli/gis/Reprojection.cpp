/*
 * Moves a layer's line coordinates into another coordinate system. projectLayer first records the
 * source system's name, then follows the CrsChoice. Keep leaves the layer as it is, Epsg projects
 * to the given code, and Automatic projects a geographic layer to the UTM zone at the centre of
 * its lines. All line ends are transformed in one batch. If any point fails, the call throws
 * before any line is changed. Only after every point succeeds are the lines and the layer's system
 * name and WKT replaced.
 */
#include "cli/gis/Reprojection.h"

#include "cli/gis/GdalSession.h"

#include <ogr_spatialref.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace vendral::gis {
namespace {

// Lets a unique_ptr release the transformation through OGR's own destroy call.
struct TransformDeleter {
    void operator()(OGRCoordinateTransformation* transform) const
    {
        OGRCoordinateTransformation::DestroyCT(transform);
    }
};

std::string wktOf(const OGRSpatialReference& crs)
{
    // The option list is null-terminated, as exportToWkt expects.
    const char* const options[] = {"FORMAT=WKT2_2018", nullptr};
    char* text = nullptr;
    std::string wkt;
    if (crs.exportToWkt(&text, options) == OGRERR_NONE && text != nullptr)
        wkt = text;
    CPLFree(text);
    return wkt;
}

std::string nameOf(const OGRSpatialReference& crs)
{
    // Produces text such as "WGS 84 (EPSG:4326)", or the bare name when the system has no
    // authority code.
    std::string name = crs.GetName() != nullptr ? crs.GetName() : "unnamed";
    const char* authority = crs.GetAuthorityName(nullptr);
    const char* code = crs.GetAuthorityCode(nullptr);
    if (authority != nullptr && code != nullptr)
        name += std::string(" (") + authority + ":" + code + ")";
    return name;
}

// The centre of the lines' bounding box.
std::pair<double, double> centreOf(const std::vector<GisLine>& lines)
{
    // With no lines, the result is infinite or NaN; projectLayer returns before calling this on an
    // empty layer.
    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    double maxX = -minX, maxY = -minX;
    for (const GisLine& line : lines) {
        minX = std::min({minX, line.x1, line.x2});
        maxX = std::max({maxX, line.x1, line.x2});
        minY = std::min({minY, line.y1, line.y2});
        maxY = std::max({maxY, line.y1, line.y2});
    }
    return {(minX + maxX) / 2, (minY + maxY) / 2};
}

} // namespace

int utmZoneEpsg(double longitude, double latitude)
{
    // Wraps longitude into [-180, 180). For example, 190 becomes 190 - 360·floor(370/360) = -170,
    // and 180 becomes -180.
    const double wrapped = longitude - 360.0 * std::floor((longitude + 180.0) / 360.0);
    // For example, longitude 13.4 gives floor(193.4/6) + 1 = 33. Latitude 52.5 then gives 32600 +
    // 33 = 32633. The clamp keeps the zone within 1..60.
    const int zone = std::clamp(static_cast<int>(std::floor((wrapped + 180.0) / 6.0)) + 1, 1, 60);
    return (latitude < 0 ? 32700 : 32600) + zone;
}

std::string projectedCrsProblem(int epsg)
{
    GdalMessages quiet;
    OGRSpatialReference crs;
    // Codes of zero or below are rejected without a lookup. An empty return means the code names a
    // projected system.
    if (epsg <= 0 || crs.importFromEPSG(epsg) != OGRERR_NONE)
        return "GDAL knows no coordinate system EPSG:" + std::to_string(epsg);
    if (!crs.IsProjected())
        return "EPSG:" + std::to_string(epsg) + " (" + nameOf(crs) +
               ") is not a projected coordinate system: distances and angles need one in metres or feet";
    return {};
}

void projectLayer(GisLayer& layer, const OGRSpatialReference* source, const CrsChoice& choice)
{
    // The name is recorded even under Keep, so the layer always reports its source system.
    layer.crsName = source != nullptr ? nameOf(*source) : std::string();
    if (choice.kind == CrsChoice::Kind::Keep)
        return;
    // A layer without a coordinate system fails only when a specific EPSG code was asked for;
    // under Automatic it is left as read.
    if (source == nullptr) {
        if (choice.kind == CrsChoice::Kind::Epsg)
            throw GisError(layer.fileName, "has no coordinate system to project from to EPSG:" +
                                               std::to_string(choice.epsg));
        return;
    }
    int epsg = choice.epsg;
    if (choice.kind == CrsChoice::Kind::Automatic) {
        // Automatic projects only geographic sources; a layer already projected, or one with no
        // lines, is left as it is.
        if (!source->IsGeographic() || layer.lines.empty())
            return;
        const auto [longitude, latitude] = centreOf(layer.lines);
        epsg = utmZoneEpsg(longitude, latitude);
    }
    GdalMessages messages;
    OGRSpatialReference target;
    if (target.importFromEPSG(epsg) != OGRERR_NONE)
        throw GisError(layer.fileName, messages.reason("GDAL knows no coordinate system EPSG:" + std::to_string(epsg)));
    // Traditional GIS order makes x the easting and y the northing, matching how GisLine stores
    // its coordinates.
    target.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    const std::unique_ptr<OGRCoordinateTransformation, TransformDeleter> transform(
        OGRCreateCoordinateTransformation(source, &target));
    if (!transform)
        throw GisError(layer.fileName, messages.reason("no transformation from " + nameOf(*source) + " to " +
                                                       nameOf(target)));
    // Every end point in one call: PROJ works through arrays far faster than point by point.
    const std::size_t count = 2 * layer.lines.size();
    std::vector<double> x(count), y(count);
    for (std::size_t i = 0; i < layer.lines.size(); ++i) {
        const GisLine& line = layer.lines[i];
        x[2 * i] = line.x1, y[2 * i] = line.y1, x[2 * i + 1] = line.x2, y[2 * i + 1] = line.y2;
    }
    std::vector<int> success(count, FALSE);
    // A batch too large for an int count is never passed to Transform, and every point of it is
    // then reported as failed.
    const bool transformed =
        count <= static_cast<std::size_t>(std::numeric_limits<int>::max()) &&
        transform->Transform(static_cast<int>(count), x.data(), y.data(), nullptr, success.data());
    // A point fails if the batch failed, if the point's own flag is false, or if the result is not
    // finite. The first such point throws while the lines still hold their source coordinates.
    for (std::size_t k = 0; k < count; ++k) {
        if (transformed && success[k] && std::isfinite(x[k]) && std::isfinite(y[k]))
            continue;
        const GisLine& line = layer.lines[k / 2];
        const bool first = k % 2 == 0;
        // The last failure GDAL reported, if any, is appended as the reason.
        const std::string why = messages.failures().empty() ? "" : ": " + messages.failures().back();
        throw GisError(layer.fileName, "the point " + std::to_string(first ? line.x1 : line.x2) + " " +
                                           std::to_string(first ? line.y1 : line.y2) + " of feature " +
                                           std::to_string(layer.features[line.feature].id) +
                                           " cannot be projected to " + nameOf(target) + why);
    }
    for (std::size_t i = 0; i < layer.lines.size(); ++i) {
        GisLine& line = layer.lines[i];
        // Each line keeps its feature index; only its coordinates are replaced.
        line = {x[2 * i], y[2 * i], x[2 * i + 1], y[2 * i + 1], line.feature};
    }
    // projectedFrom is set only when a transformation actually took place.
    layer.projectedFrom = nameOf(*source);
    layer.crsName = nameOf(target);
    layer.crsWkt = wktOf(target);
}

} // namespace vendral::gis
