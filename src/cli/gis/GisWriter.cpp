/*
 * Writes analysis results through GDAL as line, junction or segment layers, staging every file in
 * the target's folder before it is moved into place. writeGisResults checks the result sizes,
 * finds the driver and refuses targets that are the input. Then, for each file, it opens an Output
 * (a dataset inside a transaction where the driver has them), creates layers with LayerWriter,
 * fills them with writePieces or writeJunctions and hands each layer's style to StyleSink. The
 * field writers return the names the measure columns were given, which styleOf needs because names
 * can change on clashes or be shortened for Shapefiles. One GdalMessages is shared by every step,
 * and any failure it records stops the write before the staged files are committed.
 */
#include "cli/gis/GisWriter.h"

#include "cli/gis/GdalSession.h"
#include "cli/gis/LayerStyles.h"
#include "cli/gis/StagingFolder.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <memory>
#include <stdexcept>

namespace vendral::gis {
namespace {

// Names GDAL itself gives to the identifier, geometry and text-geometry columns of the formats.
const std::vector<std::string> reservedNames = {"fid", "geom", "wkt"};

// Maps a field kind to its OGR type; the return after the switch gives text for a value outside
// the listed kinds.
OGRFieldType ogrTypeOf(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Integer:
        return OFTInteger;
    case FieldKind::Integer64:
        return OFTInteger64;
    case FieldKind::Real:
        return OFTReal;
    case FieldKind::Date:
        return OFTDate;
    case FieldKind::Time:
        return OFTTime;
    case FieldKind::DateTime:
        return OFTDateTime;
    case FieldKind::Text:
        return OFTString;
    }
    return OFTString;
}

class LayerWriter {
public:
    LayerWriter(GDALDataset& dataset, const std::string& file, GisFormat format, GdalMessages& messages)
        : dataset_(dataset), file_(file), format_(format), messages_(messages)
    {
    }

    // Creates a layer with the coordinate system parsed from `crsWkt`; an empty or unparsable WKT
    // gives a layer with no coordinate system rather than an error. Traditional GIS axis order
    // keeps x as easting or longitude, the order in which the writers add points. A null layer
    // from the driver throws through fail.
    OGRLayer& createLayer(const std::string& name, const std::string& crsWkt, OGRwkbGeometryType type)
    {
        std::unique_ptr<OGRSpatialReference> crs;
        if (!crsWkt.empty()) {
            crs = std::make_unique<OGRSpatialReference>();
            crs->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
            if (crs->importFromWkt(crsWkt.c_str()) != OGRERR_NONE)
                crs.reset();
        }
        // Some formats (GeoJSON) name a coordinate system only by its code: find the code of one
        // that came without, as MapInfo's do.
        if (crs && crs->GetAuthorityCode(nullptr) == nullptr) {
            // FindBestMatch only returns a match at 90 percent confidence or more; the match is
            // reference-counted, so it is cloned into the owned pointer and then released.
            if (OGRSpatialReference* match = crs->FindBestMatch(90)) {
                match->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
                crs.reset(match->Clone());
                match->Release();
            }
        }
        CPLStringList options;
        // A CSV keeps its geometry as a WKT column and gets a .csvt file of column types so the
        // fields read back with their kinds; a Shapefile's attributes are declared UTF-8.
        if (format_ == GisFormat::Csv) {
            options.SetNameValue("GEOMETRY", "AS_WKT");
            options.SetNameValue("CREATE_CSVT", "YES");
        } else if (format_ == GisFormat::Shapefile) {
            options.SetNameValue("ENCODING", "UTF-8");
        }
        OGRLayer* layer = dataset_.CreateLayer(name.c_str(), crs.get(), type, options.List());
        if (layer == nullptr)
            fail("cannot create the layer '" + name + "'");
        return *layer;
    }

