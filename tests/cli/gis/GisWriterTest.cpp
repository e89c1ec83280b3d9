/*
 * Tests that writeGisResults writes line and junction results in GeoPackage, GeoJSON, Shapefile
 * and CSV, and that GDAL reads back their geometry, copied attributes, measure values and
 * coordinate system. Each test builds its input with streetLayer, which writes a GeoPackage into
 * the scratch folder and reads it back as a GisLayer. resultsFor then builds three line rows and
 * two junctions to match that layer. Further tests check how field names are shortened and made
 * unique, that input attributes yield to result columns, that a failed write leaves no output, and
 * that stale sidecar files are removed.
 */
#include "cli/gis/GisWriter.h"
#include "cli/gis/GdalSession.h"
#include "cli/gis/GisReader.h"

#include "GisFixtures.h"

#include <cmath>
#include <fstream>

using namespace vendral::gis;
using namespace vendral::gis::testing;

namespace {

// Two streets with a long-named attribute, read from a GeoPackage in national-grid metres.
GisLayer streetLayer(const std::filesystem::path& folder)
{
    // The input goes in its own subfolder so that removing it later leaves only the writer's
    // output for files() to compare.
    const std::filesystem::path file = folder / "input" / "streets.gpkg";
    std::filesystem::create_directories(file.parent_path());
    // High Street has three vertices and so becomes two straight lines, and Mill Lane becomes one,
    // which gives the three lines the results rely on. The fractional first coordinate checks that
    // written coordinates are exact.
    writeFixture(file, "GPKG",
                 {{"streets",
                   wkbLineString,
                   {{"LINESTRING (530000.125 180000.5,530100 180000.5,530100 180100)", "High Street", 2},
                    {"LINESTRING (530050 179950,530050 180050)", "Mill Lane", 1}}}});
    return readGisLayer(file);
}

// Values with many digits, an undefined one, and counts.
GisResults resultsFor(const GisLayer& layer)
{
    GisResults results;
    // Each column holds one value per line, in the order of input.lines. The flag is set only on
    // the column of counts. Row 1 of integration_n is undefined, and 1/3 and e carry more digits
    // than a format may keep.
    results.lineColumns = {{"connectivity", true, {1, 2, 1}},
                           {"integration_n", false, {1.0 / 3.0, std::nullopt, 2.718281828459045}},
                           {"mean_depth", false, {1.5, 1.25, 1.5}}};
    // Each junction is x, y, first line and second line; the test compares these directly with
    // fields 1 and 2 and the point geometry, not with the street layout.
    results.junctions = {{530100, 180000.5, 1, 2}, {530050, 180000.5, 1, 3}};
    // Row 0 of integration_n is undefined, so a null cell is checked in the junction table too.
    results.junctionColumns = {{"connectivity", true, {2, 1}}, {"integration_n", false, {std::nullopt, 0.1}}};
    // This checks the split into three lines that the three-value columns above assume, but it
    // still returns the results if the check fails.
    EXPECT_EQ(layer.lines.size(), 3u);
    return results;
}

// One format's expected output. files is the whole expected folder listing, linesFile/linesLayer
// and junctionsFile/junctionsLayer say where each table is read back, and keepsCrs says whether
// both layers must carry FixtureEpsg's system.
struct OutputCase {
    const char* label;
    const char* target;
    std::vector<std::string> files;
    const char* linesFile;
    const char* linesLayer;
    const char* junctionsFile;
    const char* junctionsLayer;
    std::vector<std::string> lineFields; // in order, as the format names them
    std::vector<std::string> junctionFields;
    bool keepsCrs;
};

class WritesEveryFormat : public ScratchFolder, public ::testing::WithParamInterface<OutputCase> {};

// Field order is fixed: the writer's line number and source id come first, then the input's name
// and lanes, then the three result columns, matching the indices 0 to 6 used below.
const std::vector<std::string> longNames = {"line",         "source_id",     "name",      "lanes",
                                            "connectivity", "integration_n", "mean_depth"};
// The same fields cut to fit the Shapefile's 10-character field names.
const std::vector<std::string> shortNames = {"line", "src_id", "name", "lanes", "conn", "int_n", "md"};
const std::vector<std::string> longJunctionNames = {"junction", "first_line", "second_line", "connectivity",
                                                    "integration_n"};
const std::vector<std::string> shortJunctionNames = {"jn", "line1", "line2", "conn", "int_n"};

std::vector<std::string> fieldNames(OGRLayer& layer)
{
    std::vector<std::string> names;
    for (int i = 0; i < layer.GetLayerDefn()->GetFieldCount(); ++i)
        names.push_back(layer.GetLayerDefn()->GetFieldDefn(i)->GetNameRef());
    return names;
}

// An undefined value must come back unset or null. Otherwise the field must be set and lie within
// 1e-14. The ASSERT leaves only this helper, so the caller goes on to the other columns.
void expectColumn(OGRFeature& feature, int field, const GisColumn& column, std::size_t row)
{
    const std::optional<double>& expected = column.values[row];
    if (!expected) {
        EXPECT_FALSE(feature.IsFieldSetAndNotNull(field)) << column.name << " " << row;
        return;
    }
    ASSERT_TRUE(feature.IsFieldSetAndNotNull(field)) << column.name << " " << row;
    // Shapefiles keep 15 decimals, text formats 15 significant digits or more.
    EXPECT_NEAR(feature.GetFieldAsDouble(field), *expected, 1e-14) << column.name << " " << row;
}

} // namespace

