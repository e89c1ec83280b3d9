/*
 * Tests readGisLayer by writing fixture files through GDAL in several vector formats and reading
 * them back. Each straight piece between two vertices becomes one GisLine holding its end
 * coordinates and the index of its feature in layer.features; that feature's values line up with
 * layer.fields. The tests also check the report counts, the describeReading summary, how a layer
 * is chosen among several, and the one-line GisError messages for files that cannot be read. The
 * helpers text and attribute turn a line's attribute into a string so that formats can be compared
 * by one expectation.
 */
#include "cli/gis/GisReader.h"
#include "cli/gis/GdalSession.h"

#include "GisFixtures.h"

#include <fstream>

using namespace vendral::gis;
using namespace vendral::gis::testing;

namespace {

// Integers are printed with std::to_string, so a lanes value of 3 reads "3". Strings come back
// unchanged. Doubles are printed with to_string's six decimals, and any other alternative reads
// "(null)".
std::string text(const FieldValue& value)
{
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return std::to_string(*integer);
    if (const auto* string = std::get_if<std::string>(&value))
        return *string;
    return std::holds_alternative<double>(value) ? std::to_string(std::get<double>(value)) : "(null)";
}

// Field position i in layer.fields is also the position of the value in each feature's values. A
// missing field returns a marker string instead of failing, so the expectation shows the field's
// name.
std::string attribute(const GisLayer& layer, const GisLine& line, const std::string& field)
{
    for (std::size_t i = 0; i < layer.fields.size(); ++i)
        if (layer.fields[i].name == field)
            return text(layer.features[line.feature].values[i]);
    return "(no field " + field + ")";
}

// An empty crsWkt counts as no CRS and is never parsed, because the && short-circuits. Otherwise
// the WKT must parse and match EPSG 27700 by IsSame.
bool hasFixtureCrs(const GisLayer& layer)
{
    OGRSpatialReference expected, actual;
    expected.importFromEPSG(FixtureEpsg);
    return !layer.crsWkt.empty() && actual.importFromWkt(layer.crsWkt.c_str()) == OGRERR_NONE &&
           actual.IsSame(&expected);
}

// Three streets in national-grid metres: a polyline of three vertices, a multi-line of two parts
// and a plain line, giving five axial lines in this order.
const std::vector<FixtureFeature> streets = {
    {"LINESTRING (530000.25 180000.5,530100 180000.5,530100 180100)", "High Street", 2},
    {"MULTILINESTRING ((530050 179950,530050 180050),(530000 180100,530200.75 180100))", "Mill Lane", 1},
    {"LINESTRING (530150 180150,530150 179900)", "Station Road", 3}};

// The two ends of one expected axial line and the name of the feature it came from.
struct Expected {
    double x1, y1, x2, y2;
    const char* name;
};
// High Street's three vertices give two lines, Mill Lane's two parts give two, and Station Road
// gives one, for five in all. The .25, .5 and .75 fractions are exact in binary, so the exact
// comparisons below expose any digits a format drops.
const Expected streetLines[] = {{530000.25, 180000.5, 530100, 180000.5, "High Street"},
                                {530100, 180000.5, 530100, 180100, "High Street"},
                                {530050, 179950, 530050, 180050, "Mill Lane"},
                                {530000, 180100, 530200.75, 180100, "Mill Lane"},
                                {530150, 180150, 530150, 179900, "Station Road"}};

struct FormatCase {
    const char* label;
    const char* driver;
    const char* file;
    // Passed straight to writeFixture as the GDAL dataset and layer creation options.
    std::vector<std::string> datasetOptions;
    std::vector<std::string> layerOptions;
    bool keepsFields; // DXF has no attribute table of its own
    // False for CSV and for DXF, which writeFixture creates without a CRS.
    bool keepsCrs;
    std::size_t features; // DXF splits a multi-line into one entity per part
};

// Gives each format case its own scratch folder through ScratchFolder's SetUp and TearDown.
class ReadsEveryFormat : public ScratchFolder, public ::testing::WithParamInterface<FormatCase> {};

} // namespace