    // Creates the fields in the given order under names unique for the format; fields listed first
    // in `priority` (indices into `fields`) keep their names when two clash. Returns the names given.
    std::vector<std::string> createFields(OGRLayer& layer, const std::vector<GisField>& fields,
                                          const std::vector<std::size_t>& priority)
    {
        // The reserved names head the list so that, as earlier names win clashes, no field can
        // take fid, geom or wkt.
        const bool shapefile = format_ == GisFormat::Shapefile;
        std::vector<std::string> wanted = reservedNames;
        for (std::size_t index : priority)
            wanted.push_back(shapefile ? shortFieldName(fields[index].name) : fields[index].name);
        const std::vector<std::string> unique = uniqueFieldNames(wanted, shapefile ? 10 : 0);
        std::vector<std::string> names(fields.size());
        // `unique` is in priority order, so position i after the reserved names belongs to field
        // priority[i]. Example: fields segment, line, source_id, name, choice with priority 0, 1,
        // 2, 4, 3 give choice the name at unique[6] and name the one at unique[7].
        for (std::size_t i = 0; i < priority.size(); ++i)
            names[priority[i]] = unique[reservedNames.size() + i];
        // Fields are created in their own order, not in priority order, so field i of the layer is
        // fields[i] and the writers can set values by position.
        for (std::size_t i = 0; i < fields.size(); ++i) {
            OGRFieldDefn definition(names[i].c_str(), ogrTypeOf(fields[i].kind));
            definition.SetWidth(fields[i].width);
            definition.SetPrecision(fields[i].precision);
            if (layer.CreateField(&definition) != OGRERR_NONE)
                fail("cannot create the field '" + names[i] + "'");
        }
        return names;
    }

    void write(OGRLayer& layer, OGRFeature& feature)
    {
        if (layer.CreateFeature(&feature) != OGRERR_NONE)
            fail("cannot write a feature");
    }

    // Throws GisError for this layer's file with the reason GdalMessages gives for `what`; every
    // failing GDAL step of the writer ends here.
    [[noreturn]] void fail(const std::string& what) const { throw GisError(file_, messages_.reason(what)); }

private:
    GDALDataset& dataset_;
    std::string file_;
    GisFormat format_;
    GdalMessages& messages_;
};

// Sets one source attribute by the type the variant holds; any other alternative leaves the field
// null.
void setValue(OGRFeature& feature, int index, const FieldValue& value)
{
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        feature.SetField(index, static_cast<GIntBig>(*integer));
    else if (const auto* real = std::get_if<double>(&value))
        feature.SetField(index, *real);
    else if (const auto* text = std::get_if<std::string>(&value))
        feature.SetField(index, text->c_str());
    else
        feature.SetFieldNull(index);
}

// Sets the result columns from field `first` on, column c going to field first + c and taking its
// value at `row`. An absent value writes null. An integer column's double is cast to a 64-bit
// integer, which truncates toward zero (2.9 becomes 2).
void setColumns(OGRFeature& feature, int first, const std::vector<GisColumn>& columns, std::size_t row)
{
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const std::optional<double>& value = columns[c].values[row];
        const int index = first + static_cast<int>(c);
        if (!value)
            feature.SetFieldNull(index);
        else if (columns[c].integer)
            feature.SetField(index, static_cast<GIntBig>(*value));
        else
            feature.SetField(index, *value);
    }
}

// Integer columns become 64-bit integer fields with no width; the others become real fields of
// width 24 with 15 decimals.
std::vector<GisField> columnFields(const std::vector<GisColumn>& columns)
{
    std::vector<GisField> fields;
    for (const GisColumn& column : columns) {
        if (column.integer)
            fields.push_back({column.name, FieldKind::Integer64, 0, 0});
        else
            fields.push_back({column.name, FieldKind::Real, 24, 15});
    }
    return fields;
}

