/*
 * Bridges the GIS reader to the command line's line layers. readGisLineLayer reads a layer through
 * readGisLayer, copies its straight pieces into a LineLayer and keeps the whole GisLayer in the
 * layer's source. gisSourceOf, hasGeographicCoordinates and mapUnitOf later find that GisLayer
 * there again.
 */
#include "cli/gis/GisInput.h"

#include "cli/Errors.h"
#include "cli/gis/GdalSession.h"

namespace vendral::cli {

bool isGisInput(const std::string& fileName, std::string_view firstLine)
{
    return gis::isGisFile(fileName, firstLine);
}

std::shared_ptr<const gis::GisLayer> gisSourceOf(const LineLayer& layer)
{
    // The pointer form of any_cast gives null instead of throwing when the source holds something
    // else, as it does for layers of the text formats.
    const auto* source = std::any_cast<std::shared_ptr<const gis::GisLayer>>(&layer.source);
    return source != nullptr ? *source : nullptr;
}

bool hasGeographicCoordinates(const LineLayer& layer)
{
    const auto source = gisSourceOf(layer);
    return source && source->geographic;
}

std::string mapUnitOf(const LineLayer& layer)
{
    const auto source = gisSourceOf(layer);
    if (!source || source->crsWkt.empty())
        return "map units";
    if (source->geographic)
        return "degrees";
    // An empty unit is any unit linearUnitOf does not name, for example a projected system in
    // yards, which falls back to map units.
    const std::string unit = gis::linearUnitOf(source->crsWkt);
    return unit.empty() ? "map units" : unit;
}

LineLayer readGisLineLayer(const std::string& fileName, const gis::GisReadOptions& options)
{
    auto source = std::make_shared<gis::GisLayer>();
    try {
        *source = gis::readGisLayer(fileName, options);
    } catch (const gis::GisError& e) {
        throw InputError(e.file(), e.reason());
    }
    if (source->lines.size() > MaxLayerLines)
        throw InputError(fileName, "more lines than the engine numbers");
    LineLayer layer;
    layer.lines.reserve(source->lines.size());
    layer.ids.reserve(source->lines.size());
    for (const gis::GisLine& line : source->lines) {
        layer.lines.push_back({line.x1, line.y1, line.x2, line.y2});
        // A feature split into several pieces gives each of its lines the same id.
        layer.ids.push_back(std::to_string(source->features[line.feature].id));
    }
    layer.arithmetic = engine::Arithmetic::ShiftedDouble;
    layer.format = source->driverName + ", layer " + source->layerName;
    layer.source = std::shared_ptr<const gis::GisLayer>(std::move(source));
    return layer;
}

} // namespace vendral::cli