TEST_P(ReadsEveryFormat, EachStraightPieceIsOneLineWithItsFeaturesAttributes)
{
    const FormatCase& format = GetParam();
    const std::filesystem::path file = folder / format.file;
    // wkbUnknown lets the single layer hold both the LineString and the MultiLineString features.
    writeFixture(file, format.driver, {{"streets", wkbUnknown, streets}}, format.datasetOptions,
                 format.layerOptions);
    const GisLayer layer = readGisLayer(file);

    // This is an ASSERT because the loop below indexes streetLines by the reader's line count.
    ASSERT_EQ(layer.lines.size(), std::size(streetLines));
    for (std::size_t i = 0; i < layer.lines.size(); ++i) {
        const GisLine& line = layer.lines[i];
        const Expected& expected = streetLines[i];
        EXPECT_EQ(line.x1, expected.x1) << i;
        EXPECT_EQ(line.y1, expected.y1) << i;
        EXPECT_EQ(line.x2, expected.x2) << i;
        EXPECT_EQ(line.y2, expected.y2) << i;
        if (format.keepsFields) {
            EXPECT_EQ(attribute(layer, line, "name"), expected.name) << i;
        }
    }
    if (format.keepsFields) {
        // lines[4] is Station Road, written with 3 lanes, so this checks that the integer field
        // survives as an integer.
        EXPECT_EQ(attribute(layer, layer.lines[4], "lanes"), "3");
    }
    // Every fixture feature yields lines, so the two counts agree. The count is 3 in most formats
    // and 4 for DXF, where Mill Lane comes back as two entities.
    EXPECT_EQ(layer.report.featureCount, format.features);
    EXPECT_EQ(layer.report.lineFeatureCount, format.features);
    EXPECT_TRUE(layer.report.problems.empty());
    EXPECT_EQ(hasFixtureCrs(layer), format.keepsCrs) << layer.crsWkt;
    // A CSV written with GEOMETRY=AS_WKT must not surface its WKT column as an attribute.
    for (const GisField& field : layer.fields)
        EXPECT_NE(field.name, "WKT") << "the geometry column is not an attribute";
}

// The lambda makes each case's label the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(
    Gis, ReadsEveryFormat,
    ::testing::Values(FormatCase{"Shapefile", "ESRI Shapefile", "streets.shp", {}, {}, true, true, 3},
                      FormatCase{"GeoPackage", "GPKG", "streets.gpkg", {}, {}, true, true, 3},
                      FormatCase{"GeoJSON", "GeoJSON", "streets.geojson", {}, {}, true, true, 3},
                      FormatCase{
                          "MapInfoMif", "MapInfo File", "streets.mif", {"FORMAT=MIF"}, {}, true, true, 3},
                      FormatCase{"MapInfoTab", "MapInfo File", "streets.tab", {}, {}, true, true, 3},
                      FormatCase{"CsvWithWkt", "CSV", "streets.csv", {}, {"GEOMETRY=AS_WKT"}, true, false, 3},
                      FormatCase{"Dxf", "DXF", "streets.dxf", {}, {}, false, false, 4}),
    [](const auto& info) { return std::string(info.param.label); });