// The fields of lines and segments: their numbers and source id first, then the measures, then the
// source's attributes, which give way when their names clash with ours. Segments are numbered
// themselves and name their line; lines are their own line. Returns the field names of the columns.
std::vector<std::string> writePieces(LayerWriter& writer, OGRLayer& layer, const GisLayer& input,
                                     const std::vector<GisColumn>& columns,
                                     const std::vector<GisSegment>* segments)
{
    std::vector<GisField> fields;
    // The segment number exists only for segments, so there are three leading number fields for
    // segments and two for lines; `numbers` records which.
    if (segments != nullptr)
        fields.push_back({"segment", FieldKind::Integer64, 0, 0});
    fields.push_back({"line", FieldKind::Integer, 0, 0});
    fields.push_back({"source_id", FieldKind::Integer64, 0, 0});
    const std::size_t numbers = fields.size();
    fields.insert(fields.end(), input.fields.begin(), input.fields.end());
    const std::vector<GisField> measures = columnFields(columns);
    fields.insert(fields.end(), measures.begin(), measures.end());
    // Fields are laid out as numbers, source attributes, then measures; firstMeasure is where the
    // measures start.
    const std::size_t firstMeasure = numbers + input.fields.size();
    // The priority puts numbers first, then measures, then attributes, so a source attribute
    // called line, or one sharing a measure's name, yields its name to ours.
    std::vector<std::size_t> priority;
    for (std::size_t i = 0; i < numbers; ++i)
        priority.push_back(i);
    for (std::size_t i = firstMeasure; i < fields.size(); ++i)
        priority.push_back(i);
    for (std::size_t i = numbers; i < firstMeasure; ++i)
        priority.push_back(i);
    const std::vector<std::string> names = writer.createFields(layer, fields, priority);

    const std::size_t rows = segments != nullptr ? segments->size() : input.lines.size();
    for (std::size_t row = 0; row < rows; ++row) {
        // A segment takes its source from the line it names, while a line row is its own index;
        // the line numbers written are these indices plus one.
        const std::size_t lineIndex = segments != nullptr ? (*segments)[row].line : row;
        const GisLine& line = input.lines[lineIndex];
        OGRFeature feature(layer.GetLayerDefn());
        // `field` walks the number fields and ends on source_id's index, which is numbers minus
        // one.
        int field = 0;
        if (segments != nullptr)
            feature.SetField(field++, static_cast<GIntBig>(row + 1));
        feature.SetField(field++, static_cast<int>(lineIndex + 1));
        // A line whose feature index is out of range leaves source_id and its attributes unset
        // rather than failing.
        const GisFeature* source =
            line.feature < input.features.size() ? &input.features[line.feature] : nullptr;
        if (source != nullptr) {
            feature.SetField(field, static_cast<GIntBig>(source->id));
            // Bounded by both counts, so a feature with fewer values than the layer has fields
            // leaves the rest unset, and extra values are dropped.
            for (std::size_t f = 0; f < input.fields.size() && f < source->values.size(); ++f)
                setValue(feature, static_cast<int>(numbers + f), source->values[f]);
        }
        // Columns are indexed by row: per segment for segments and per line for lines, matching
        // the sizes checkSizes enforced.
        setColumns(feature, static_cast<int>(firstMeasure), columns, row);
        OGRLineString geometry;
        if (segments != nullptr) {
            const GisSegment& segment = (*segments)[row];
            geometry.addPoint(segment.x1, segment.y1);
            geometry.addPoint(segment.x2, segment.y2);
        } else {
            geometry.addPoint(line.x1, line.y1);
            geometry.addPoint(line.x2, line.y2);
        }
        feature.SetGeometry(&geometry);
        writer.write(layer, feature);
    }
    // Only the measure names are returned, in column order, so styleOf can pair column c with
    // names[c].
    return {names.begin() + static_cast<std::ptrdiff_t>(firstMeasure), names.end()};
}

// Returns the field names of the junction columns.
std::vector<std::string> writeJunctions(LayerWriter& writer, OGRLayer& layer, const GisResults& results)
{
    // The three fixed fields sit at positions 0 to 2, which the loop below sets directly; the
    // measures follow from 3.
    std::vector<GisField> fields = {{"junction", FieldKind::Integer, 0, 0},
                                    {"first_line", FieldKind::Integer, 0, 0},
                                    {"second_line", FieldKind::Integer, 0, 0}};
    const std::vector<GisField> measures = columnFields(results.junctionColumns);
    fields.insert(fields.end(), measures.begin(), measures.end());
    // Identity priority: every name here is ours, so earlier fields win any clash.
    std::vector<std::size_t> priority(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i)
        priority[i] = i;
    const std::vector<std::string> names = writer.createFields(layer, fields, priority);

    for (std::size_t row = 0; row < results.junctions.size(); ++row) {
        const GisJunction& junction = results.junctions[row];
        OGRFeature feature(layer.GetLayerDefn());
        feature.SetField(0, static_cast<int>(row + 1));
        feature.SetField(1, junction.firstLine);
        feature.SetField(2, junction.secondLine);
        setColumns(feature, 3, results.junctionColumns, row);
        OGRPoint point(junction.x, junction.y);
        feature.SetGeometry(&point);
        writer.write(layer, feature);
    }
    return {names.begin() + 3, names.end()};
}

// The style of a layer for its fields as written (a Shapefile's are short), or none.
std::optional<std::string> styleOf(const std::optional<LayerStyle>& style,
                                   const std::vector<GisColumn>& columns,
                                   const std::vector<std::string>& fieldNames, StyleGeometry geometry)
{
    // No style gives no QML, which StyleSink takes as nothing to write.
    if (!style)
        return std::nullopt;
    // fieldNames is parallel to columns, so the style's column is found by its result name and
    // written under its field name as the layer holds it.
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].name == style->column)
            return qgisStyleQml(*style, fieldNames[c], geometry);
    // A style naming no column of the layer throws invalid_argument rather than GisError.
    throw std::invalid_argument("the style's column " + style->column + " is not a column of the layer");
}

