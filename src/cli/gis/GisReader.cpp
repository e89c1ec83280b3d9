/*
 * Reads one line layer of a GIS file through GDAL into a GisLayer. readGisLayerWith checks the
 * file and options, opens the dataset with open options for its format, and picks the layer. It
 * then runs readFeatures, which filters each feature (OpenStreetMap network, --where, CAD curves),
 * splits its geometry into straight pieces and records what it skipped in the layer's report. A
 * GdalMessages object lives through the whole read and turns GDAL's failures into errors and its
 * warnings into the report. readGisLayer retries an OpenStreetMap read with unsorted nodes when
 * the first try fails for that reason, and describeReading turns the report into summary lines.
 */
#include "cli/gis/GisReader.h"

#include "cli/gis/GdalSession.h"
#include "cli/gis/LinePieces.h"
#include "cli/gis/OsmNetworks.h"
#include "cli/gis/OsmSource.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>

namespace vendral::gis {
namespace {

using DatasetPtr = GDALDatasetUniquePtr;

bool isLineLayerType(OGRwkbGeometryType type)
{
    // wkbFlatten drops the Z and M flags, so 3D and measured line types count as lines too.
    const OGRwkbGeometryType flat = wkbFlatten(type);
    return flat == wkbLineString || flat == wkbMultiLineString || flat == wkbCompoundCurve ||
           flat == wkbMultiCurve;
}

// Formats whose layers declare no single geometry type (DXF, CSV with WKT, some GeoJSON).
bool isMixedLayerType(OGRwkbGeometryType type)
{
    const OGRwkbGeometryType flat = wkbFlatten(type);
    return flat == wkbUnknown || flat == wkbGeometryCollection;
}

std::string layerList(GDALDataset& dataset)
{
    std::string list;
    for (OGRLayer* layer : dataset.GetLayers()) {
        if (!list.empty())
            list += ", ";
        list += std::string(layer->GetName()) + " (" + OGRGeometryTypeToName(layer->GetGeomType()) + ")";
    }
    return list.empty() ? "none" : list;
}

OGRLayer& chooseLayer(GDALDataset& dataset, const std::string& file, const std::optional<std::string>& wanted,
                      bool openStreetMap)
{
    // An explicit --layer name always wins. Without one, an OpenStreetMap file takes its lines
    // layer, and other files are searched by geometry type.
    const std::optional<std::string> name = wanted || !openStreetMap ? wanted : std::string(OsmLinesLayer);
    if (name) {
        if (OGRLayer* layer = dataset.GetLayerByName(name->c_str()))
            return *layer;
        throw GisError(file, "no layer named '" + *name + "'; its layers: " + layerList(dataset));
    }
    std::vector<OGRLayer*> lines, mixed;
    for (OGRLayer* layer : dataset.GetLayers()) {
        if (isLineLayerType(layer->GetGeomType()))
            lines.push_back(layer);
        else if (isMixedLayerType(layer->GetGeomType()))
            mixed.push_back(layer);
    }
    // Layers that declare a line type come first; mixed layers are considered only when there is
    // none. With two line layers and one mixed layer, the two line layers are the candidates and
    // the error names 2.
    const std::vector<OGRLayer*>& candidates = lines.empty() ? mixed : lines;
    if (candidates.size() == 1)
        return *candidates.front();
    if (candidates.empty())
        throw GisError(file, "no line layer; its layers: " + layerList(dataset));
    throw GisError(file, std::to_string(candidates.size()) +
                             " layers could hold lines; choose one with --layer NAME; its layers: " +
                             layerList(dataset));
}

FieldKind kindOf(const OGRFieldDefn& field)
{
    switch (field.GetType()) {
    case OFTInteger:
        return FieldKind::Integer;
    case OFTInteger64:
        return FieldKind::Integer64;
    case OFTReal:
        return FieldKind::Real;
    case OFTDate:
        return FieldKind::Date;
    case OFTTime:
        return FieldKind::Time;
    case OFTDateTime:
        return FieldKind::DateTime;
    default:
        return FieldKind::Text; // strings, lists and binary are carried as their text
    }
}

std::vector<GisField> fieldsOf(OGRLayer& layer)
{
    std::vector<GisField> fields;
    const OGRFeatureDefn& definition = *layer.GetLayerDefn();
    for (int i = 0; i < definition.GetFieldCount(); ++i) {
        const OGRFieldDefn* field = definition.GetFieldDefn(i);
        const FieldKind kind = kindOf(*field);
        // Width is kept only for text and real fields, and precision only for reals; every other
        // kind gets 0, the format's default.
        const bool keepsSize = kind == FieldKind::Text || kind == FieldKind::Real;
        fields.push_back({field->GetNameRef(), kind, keepsSize ? field->GetWidth() : 0,
                          kind == FieldKind::Real ? field->GetPrecision() : 0});
    }
    return fields;
}

std::vector<FieldValue> valuesOf(const OGRFeature& feature, const std::vector<GisField>& fields)
{
    std::vector<FieldValue> values(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int index = static_cast<int>(i);
        // Unset and null fields stay monostate, the default of the vector's entries.
        if (!feature.IsFieldSetAndNotNull(index))
            continue;
        switch (fields[i].kind) {
        case FieldKind::Integer:
        case FieldKind::Integer64:
            // 32-bit integers are widened to int64, the one integer alternative of FieldValue.
            values[i] = static_cast<std::int64_t>(feature.GetFieldAsInteger64(index));
            break;
        case FieldKind::Real:
            values[i] = feature.GetFieldAsDouble(index);
            break;
        default:
            values[i] = std::string(feature.GetFieldAsString(index));
            break;
        }
    }
    return values;
}

// CAD drawings keep arcs, circles, ellipses and splines as curves; GDAL hands them over as
// polylines of many short chords, which are not axial lines.
std::optional<std::string> cadCurveKind(const OGRFeature& feature, bool fromCad)
{
    if (!fromCad)
        return std::nullopt;
    // DXF features name their entity classes in SubClasses; an arc, for example, is counted under
    // "curve (AcDbArc)" instead of becoming many short lines.
    const int index = feature.GetFieldIndex("SubClasses");
    if (index < 0 || !feature.IsFieldSetAndNotNull(index))
        return std::nullopt;
    const std::string classes = feature.GetFieldAsString(index);
    for (const char* curve : {"AcDbArc", "AcDbCircle", "AcDbEllipse", "AcDbSpline"})
        if (classes.find(curve) != std::string::npos)
            return std::string("curve (") + curve + ")";
    return std::nullopt;
}

std::string crsWktOf(OGRLayer& layer)
{
    const OGRSpatialReference* crs = layer.GetSpatialRef();
    if (crs == nullptr)
        return {};
    // The system is exported as WKT2 (2018); a failed export leaves the text empty, the same as
    // for a layer with no coordinate system.
    const char* const options[] = {"FORMAT=WKT2_2018", nullptr};
    char* text = nullptr;
    std::string wkt;
    if (crs->exportToWkt(&text, options) == OGRERR_NONE && text != nullptr)
        wkt = text;
    // GDAL allocates the text, and it is freed here whether or not the export succeeded.
    CPLFree(text);
    return wkt;
}

std::string featureName(const OGRFeature& feature, bool openStreetMap)
{
    // Problems name OpenStreetMap features as ways and all others as features, by GDAL's FID.
    return (openStreetMap ? "way " : "feature ") + std::to_string(feature.GetFID());
}

// The features of the chosen layer, one at a time. An OpenStreetMap file is read through the
// dataset, in the order the driver makes features, with the driver told which layer is wanted: read
// layer by layer, features of the other layers would pile up in memory.
class FeatureSource {
public:
    FeatureSource(GDALDataset& dataset, OGRLayer& layer, bool openStreetMap,
                  const std::function<void(double)>& progress)
        : dataset_(dataset), layer_(layer), openStreetMap_(openStreetMap),
          total_(openStreetMap ? -1 : layer.GetFeatureCount(FALSE)), progress_(progress)
    {
        if (openStreetMap_) {
            const std::string interest = std::string("SET interest_layers = ") + layer.GetName();
            // Any result set the statement returns is released at once.
            if (OGRLayer* answer = dataset_.ExecuteSQL(interest.c_str(), nullptr, nullptr))
                dataset_.ReleaseResultSet(answer);
            // Reading restarts on the dataset, not on the layer, because next() reads through
            // dataset_.GetNextFeature in the OpenStreetMap case.
            dataset_.ResetReading();
        } else {
            layer_.ResetReading();
        }
    }