TEST_P(WritesEveryFormat, LinesAndJunctionsReadBackWithTheirValuesAttributesAndCoordinateSystem)
{
    const OutputCase& output = GetParam();
    const GisLayer input = streetLayer(folder);
    const GisResults results = resultsFor(input);
    const GisWriteReport report =
        writeGisResults(folder / output.target, *gisFormatOf(output.target), input, results);
    // The input is removed before listing, so the listing holds only results, and the reads below
    // do not depend on the input file.
    std::filesystem::remove_all(folder / "input");
    EXPECT_EQ(files(), output.files) << "every file in place, no staging folder left";
    EXPECT_EQ(report.files.size(), output.files.size());

    const GDALDatasetUniquePtr lines = openResult(folder / output.linesFile);
    ASSERT_TRUE(lines);
    OGRLayer* lineLayer = lines->GetLayerByName(output.linesLayer);
    ASSERT_NE(lineLayer, nullptr);
    EXPECT_EQ(fieldNames(*lineLayer), output.lineFields);
    ASSERT_EQ(lineLayer->GetFeatureCount(), 3);
    std::size_t row = 0;
    // Features are matched to input.lines and the value vectors by position, so the writer must
    // keep the lines' order.
    for (const auto& feature : *lineLayer) {
        const GisLine& line = input.lines[row];
        const OGRGeometry* geometry = feature->GetGeometryRef();
        ASSERT_NE(geometry, nullptr);
        ASSERT_EQ(wkbFlatten(geometry->getGeometryType()), wkbLineString);
        const OGRLineString* written = geometry->toLineString();
        ASSERT_EQ(written->getNumPoints(), 2);
        // These are exact comparisons: coordinates such as 530000.125 must survive every format,
        // text formats included.
        EXPECT_EQ(written->getX(0), line.x1);
        EXPECT_EQ(written->getY(0), line.y1);
        EXPECT_EQ(written->getX(1), line.x2);
        EXPECT_EQ(written->getY(1), line.y2);
        // Field 0 is the 1-based line number and field 1 is the id of the feature the line came
        // from. Rows 0 and 1 both come from High Street.
        EXPECT_EQ(feature->GetFieldAsInteger(0), static_cast<int>(row + 1));
        EXPECT_EQ(feature->GetFieldAsInteger64(1), input.features[line.feature].id);
        EXPECT_EQ(std::string(feature->GetFieldAsString(2)), row < 2 ? "High Street" : "Mill Lane");
        EXPECT_EQ(feature->GetFieldAsInteger(3), row < 2 ? 2 : 1);
        for (std::size_t c = 0; c < results.lineColumns.size(); ++c)
            expectColumn(*feature, static_cast<int>(4 + c), results.lineColumns[c], row);
        ++row;
    }

    const GDALDatasetUniquePtr junctions = openResult(folder / output.junctionsFile);
    ASSERT_TRUE(junctions);
    OGRLayer* junctionLayer = junctions->GetLayerByName(output.junctionsLayer);
    ASSERT_NE(junctionLayer, nullptr);
    EXPECT_EQ(fieldNames(*junctionLayer), output.junctionFields);
    ASSERT_EQ(junctionLayer->GetFeatureCount(), 2);
    row = 0;
    for (const auto& feature : *junctionLayer) {
        const GisJunction& junction = results.junctions[row];
        const OGRGeometry* geometry = feature->GetGeometryRef();
        ASSERT_NE(geometry, nullptr);
        ASSERT_EQ(wkbFlatten(geometry->getGeometryType()), wkbPoint);
        EXPECT_EQ(geometry->toPoint()->getX(), junction.x);
        EXPECT_EQ(geometry->toPoint()->getY(), junction.y);
        // Junctions are numbered from 1, and their measure columns start at field 3.
        EXPECT_EQ(feature->GetFieldAsInteger(0), static_cast<int>(row + 1));
        EXPECT_EQ(feature->GetFieldAsInteger(1), junction.firstLine);
        EXPECT_EQ(feature->GetFieldAsInteger(2), junction.secondLine);
        for (std::size_t c = 0; c < results.junctionColumns.size(); ++c)
            expectColumn(*feature, static_cast<int>(3 + c), results.junctionColumns[c], row);
        ++row;
    }

    // Every case sets keepsCrs, so each format, CSV through its .prj file, must give both layers a
    // system that IsSame matches to the fixture's.
    OGRSpatialReference expected;
    expected.importFromEPSG(FixtureEpsg);
    for (OGRLayer* layer : {lineLayer, junctionLayer}) {
        const OGRSpatialReference* crs = layer->GetSpatialRef();
        EXPECT_EQ(crs != nullptr && crs->IsSame(&expected), output.keepsCrs) << layer->GetName();
    }
}