// Where a layer's style goes: a row of the GeoPackage's layer_styles table, or NAME.qml beside it.
class StyleSink {
public:
    // Holds a reference to the staging folder, which must outlive the sink.
    StyleSink(GisFormat format, const StagingFolder& staging) : format_(format), staging_(staging) {}

    void add(OGRLayer& layer, const std::filesystem::path& file, const std::optional<LayerStyle>& style,
             const std::optional<std::string>& qml)
    {
        // qml is present only when styleOf found a style, so *style below is set.
        if (!qml)
            return;
        // A GeoPackage's styles are kept until finish writes them into the open dataset; Shapefile
        // and GeoJSON get a staged NAME.qml after the file's stem; other formats get no style.
        if (format_ == GisFormat::GeoPackage)
            stored_.push_back({layer.GetName(), layer.GetGeometryColumn(), styleNameOf(*style), *qml});
        else if (format_ == GisFormat::Shapefile || format_ == GisFormat::GeoJson)
            writeStyleFile(staging_.stagedPath(file.stem().string() + ".qml"), *qml, file.string());
    }

    // Must run while the dataset is still open, before Output::finish closes it; clearing lets the
    // sink serve another file.
    void finish(GDALDataset& dataset, const std::string& file, GdalMessages& messages)
    {
        writeLayerStyles(dataset, stored_, file, messages);
        stored_.clear();
    }

private:
    GisFormat format_;
    const StagingFolder& staging_;
    std::vector<StoredStyle> stored_;
};

// Checks the results against the input before any file is created, so a mismatch throws
// invalid_argument with nothing written. Every segment must name an existing line, and every
// column must hold exactly one value per element it describes.
void checkSizes(const GisLayer& input, const GisResults& results)
{
    for (const GisSegment& segment : results.segments)
        if (segment.line >= input.lines.size())
            throw std::invalid_argument("a segment names a line the input does not have");
    for (const GisColumn& column : results.segmentColumns)
        if (column.values.size() != results.segments.size())
            throw std::invalid_argument("segment column " + column.name + " does not match the segments");
    for (const GisColumn& column : results.lineColumns)
        if (column.values.size() != input.lines.size())
            throw std::invalid_argument("line column " + column.name + " does not match the lines");
    for (const GisColumn& column : results.junctionColumns)
        if (column.values.size() != results.junctions.size())
            throw std::invalid_argument("junction column " + column.name + " does not match the junctions");
}

// Refuses any target that is the same file as the input, even under another spelling. The
// error_code form of equivalent returns false instead of throwing when a target does not exist
// yet. An input with no file name is not checked.
void refuseToOverwrite(const GisLayer& input, const GisTargets& targets)
{
    std::error_code error;
    for (const std::filesystem::path& file : {targets.lines, targets.junctions, targets.segments})
        if (!input.fileName.empty() && std::filesystem::equivalent(file, input.fileName, error))
            throw GisError(file.string(), "is the input; choose another name for the results");
}

class Output {
public:
    // Creates the dataset at its staged path; the raster size and band type are zero and unknown
    // because only vector layers are written. A transaction is used only if the driver supports
    // one and it starts; otherwise features are written directly.
    Output(GDALDriver& driver, const std::filesystem::path& staged, const std::string& file,
           GdalMessages& messages)
        : file_(file)
    {
        dataset_.reset(driver.Create(staged.string().c_str(), 0, 0, 0, GDT_Unknown, nullptr));
        if (!dataset_)
            throw GisError(file, messages.reason("cannot be created"));
        transaction_ =
            dataset_->TestCapability(ODsCTransactions) && dataset_->StartTransaction() == OGRERR_NONE;
    }

    GDALDataset& dataset() { return *dataset_; }

    // Commits and closes, so that everything is on disk before the files are moved into place.
    void finish(GdalMessages& messages)
    {
        if (transaction_ && dataset_->CommitTransaction() != OGRERR_NONE)
            throw GisError(file_, messages.reason("cannot be completed"));
        // Failures recorded while closing are told apart by counting before and after; a new one
        // means the driver could not write what it held, and the last is reported.
        const std::size_t failures = messages.failures().size();
        dataset_.reset(); // closing writes what the driver still holds
        if (messages.failures().size() > failures)
            throw GisError(file_, messages.failures().back());
    }

private:
    std::string file_;
    GDALDatasetUniquePtr dataset_;
    bool transaction_ = false;
};

} // namespace