namespace {

class GisReading : public ScratchFolder {};

// Returns the message of a GisError, or "(no error)" when reading succeeds, so a mismatch prints
// the actual text. Any other exception type propagates out of the test.
std::string errorOf(const std::filesystem::path& file, const std::optional<std::string>& layer = {})
{
    try {
        readGisLayer(file, layer);
    } catch (const GisError& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

// Features are numbered from zero in writing order. The corner gives two lines, the repeated
// vertex gives one line plus one zero-length piece, and the collection gives the line at x = 20,
// for four lines from three features. The dot gives only a zero-length piece. The point inside the
// collection is not added to skippedByType.
TEST_F(GisReading, FeaturesThatGiveNoLineAreCountedOrNamedByTheirId)
{
    const std::filesystem::path file = folder / "mixed.geojson";
    writeFixture(file, "GeoJSON",
                 {{"mixed",
                   wkbUnknown,
                   {{"POINT (1 1)", "stop", 0},
                    {"LINESTRING (0 0,10 0,10 10)", "corner", 1},
                    {"POLYGON ((0 0,1 0,1 1,0 0))", "square", 0},
                    {"LINESTRING EMPTY", "empty", 0},
                    {"", "none", 0},
                    {"LINESTRING (4 4)", "one vertex", 0},
                    {"LINESTRING (0 5,0 5,5 5)", "repeated vertex", 0},
                    {"LINESTRING (3 3,3 3)", "a dot", 0},
                    {"GEOMETRYCOLLECTION (POINT (9 9),LINESTRING (20 0,20 9))", "collection", 0},
                    {"POINT (2 2)", "stop", 0}}}});
    const GisLayer layer = readGisLayer(file);

    ASSERT_EQ(layer.lines.size(), 4u);
    EXPECT_EQ(layer.lines[3].x1, 20);
    EXPECT_EQ(layer.report.featureCount, 10u);
    EXPECT_EQ(layer.report.lineFeatureCount, 3u);
    // One is the first piece of "0 5,0 5,5 5" and the other is the single piece of "a dot".
    EXPECT_EQ(layer.report.zeroLengthPieces, 2u);
    EXPECT_EQ(layer.report.skippedByType, (std::map<std::string, std::size_t>{{"Point", 2}, {"Polygon", 1}}));
    EXPECT_EQ(layer.report.problems,
              (std::vector<std::string>{"feature 3: empty geometry", "feature 4: no geometry",
                                        "feature 5: a line of one vertex",
                                        "feature 7: a line whose vertices all coincide"}));
    const std::vector<std::string> summary = describeReading(layer);
    EXPECT_EQ(summary.front(), "10 features, 3 of them gave 4 lines");
}

// Thirteen features are written: one usable line, then twelve empty ones with ids 1 to 12. The
// summary is one count line, ten named features (1 to 10) and one line for the remaining two, so
// twelve entries.
TEST_F(GisReading, TheSummaryNamesTheFirstTenFeaturesWithoutAUsableLine)
{
    std::vector<FixtureFeature> features = {{"LINESTRING (0 0,1 1)", "a", 1}};
    for (int i = 0; i < 12; ++i)
        features.push_back({"LINESTRING EMPTY", "empty", 0});
    writeFixture(folder / "empty.geojson", "GeoJSON", {{"empty", wkbLineString, features}});
    const std::vector<std::string> summary = describeReading(readGisLayer(folder / "empty.geojson"));
    ASSERT_EQ(summary.size(), 12u);
    EXPECT_EQ(summary[1], "skipped feature 1: empty geometry");
    EXPECT_EQ(summary[10], "skipped feature 10: empty geometry");
    EXPECT_EQ(summary[11], "skipped 2 more features without a usable line");
}

// two.gpkg has two layers that can hold lines, one.gpkg has one, and points.gpkg has none.
TEST_F(GisReading, TheOnlyLineLayerIsChosenOtherwiseTheLayersAreListed)
{
    const std::filesystem::path two = folder / "two.gpkg";
    writeFixture(two, "GPKG",
                 {{"stops", wkbPoint, {{"POINT (5 5)", "stop", 0}}},
                  {"streets", wkbLineString, {{"LINESTRING (0 0,10 0)", "a", 1}}},
                  {"paths", wkbMultiLineString, {{"MULTILINESTRING ((0 1,1 1),(2 2,3 3))", "b", 1}}}});
    const std::filesystem::path one = folder / "one.gpkg";
    writeFixture(one, "GPKG",
                 {{"stops", wkbPoint, {{"POINT (5 5)", "stop", 0}}},
                  {"streets", wkbLineString, {{"LINESTRING (0 0,10 0)", "a", 1}}}});
    const std::filesystem::path points = folder / "points.gpkg";
    writeFixture(points, "GPKG",
                 {{"stops", wkbPoint, {{"POINT (5 5)", "stop", 0}, {"POINT (6 6)", "stop", 0}}}});

    EXPECT_EQ(errorOf(two), two.string() +
                                ": 2 layers could hold lines; choose one with --layer NAME; its "
                                "layers: stops (Point), streets (Line String), paths (Multi Line String)");
    // Naming a layer settles the choice; its multi-line of two parts gives two lines.
    EXPECT_EQ(readGisLayer(two, "paths").lines.size(), 2u);
    EXPECT_EQ(readGisLayer(one).layerName, "streets");
    EXPECT_EQ(errorOf(one, "roads"), one.string() +
                                         ": no layer named 'roads'; its layers: stops (Point), streets "
                                         "(Line String)");
    EXPECT_EQ(errorOf(points), points.string() + ": no line layer; its layers: stops (Point)");
    // An explicitly named point layer is read rather than refused, giving no lines and counting
    // both points as skipped.
    const GisLayer chosen = readGisLayer(points, "stops");
    EXPECT_TRUE(chosen.lines.empty());
    EXPECT_EQ(chosen.report.skippedByType.at("Point"), 2u);
}

// writeFixture gives DXF no fields, so only the geometry is checked. The two-vertex line and the
// three-vertex polyline give 1 + 2 = 3 lines.
TEST_F(GisReading, CadDrawingsGiveTheirLinesAndSkipTextPointsHatchesAndCurves)
{
    const std::filesystem::path drawing = folder / "drawing.dxf";
    writeFixture(drawing, "DXF",
                 {{"entities",
                   wkbUnknown,
                   {{"LINESTRING (0 0,10 0)", "", 0},
                    {"POINT (3 3)", "", 0},
                    {"POLYGON ((0 0,1 0,1 1,0 0))", "", 0},
                    {"LINESTRING (5 -5,5 5,8 5)", "", 0}}}});
    GisLayer layer = readGisLayer(drawing);
    EXPECT_EQ(layer.lines.size(), 3u);
    EXPECT_EQ(layer.report.skippedByType, (std::map<std::string, std::size_t>{{"Point", 1}, {"Polygon", 1}}));

    // GDAL writes no arcs or circles, and reads them as polylines of many chords: a drawing with
    // one of each, with the subclass markers CAD programs write.
    const std::filesystem::path curves = folder / "curves.dxf";
    // Written by hand as DXF group-code and value pairs: a LINE, an ARC, a CIRCLE and a TEXT. Only
    // the LINE may give a line. The TEXT is counted as a Point, and the arc and circle are counted
    // by their subclass marker.
    std::ofstream(curves)
        << "0\nSECTION\n2\nENTITIES\n"
           "0\nLINE\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n10\n0\n20\n0\n30\n0\n11\n10\n21\n0\n31\n0\n"
           "0\nARC\n100\nAcDbEntity\n8\n0\n100\nAcDbCircle\n10\n5\n20\n0\n30\n0\n40\n2\n"
           "100\nAcDbArc\n50\n0\n51\n180\n"
           "0\nCIRCLE\n100\nAcDbEntity\n8\n0\n100\nAcDbCircle\n10\n5\n20\n5\n30\n0\n40\n1\n"
           "0\nTEXT\n8\n0\n10\n1\n20\n1\n30\n0\n40\n1\n1\nHigh Street\n"
           "0\nENDSEC\n0\nEOF\n";
    layer = readGisLayer(curves);
    EXPECT_EQ(layer.lines.size(), 1u);
    EXPECT_EQ(layer.report.skippedByType,
              (std::map<std::string, std::size_t>{
                  {"Point", 1}, {"curve (AcDbArc)", 1}, {"curve (AcDbCircle)", 1}}));
}

// The cases are garbage bytes, JSON cut off mid-object, a shapefile without its .shx, a MIF
// without its .mid, a file that does not exist, and the scratch folder itself.
TEST_F(GisReading, UnreadableFilesAreToldByNameAndReason)
{
    std::ofstream(folder / "garbage.shp") << "not a shapefile at all";
    std::ofstream(folder / "cut.geojson") << R"({"type": "FeatureCollection", "features": [{"type": "Fe)";
    writeFixture(folder / "lonely.shp", "ESRI Shapefile",
                 {{"lonely", wkbLineString, {{"LINESTRING (0 0,1 1)", "a", 1}}}});
    std::filesystem::remove(folder / "lonely.shx");
    writeFixture(folder / "half.mif", "MapInfo File",
                 {{"half", wkbLineString, {{"LINESTRING (0 0,1 1)", "a", 1}}}}, {"FORMAT=MIF"});
    std::filesystem::remove(folder / "half.mid");

    for (const char* name : {"missing.gpkg", "garbage.shp", "cut.geojson", "lonely.shp", "half.mif", "."}) {
        const std::filesystem::path file = folder / name;
        const std::string error = errorOf(file);
        // rfind with position 0 only matches at the start, so this checks that the message begins
        // with the path and ": ".
        EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
        // The message must run more than eight characters past the path: ": " plus at least seven
        // characters of reason.
        EXPECT_GT(error.size(), file.string().size() + 8) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}