    OGRFeatureUniquePtr next()
    {
        if (!openStreetMap_) {
            // Other layers tell how far reading is by their features, where their count comes cheap.
            if (progress_ && total_ > 0 && read_ % progressEvery == 0)
                progress_(std::min(1.0, static_cast<double>(read_) / static_cast<double>(total_)));
            ++read_;
            return OGRFeatureUniquePtr(layer_.GetNextFeature());
        }
        // GDAL's OSM driver (3.6) tells no useful progress: it reports all done from its first block on.
        for (;;) {
            OGRLayer* from = nullptr;
            // Features of other layers that the driver still delivers are freed at the end of the
            // loop body and skipped; a null feature ends reading.
            OGRFeatureUniquePtr feature(dataset_.GetNextFeature(&from, nullptr, nullptr, nullptr));
            if (!feature || from == &layer_)
                return feature;
        }
    }

private:
    GDALDataset& dataset_;
    OGRLayer& layer_;
    bool openStreetMap_;
    static constexpr GIntBig progressEvery = 4096;
    GIntBig total_;
    GIntBig read_ = 0;
    // Only a reference to the caller's function is held, so a FeatureSource must not outlive the
    // progress object it was given.
    const std::function<void(double)>& progress_;
};

// The network's test on the tags of a way, with the columns of its tags found once.
class NetworkFilter {
public:
    NetworkFilter(const OsmNetwork& network, const OGRFeatureDefn& definition) : network_(network)
    {
        for (std::size_t k = 0; k < std::size(OsmNetworkKeys); ++k)
            columns_[k] = definition.GetFieldIndex(OsmNetworkKeys[k]);
    }

