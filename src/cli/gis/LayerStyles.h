#pragma once

#include "cli/gis/GdalSession.h"

#include <filesystem>
#include <string>
#include <vector>

class GDALDataset;

namespace vendral::gis {

// The default style of one layer of a GeoPackage.
struct StoredStyle {
    std::string table;          // the layer's name
    std::string geometryColumn; // its geometry column ("geom")
    std::string name;           // the style's name
    std::string qml;
};

// Adds the styles to the GeoPackage's "layer_styles" table, the one QGIS reads when it opens a layer
// (creating it, registered as an attribute table, with the columns QGIS gives it), each marked as its
// layer's default. Throws GisError naming the file and the reason.
void writeLayerStyles(GDALDataset& dataset, const std::vector<StoredStyle>& styles, const std::string& file,
                      GdalMessages& messages);

// Writes a style file beside a layer file (QGIS loads NAME.qml with NAME.shp by itself). Throws
// GisError naming the file and the reason.
void writeStyleFile(const std::filesystem::path& path, const std::string& qml, const std::string& file);

} // namespace vendral::gis
