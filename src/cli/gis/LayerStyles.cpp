/*
 * Writes generated QGIS styles to disk. writeLayerStyles creates a geometry-less layer_styles
 * table in an open GDAL dataset, adds every column in the order of styleFields, and then writes
 * one row per StoredStyle that ties its QML to the style's layer and geometry column.
 * writeStyleFile writes bare QML text to a file of its own. Every failure becomes a GisError; for
 * dataset errors, the reason is taken from the GdalMessages the caller passes in.
 */
#include "cli/gis/LayerStyles.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace vendral::gis {

namespace {

// Describes one column to create. A width of 0 sets no length limit, which is why the QML and
// free-text columns use it.
struct StyleField {
    const char* name;
    OGRFieldType type;
    OGRFieldSubType subType;
    int width;
};

// The columns of QGIS's own layer_styles table, so that QGIS finds what it looks for and can add
// styles of its own beside ours.
const StyleField styleFields[] = {
    {"f_table_catalog", OFTString, OFSTNone, 256},
    {"f_table_schema", OFTString, OFSTNone, 256},
    {"f_table_name", OFTString, OFSTNone, 256},
    {"f_geometry_column", OFTString, OFSTNone, 256},
    {"styleName", OFTString, OFSTNone, 30},
    {"styleQML", OFTString, OFSTNone, 0},
    {"styleSLD", OFTString, OFSTNone, 0},
    {"useAsDefault", OFTInteger, OFSTBoolean, 0},
    {"description", OFTString, OFSTNone, 0},
    {"owner", OFTString, OFSTNone, 30},
    {"ui", OFTString, OFSTNone, 30},
    {"update_time", OFTDateTime, OFSTNone, 0},
};

} // namespace

void writeLayerStyles(GDALDataset& dataset, const std::vector<StoredStyle>& styles, const std::string& file,
                      GdalMessages& messages)
{
    // With nothing to store, the dataset gets no layer_styles table at all.
    if (styles.empty())
        return;
    // wkbNone makes this a plain attribute table with no geometry column.
    OGRLayer* table = dataset.CreateLayer("layer_styles", nullptr, wkbNone, nullptr);
    if (table == nullptr)
        throw GisError(file, messages.reason("cannot create the table 'layer_styles'"));
    // All columns must exist before the first row is built, because each row takes its definition
    // from the table.
    for (const StyleField& field : styleFields) {
        OGRFieldDefn definition(field.name, field.type);
        definition.SetSubType(field.subType);
        definition.SetWidth(field.width);
        if (table->CreateField(&definition) != OGRERR_NONE)
            throw GisError(file, messages.reason(std::string("cannot create the field '") + field.name +
                                                 "' of 'layer_styles'"));
    }
    for (const StoredStyle& style : styles) {
        // SetField looks up columns by name, so each name below must match an entry of
        // styleFields.
        OGRFeature row(table->GetLayerDefn());
        row.SetField("f_table_catalog", "");
        row.SetField("f_table_schema", "");
        row.SetField("f_table_name", style.table.c_str());
        row.SetField("f_geometry_column", style.geometryColumn.c_str());
        row.SetField("styleName", style.name.c_str());
        row.SetField("styleQML", style.qml.c_str());
        row.SetField("styleSLD", "");
        // Every row is marked as the default style of its layer.
        row.SetField("useAsDefault", 1);
        row.SetField("description", "Written by vendral-analyse");
        row.SetField("owner", "");
        row.SetField("ui", "");
        // The time of writing would make two runs' files differ; QGIS only orders its styles by it.
        row.SetField("update_time", 2000, 1, 1, 0, 0, 0.0f, 100);
        // The first row that fails stops the loop with a GisError naming that style's table.
        if (table->CreateFeature(&row) != OGRERR_NONE)
            throw GisError(file, messages.reason("cannot write the style of '" + style.table + "'"));
    }
}

void writeStyleFile(const std::filesystem::path& path, const std::string& qml, const std::string& file)
{
    // Binary mode writes the QML bytes unchanged, with no newline translation on any platform.
    std::ofstream out(path, std::ios::binary);
    out << qml;
    // Closing flushes the buffer first, so a write that fails during the flush still shows in the
    // stream state checked below.
    out.close();
    if (!out)
        throw GisError(file, std::string("cannot write the style file: ") + std::strerror(errno));
}

} // namespace vendral::gis