    bool keeps(const OGRFeature& feature) const
    {
        std::string_view values[std::size(OsmNetworkKeys)];
        for (std::size_t k = 0; k < std::size(OsmNetworkKeys); ++k)
            if (columns_[k] >= 0 && feature.IsFieldSetAndNotNull(columns_[k]))
                values[k] = feature.GetFieldAsString(columns_[k]);
        // The values go to the network in the order of OsmNetworkKeys.
        return network_.keeps({values[0], values[1], values[2], values[3], values[4], values[5], values[6],
                               values[7], values[8]});
    }

private:
    const OsmNetwork& network_;
    int columns_[std::size(OsmNetworkKeys)];
};

void readFeatures(GDALDataset& dataset, OGRLayer& layer, GisLayer& result, GdalMessages& messages, bool fromCad,
                  const std::function<void(double)>& progress)
{
    GisReadReport& report = result.report;
    std::optional<NetworkFilter> network;
    if (!report.network.empty())
        network.emplace(*osmNetworkNamed(report.network), *layer.GetLayerDefn());
    std::unique_ptr<OGRFeatureQuery> where;
    if (!report.where.empty()) {
        where = std::make_unique<OGRFeatureQuery>();
        // The --where text is compiled once against the layer's fields; a condition that does not
        // compile stops the read with GDAL's reason.
        if (where->Compile(layer.GetLayerDefn(), report.where.c_str()) != OGRERR_NONE)
            throw GisError(result.fileName, "--where " + report.where + ": " +
                                                messages.reason("not a condition on the columns of the layer ") +
                                                " (layer " + layer.GetName() + ")");
    }
    const int highway = layer.GetLayerDefn()->GetFieldIndex("highway");
    FeatureSource features(dataset, layer, report.openStreetMap, progress);
    for (;;) {
        OGRFeatureUniquePtr feature = features.next();
        // Failures are taken after every next(), so each one belongs to the feature just read, or
        // to the end of reading when no feature came.
        const std::string failure = messages.takeFailures();
        if (!feature) {
            // A null feature together with a failure means reading broke off rather than the layer
            // ending; the error gives the count of features read so far.
            if (!failure.empty())
                throw GisError(result.fileName, "reading stopped after " +
                                                    std::to_string(report.featureCount) +
                                                    " features: " + failure);
            break;
        }
        // featureCount counts every feature read, including those the filters leave out.
        ++report.featureCount;
        // The network test runs before --where, and a feature left out by either counts once in
        // filteredOut.
        if ((network && !network->keeps(*feature)) || (where && !where->Evaluate(feature.get()))) {
            ++report.filteredOut;
            continue;
        }
        if (const auto curve = cadCurveKind(*feature, fromCad)) {
            ++report.skippedByType[*curve];
            continue;
        }
        PieceResult pieces = straightPieces(feature->GetGeometryRef());
        report.zeroLengthPieces += pieces.zeroLengthPieces;
        // Geometries that are not lines are counted by the type name straightPieces gives;
        // unusable line geometries become a named problem carrying GDAL's failure, if any.
        if (pieces.outcome == PieceResult::Outcome::NotLines) {
            ++report.skippedByType[pieces.what];
            continue;
        }
        if (pieces.outcome == PieceResult::Outcome::Unusable) {
            report.problems.push_back(featureName(*feature, report.openStreetMap) + ": " + pieces.what +
                                      (failure.empty() ? "" : " (" + failure + ")"));
            continue;
        }
        ++report.lineFeatureCount;
        // Only the features that gave lines are counted by highway, and a way without the tag
        // counts under "(none)".
        if (highway >= 0)
            ++report.keptByHighway[feature->IsFieldSetAndNotNull(highway) ? feature->GetFieldAsString(highway)
                                                                          : "(none)"];
        // The feature is appended before its pieces so that each GisLine's index points at it; one
        // feature may give many lines.
        const std::size_t index = result.features.size();
        result.features.push_back({feature->GetFID(), valuesOf(*feature, result.fields)});
        for (const Piece& piece : pieces.pieces)
            result.lines.push_back({piece.x1, piece.y1, piece.x2, piece.y2, index});
    }
}

// Open options that make GDAL read a CSV's WKT column as the geometry, and not also as text.
// The names GIS programs give a CSV's column of WKT geometries.
const char* const wktColumnNames[] = {"wkt", "geometry", "geom", "the_geom", "wkt_geom"};

bool isDriver(const std::filesystem::path& file, const char* shortName)
{
    GDALDriverH driver = GDALIdentifyDriverEx(file.string().c_str(), GDAL_OF_VECTOR, nullptr, nullptr);
    // A file that no vector driver identifies never counts as the driver asked for.
    return driver != nullptr && std::strcmp(GDALGetDriverShortName(driver), shortName) == 0;
}

bool isCsv(const std::filesystem::path& file)
{
    return isDriver(file, "CSV");
}

std::vector<std::string> openOptions(const std::string& file, bool openStreetMap, bool sortedNodes)
{
    // The OpenStreetMap options depend on whether node ids are sorted, and readGisLayer tries
    // sorted first.
    if (openStreetMap)
        return osmOpenOptions(sortedNodes);
    if (isCsv(file))
        return {"GEOM_POSSIBLE_NAMES=WKT,geometry,geom,the_geom,wkt_geom", "KEEP_GEOM_COLUMNS=NO"};
    return {};
}

std::string lowered(std::string_view text)
{
    std::string result(text);
    // The cast to unsigned char keeps tolower defined for bytes above 127.
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// Whether a CSV header names a column of WKT geometries (quoted or not, any case).
bool namesWktColumn(std::string_view header)
{
    std::size_t start = 0;
    // The <= lets the loop see an empty last name after a trailing separator, and the loop ends
    // once start passes the end. For the header id;"WKT"\r the names are "id" and "wkt", so the
    // result is true.
    while (start <= header.size()) {
        std::size_t end = header.find_first_of(",;\t", start);
        if (end == std::string_view::npos)
            end = header.size();
        std::string name = lowered(header.substr(start, end - start));
        // Quotes, spaces and the carriage return of Windows line endings are removed before the
        // names are compared.
        std::erase_if(name, [](char c) { return c == '"' || c == ' ' || c == '\r'; });
        for (const char* wkt : wktColumnNames)
            if (name == wkt)
                return true;
        start = end + 1;
    }
    return false;
}

// GDAL reads a MapInfo MIF whose MID file is missing as features with every attribute empty; a
// half-copied export must not pass for a map without attributes.
void requireMidFile(const std::filesystem::path& file, GDALDataset& dataset, OGRLayer& layer)
{
    // The check applies only to MapInfo MIF files whose layer declares attribute fields; TAB files
    // and layers without fields pass unchecked.
    if (std::strcmp(dataset.GetDriver()->GetDescription(), "MapInfo File") != 0 ||
        lowered(file.extension().string()) != ".mif" || layer.GetLayerDefn()->GetFieldCount() == 0)
        return;
    std::filesystem::path mid = file;
    std::error_code error;
    // replace_extension changes mid in place, so each try swaps the ending; the error_code form of
    // exists treats a failure as not found instead of throwing.
    for (const char* ending : {".mid", ".MID", ".Mid"})
        if (std::filesystem::exists(mid.replace_extension(ending), error))
            return;
    throw GisError(
        file.string(),
        "its attribute file " + file.stem().string() +
            ".mid is missing (a MIF file holds the geometry, the MID file beside it the attributes)");
}

} // namespace

namespace {

GisLayer readGisLayerWith(const std::filesystem::path& file, const GisReadOptions& options, bool sortedNodes)
{
    registerGdalDrivers();
    GisLayer result;
    result.fileName = file.string();
    std::error_code error;
    // A missing path and one that is not a regular file get different messages; the error_code
    // keeps filesystem errors from throwing.
    if (!std::filesystem::is_regular_file(file, error))
        throw GisError(result.fileName,
                       (std::filesystem::exists(file, error) ? "not a file" : "no such file"));
    const bool openStreetMap = isDriver(file, "OSM");
    // Alive while the file is open: the OSM driver reads as it goes.
    std::optional<OsmReadingSettings> osmSettings;
    // osmSettings is declared before dataset, so it is destroyed only after the dataset has
    // closed.
    if (openStreetMap)
        osmSettings.emplace();
    // From here on GDAL's messages are gathered: the reason a file would not open, failures while
    // reading, and the warnings all come from this object.
    GdalMessages messages;
    // Option errors are reported before the file is opened.
    if (options.network && !openStreetMap)
        throw GisError(result.fileName, "--network chooses the ways of an OpenStreetMap file (.osm or .osm.pbf), "
                                        "and this is not one; --where filters any layer");
    if (options.network && osmNetworkNamed(*options.network) == nullptr)
        throw GisError(result.fileName, "no network named '" + *options.network + "'");
    const CPLStringList openList([&] {
        CPLStringList list;
        for (const std::string& option : openOptions(result.fileName, openStreetMap, sortedNodes))
            list.AddString(option.c_str());
        return list;
    }());
    DatasetPtr dataset(GDALDataset::Open(result.fileName.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr,
                                         openList.List()));
    if (!dataset)
        throw GisError(result.fileName, messages.reason("not a GIS file that GDAL can read"));
    // Failures raised while opening a dataset that did open are dropped, so they are not charged
    // to the first feature.
    messages.takeFailures();
    result.driverName = dataset->GetDriver()->GetMetadataItem(GDAL_DMD_LONGNAME);
    OGRLayer& layer = chooseLayer(*dataset, result.fileName, options.layerName, openStreetMap);
    requireMidFile(file, *dataset, layer);
    result.layerName = layer.GetName();
    result.crsWkt = crsWktOf(layer);
    result.fields = fieldsOf(layer);
    GisReadReport& report = result.report;
    report.openStreetMap = openStreetMap;
    if (openStreetMap)
        report.network = options.network.value_or(DefaultOsmNetwork);
    report.where = options.where;
    // Only features from the DXF driver are tested for CAD curves.
    readFeatures(*dataset, layer, result, messages, std::strcmp(dataset->GetDriver()->GetDescription(), "DXF") == 0,
                 options.progress);
    report.warnings = messages.warnings();
    if (openStreetMap) {
        // The OSM driver's debug messages tell which ways it left out or found incomplete; these
        // join the problems and warnings.
        OsmProblems problems = osmProblems(messages.debugMessages());
        report.problems.insert(report.problems.end(), problems.leftOut.begin(), problems.leftOut.end());
        report.warnings.insert(report.warnings.end(), problems.incomplete.begin(), problems.incomplete.end());
        // A street network analysis of no street is a mistake of the file or of the filter.
        if (report.featureCount == 0)
            throw GisError(result.fileName, std::string("holds no ways (its layer ") + layer.GetName() +
                                                " is empty): no streets to analyse");
        // featureCount counts ways before filtering and lineFeatureCount after it, so the two
        // errors tell an empty file apart from a filter that kept nothing.
        if (report.lineFeatureCount == 0)
            throw GisError(result.fileName, "none of its " + std::to_string(report.featureCount) +
                                                " ways is in the network " + report.network +
                                                (report.where.empty() ? "" : " with --where " + report.where) +
                                                ": no streets to analyse");
    }
    const OGRSpatialReference* crs = layer.GetSpatialRef();
    projectLayer(result, crs, options.crs);
    // The layer counts as geographic only when its own system is geographic and projectedFrom
    // stayed empty, that is, when the lines were not projected.
    result.geographic = crs != nullptr && crs->IsGeographic() && result.projectedFrom.empty();
    return result;
}

} // namespace

GisLayer readGisLayer(const std::filesystem::path& file, const GisReadOptions& options)
{
    try {
        // The first read assumes sorted node ids.
        return readGisLayerWith(file, options, true);
    } catch (const GisError& e) {
        // Node ids out of order (an .osm file saved by an editor) need the driver's slower index.
        if (!needsUnsortedNodes(e.reason()))
            throw;
    }
    return readGisLayerWith(file, options, false);
}

GisLayer readGisLayer(const std::filesystem::path& file, const std::optional<std::string>& layerName)
{
    GisReadOptions options;
    options.layerName = layerName;
    // This overload keeps the file's coordinate system and uses the default options otherwise.
    options.crs.kind = CrsChoice::Kind::Keep;
    return readGisLayer(file, options);
}

bool isGisFile(const std::filesystem::path& file, std::string_view firstLine)
{
    registerGdalDrivers();
    GdalMessages quiet;
    // GDAL takes any CSV for a table; only one with a geometry column holds lines.
    if (isCsv(file))
        return namesWktColumn(firstLine);
    if (GDALIdentifyDriverEx(file.string().c_str(), GDAL_OF_VECTOR, nullptr, nullptr) != nullptr)
        return true;
    const std::string extension = lowered(file.extension().string());
    // A file with one of these extensions is claimed even when no driver identifies its content,
    // so the reader itself reports what is wrong with it.
    for (const char* known :
         {".shp", ".gpkg", ".geojson", ".json", ".dxf", ".mif", ".tab", ".gml", ".kml", ".fgb"})
        if (extension == known)
            return true;
    return false;
}

std::string mostCommon(const std::map<std::string, std::size_t>& counts, std::size_t shown)
{
    std::vector<std::pair<std::string, std::size_t>> sorted(counts.begin(), counts.end());
    // stable_sort keeps the map's alphabetical order among equal counts. With {primary 3,
    // residential 7, service 3} and shown 2, the text is "residential 7, primary 3 and 1 more
    // values".
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text;
    for (std::size_t i = 0; i < sorted.size() && i < shown; ++i)
        text += (i == 0 ? "" : ", ") + sorted[i].first + " " + std::to_string(sorted[i].second);
    if (sorted.size() > shown)
        text += " and " + std::to_string(sorted.size() - shown) + " more values";
    return text;
}

std::vector<std::string> describeReading(const GisLayer& layer)
{
    const GisReadReport& report = layer.report;
    std::vector<std::string> lines;
    if (report.openStreetMap) {
        // Kept ways and their straight pieces are reported separately, because one way can give
        // many pieces.
        lines.push_back(std::to_string(report.featureCount) + " read, " + std::to_string(report.lineFeatureCount) +
                        " kept (" + std::to_string(layer.lines.size()) + " straight pieces), " +
                        std::to_string(report.filteredOut) + " left out by the network " + report.network +
                        (report.where.empty() ? "" : " and --where"));
        if (!report.keptByHighway.empty())
            lines.push_back("kept by highway: " + mostCommon(report.keptByHighway, 5));
    } else {
        lines.push_back(std::to_string(report.featureCount) + " features, " +
                        std::to_string(report.lineFeatureCount) + " of them gave " +
                        std::to_string(layer.lines.size()) + " lines");
        if (!report.where.empty())
            lines.push_back("left out by --where: " + std::to_string(report.filteredOut) + " features");
    }
    if (!report.skippedByType.empty()) {
        std::string kinds;
        // Types are listed in the map's alphabetical order.
        for (const auto& [type, count] : report.skippedByType)
            kinds += (kinds.empty() ? "" : ", ") + std::to_string(count) + " " + type;
        lines.push_back("skipped, not lines: " + kinds);
    }
    if (report.zeroLengthPieces > 0)
        lines.push_back("left out " + std::to_string(report.zeroLengthPieces) +
                        " pieces of zero length (repeated vertices)");
    // A damaged file can fail at every feature after the damage: name the first few.
    constexpr std::size_t named = 10;
    for (std::size_t i = 0; i < report.problems.size() && i < named; ++i)
        lines.push_back("skipped " + report.problems[i]);
    // With 25 problems, 10 are named and one more line counts the other 15.
    if (report.problems.size() > named)
        lines.push_back("skipped " + std::to_string(report.problems.size() - named) +
                        " more features without a usable line");
    for (const std::string& warning : report.warnings)
        lines.push_back("GDAL: " + warning);
    return lines;
}

bool isGeographic(const std::string& crsWkt)
{
    OGRSpatialReference crs;
    // A WKT that does not parse gives false.
    return crs.importFromWkt(crsWkt.c_str()) == OGRERR_NONE && crs.IsGeographic();
}

std::string linearUnitOf(const std::string& crsWkt)
{
    OGRSpatialReference crs;
    if (crs.importFromWkt(crsWkt.c_str()) != OGRERR_NONE || !crs.IsProjected())
        return {};
    // GetLinearUnits gives the number of metres in one unit of the projected system.
    const double metres = crs.GetLinearUnits();
    if (metres == 1.0)
        return "m";
    if (metres == 1000.0)
        return "km";
    // The two feet are the international foot and the US survey foot. Any other unit returns
    // empty, which mapUnitOf shows as map units.
    if (std::abs(metres - 0.3048) < 1e-6 || std::abs(metres - 0.3048006096) < 1e-9)
        return "ft";
    return {};
}

} // namespace vendral::gis