GisWriteReport writeGisResults(const std::filesystem::path& target, GisFormat format, const GisLayer& input,
                               const GisResults& results)
{
    // Sizes are checked and the driver looked up before any target is examined or any staging
    // folder exists.
    checkSizes(input, results);
    registerGdalDrivers();
    GdalMessages messages;
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(driverNameOf(format));
    if (driver == nullptr)
        throw GisError(target.string(), std::string("this GDAL cannot write ") + driverNameOf(format));
    const GisTargets targets = gisTargetsOf(target, format);
    // The overwrite check runs before the staging folder is created.
    refuseToOverwrite(input, targets);
    StagingFolder staging(target.parent_path());
    StyleSink styles(format, staging);
    // There are three shapes. A segment analysis writes one segments layer. Where both layers
    // share one file, lines and junctions go into one dataset. Otherwise each layer gets its own
    // file, lines first.
    if (results.segmentAnalysis) {
        Output output(*driver, staging.stagedPath(targets.segments.filename()), targets.segments.string(),
                      messages);
        LayerWriter writer(output.dataset(), targets.segments.string(), format, messages);
        // In a shared file the layer is named segments; in a one-layer file it takes the file's
        // stem.
        const std::string name = targets.sameFile ? "segments" : targets.segments.stem().string();
        OGRLayer& layer = writer.createLayer(name, input.crsWkt, wkbLineString);
        const auto fields = writePieces(writer, layer, input, results.segmentColumns, &results.segments);
        styles.add(layer, targets.segments, results.segmentStyle,
                   styleOf(results.segmentStyle, results.segmentColumns, fields, StyleGeometry::Lines));
        // Styles are stored before the output is committed and closed.
        styles.finish(output.dataset(), targets.segments.string(), messages);
        output.finish(messages);
    } else if (targets.sameFile) {
        Output output(*driver, staging.stagedPath(targets.lines.filename()), targets.lines.string(),
                      messages);
        LayerWriter writer(output.dataset(), targets.lines.string(), format, messages);
        OGRLayer& lines = writer.createLayer("lines", input.crsWkt, wkbLineString);
        const auto lineFields = writePieces(writer, lines, input, results.lineColumns, nullptr);
        styles.add(lines, targets.lines, results.lineStyle,
                   styleOf(results.lineStyle, results.lineColumns, lineFields, StyleGeometry::Lines));
        OGRLayer& junctions = writer.createLayer("junctions", input.crsWkt, wkbPoint);
        const auto junctionFields = writeJunctions(writer, junctions, results);
        styles.add(
            junctions, targets.junctions, results.junctionStyle,
            styleOf(results.junctionStyle, results.junctionColumns, junctionFields, StyleGeometry::Points));
        styles.finish(output.dataset(), targets.lines.string(), messages);
        output.finish(messages);
    } else {
        // Each file gets its own Output, so each is committed and closed before the next one
        // opens.
        for (const bool linesLayer : {true, false}) {
            const std::filesystem::path& file = linesLayer ? targets.lines : targets.junctions;
            Output output(*driver, staging.stagedPath(file.filename()), file.string(), messages);
            LayerWriter writer(output.dataset(), file.string(), format, messages);
            OGRLayer& layer =
                writer.createLayer(file.stem().string(), input.crsWkt, linesLayer ? wkbLineString : wkbPoint);
            // writePieces runs inside the styleOf call, so the fields and features exist before
            // the style is matched to their names.
            if (linesLayer)
                styles.add(layer, file, results.lineStyle,
                           styleOf(results.lineStyle, results.lineColumns,
                                   writePieces(writer, layer, input, results.lineColumns, nullptr),
                                   StyleGeometry::Lines));
            else
                styles.add(layer, file, results.junctionStyle,
                           styleOf(results.junctionStyle, results.junctionColumns,
                                   writeJunctions(writer, layer, results), StyleGeometry::Points));
            output.finish(messages);
        }
    }
    // Any failure GDAL recorded during the writes stops here, before the staged files are
    // committed.
    if (!messages.failures().empty())
        throw GisError(target.string(), messages.failures().back());
    GisWriteReport report;
    // Sidecars of an earlier result in one-layer formats would describe the new one wrongly.
    const std::vector<std::string> sidecars = {".shx", ".dbf", ".prj",  ".cpg", ".qix",
                                               ".sbn", ".sbx", ".csvt", ".qml"};
    // The sidecar list is passed to commit only when each layer is its own file; a shared file
    // passes none.
    report.files = staging.commit(targets.sameFile ? std::vector<std::string>{} : sidecars);
    report.warnings = messages.warnings();
    return report;
}

} // namespace vendral::gis
