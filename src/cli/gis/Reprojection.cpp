#include "cli/gis/Reprojection.h"

#include "cli/gis/GdalSession.h"

#include <ogr_spatialref.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace vendral::gis {
namespace {

struct TransformDeleter {
    void operator()(OGRCoordinateTransformation* transform) const
    {
        OGRCoordinateTransformation::DestroyCT(transform);
    }
};

std::string wktOf(const OGRSpatialReference& crs)
{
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
    const double wrapped = longitude - 360.0 * std::floor((longitude + 180.0) / 360.0);
    const int zone = std::clamp(static_cast<int>(std::floor((wrapped + 180.0) / 6.0)) + 1, 1, 60);
    return (latitude < 0 ? 32700 : 32600) + zone;
}

std::string projectedCrsProblem(int epsg)
{
    GdalMessages quiet;
    OGRSpatialReference crs;
    if (epsg <= 0 || crs.importFromEPSG(epsg) != OGRERR_NONE)
        return "GDAL knows no coordinate system EPSG:" + std::to_string(epsg);
    if (!crs.IsProjected())
        return "EPSG:" + std::to_string(epsg) + " (" + nameOf(crs) +
               ") is not a projected coordinate system: distances and angles need one in metres or feet";
    return {};
}

void projectLayer(GisLayer& layer, const OGRSpatialReference* source, const CrsChoice& choice)
{
    layer.crsName = source != nullptr ? nameOf(*source) : std::string();
    if (choice.kind == CrsChoice::Kind::Keep)
        return;
    if (source == nullptr) {
        if (choice.kind == CrsChoice::Kind::Epsg)
            throw GisError(layer.fileName, "has no coordinate system to project from to EPSG:" +
                                               std::to_string(choice.epsg));
        return;
    }
    int epsg = choice.epsg;
    if (choice.kind == CrsChoice::Kind::Automatic) {
        if (!source->IsGeographic() || layer.lines.empty())
            return;
        const auto [longitude, latitude] = centreOf(layer.lines);
        epsg = utmZoneEpsg(longitude, latitude);
    }
    GdalMessages messages;
    OGRSpatialReference target;
    if (target.importFromEPSG(epsg) != OGRERR_NONE)
        throw GisError(layer.fileName, messages.reason("GDAL knows no coordinate system EPSG:" + std::to_string(epsg)));
    target.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    const std::unique_ptr<OGRCoordinateTransformation, TransformDeleter> transform(
        OGRCreateCoordinateTransformation(source, &target));
    if (!transform)
        throw GisError(layer.fileName, messages.reason("no transformation from " + nameOf(*source) + " to " +
                                                       nameOf(target)));
    for (GisLine& line : layer.lines) {
        double x[2] = {line.x1, line.x2}, y[2] = {line.y1, line.y2};
        int success[2] = {FALSE, FALSE};
        if (!transform->Transform(2, x, y, nullptr, success) || !success[0] || !success[1] ||
            !std::isfinite(x[0]) || !std::isfinite(y[0]) || !std::isfinite(x[1]) || !std::isfinite(y[1]))
            throw GisError(layer.fileName, "the point " + std::to_string(success[0] ? line.x2 : line.x1) + " " +
                                               std::to_string(success[0] ? line.y2 : line.y1) +
                                               " of feature " + std::to_string(layer.features[line.feature].id) +
                                               " cannot be projected to " + nameOf(target));
        line = {x[0], y[0], x[1], y[1], line.feature};
    }
    layer.projectedFrom = nameOf(*source);
    layer.crsName = nameOf(target);
    layer.crsWkt = wktOf(target);
}

} // namespace vendral::gis