// GeoPackage puts both tables in the one target file. The other formats write two files named from
// the target with -lines and -junctions, and each layer takes its file's stem as its name.
INSTANTIATE_TEST_SUITE_P(
    Gis, WritesEveryFormat,
    ::testing::Values(OutputCase{"GeoPackage",
                                 "result.gpkg",
                                 {"result.gpkg"},
                                 "result.gpkg",
                                 "lines",
                                 "result.gpkg",
                                 "junctions",
                                 longNames,
                                 longJunctionNames,
                                 true},
                      OutputCase{"GeoJson",
                                 "result.geojson",
                                 {"result-junctions.geojson", "result-lines.geojson"},
                                 "result-lines.geojson",
                                 "result-lines",
                                 "result-junctions.geojson",
                                 "result-junctions",
                                 longNames,
                                 longJunctionNames,
                                 true},
                      OutputCase{"Shapefile",
                                 "result.shp",
                                 {"result-junctions.cpg", "result-junctions.dbf", "result-junctions.prj",
                                  "result-junctions.shp", "result-junctions.shx", "result-lines.cpg",
                                  "result-lines.dbf", "result-lines.prj", "result-lines.shp",
                                  "result-lines.shx"},
                                 "result-lines.shp",
                                 "result-lines",
                                 "result-junctions.shp",
                                 "result-junctions",
                                 shortNames,
                                 shortJunctionNames,
                                 true},
                      OutputCase{"Csv",
                                 "result.csv",
                                 {"result-junctions.csv", "result-junctions.csvt", "result-junctions.prj",
                                  "result-lines.csv", "result-lines.csvt", "result-lines.prj"},
                                 "result-lines.csv",
                                 "result-lines",
                                 "result-junctions.csv",
                                 "result-junctions",
                                 longNames,
                                 longJunctionNames,
                                 true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(GisFieldNames, ShapefileNamesAreShortUniqueAndKeepTheFirstComersName)
{
    // Known measure and writer column names map to fixed abbreviations. RRA and
    // real_relative_asymmetry both become rra. A name with no abbreviation is cut to 10
    // characters, as carriageway_type shows.
    const std::pair<const char*, const char*> shortened[] = {{"connectivity", "conn"},
                                                             {"total_depth", "td"},
                                                             {"mean_depth", "md"},
                                                             {"relative_asymmetry", "ra"},
                                                             {"real_relative_asymmetry", "rra"},
                                                             {"integration_hh", "int_hh"},
                                                             {"integration_hh_r3", "int_hh_r3"},
                                                             {"control", "ctrl"},
                                                             {"controllability", "ctrlb"},
                                                             {"normalised_value", "norm_value"},
                                                             {"junction", "jn"},
                                                             {"first_line", "line1"},
                                                             {"second_line", "line2"},
                                                             {"source_id", "src_id"},
                                                             {"RRA", "rra"},
                                                             {"carriageway_type", "carriagewa"}};
    for (const auto& [name, expected] : shortened)
        EXPECT_EQ(shortFieldName(name), expected) << name;

    // Names clash without regard to case. The first name keeps its spelling and later ones take
    // _2, _3 in turn. A suffixed name is cut first so the result stays within the limit:
    // carriageway_width would clash as carriagewa and becomes carriage_2.
    EXPECT_EQ(uniqueFieldNames({"fid", "line", "LINE", "Line", "carriageway_type", "carriageway_width"}, 10),
              (std::vector<std::string>{"fid", "line", "LINE_2", "Line_3", "carriagewa", "carriage_2"}));
    // A limit of 0 leaves long names whole, so only the case clash is renamed.
    EXPECT_EQ(uniqueFieldNames({"name", "connectivity", "Connectivity"}, 0),
              (std::vector<std::string>{"name", "connectivity", "Connectivity_2"}));
}

namespace {

class GisWriting : public ScratchFolder {};

// Returns the GisError message, or "(no error)" if the write succeeds, so each refusal can be
// compared as a string.
std::string writeError(const std::filesystem::path& target, const GisLayer& input, const GisResults& results)
{
    try {
        writeGisResults(target, *gisFormatOf(target), input, results);
    } catch (const GisError& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

// Renaming two input attributes to the writer's own column names makes them clash. The writer's
// line and connectivity keep their names even though the input's connectivity comes first, and the
// input attributes take _2.
TEST_F(GisWriting, AttributesNamedLikeOurColumnsGiveWay)
{
    GisLayer input = streetLayer(folder);
    input.fields[0].name = "line";
    input.fields[1].name = "connectivity";
    writeGisResults(folder / "result.gpkg", GisFormat::GeoPackage, input, resultsFor(input));
    const GDALDatasetUniquePtr result = openResult(folder / "result.gpkg");
    ASSERT_TRUE(result);
    EXPECT_EQ(fieldNames(*result->GetLayerByName("lines")),
              (std::vector<std::string>{"line", "source_id", "line_2", "connectivity_2", "connectivity",
                                        "integration_n", "mean_depth"}));
}

// A folder named as the junctions' .dbf makes the second table fail after the lines are written.
// The lines' files must then be removed, leaving only the input and the blocking folder.
TEST_F(GisWriting, AFailedWriteLeavesNothingBehind)
{
    const GisLayer input = streetLayer(folder);
    const GisResults results = resultsFor(input);
    // The junctions' table cannot take its place: the lines written before it must go too.
    std::filesystem::create_directory(folder / "result-junctions.dbf");
    const std::string error = writeError(folder / "result.shp", input, results);
    EXPECT_EQ(error.rfind((folder / "result-junctions.dbf").string() + ": cannot be written", 0), 0u)
        << error;
    EXPECT_EQ(files(), (std::vector<std::string>{"input", "result-junctions.dbf"}));

    // A missing folder, and a target that is the input file itself, are both refused before
    // anything is written, so the listing stays the same.
    EXPECT_EQ(writeError(folder / "missing" / "result.gpkg", input, results),
              (folder / "missing").string() + ": no such folder");
    EXPECT_EQ(writeError(input.fileName, input, results),
              input.fileName + ": is the input; choose another name for the results");
    EXPECT_EQ(files(), (std::vector<std::string>{"input", "result-junctions.dbf"}));
}

// With no coordinate system the writer writes no .prj. A .prj and .qix left from an earlier result
// must still be removed, or the stale .prj would give the new Shapefile another grid.
TEST_F(GisWriting, AStaleSidecarOfAnEarlierResultIsRemoved)
{
    GisLayer input = streetLayer(folder);
    input.crsWkt.clear();
    std::ofstream(folder / "result-lines.prj") << "PROJCS[\"an earlier result's grid\"]";
    std::ofstream(folder / "result-lines.qix") << "an earlier spatial index";
    writeGisResults(folder / "result.shp", GisFormat::Shapefile, input, resultsFor(input));
    EXPECT_FALSE(std::filesystem::exists(folder / "result-lines.prj"));
    EXPECT_FALSE(std::filesystem::exists(folder / "result-lines.qix"));
    EXPECT_TRUE(std::filesystem::exists(folder / "result-lines.shp"));
}
