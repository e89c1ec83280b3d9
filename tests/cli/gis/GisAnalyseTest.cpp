// vendral-analyse on GIS layers: every input format round-trips to the GIS results with the values of
// the measure tables; the tolerance joins near misses; layer and option errors.

#include "cli/Analyse.h"
#include "cli/gis/GisFormats.h"
#include "cli/gis/GisReader.h"

#include "GisFixtures.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace vendral::gis;
using namespace vendral::gis::testing;

namespace {

// The status stays -1 unless runAnalyse returned a value.
struct RunResult {
    int status = -1;
    std::string out, err;
};

// Calls runAnalyse in process with an argv whose first entry is the program name, and captures
// stdout and stderr into strings; the argv pointers borrow from arguments, which outlives the
// call.
RunResult analyse(const std::vector<std::string>& arguments)
{
    std::vector<const char*> argv = {"vendral-analyse"};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    std::ostringstream out, err;
    RunResult run;
    run.status = vendral::cli::runAnalyse(static_cast<int>(argv.size()), argv.data(), out, err, false);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// A comma-separated table without quoted cells, as the measure tables are for numeric ids.
struct Table {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;

    // A missing name records a non-fatal failure and returns column 0, so the test goes on reading
    // the first column and reports the mismatch there.
    std::size_t column(const std::string& name) const
    {
        for (std::size_t i = 0; i < header.size(); ++i)
            if (header[i] == name)
                return i;
        ADD_FAILURE() << "no column " << name;
        return 0;
    }
};

Table readTable(const std::filesystem::path& file)
{
    // A file that will not open records a failure and yields an empty table.
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    Table table;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream stream(line);
        std::string cell;
        while (std::getline(stream, cell, ','))
            cells.push_back(cell);
        // getline yields no cell after a trailing comma, so one empty cell is added back to keep
        // the column count; an empty line gives a row with no cells.
        if (!line.empty() && line.back() == ',')
            cells.emplace_back();
        (table.header.empty() ? table.header : table.rows.emplace_back()) = cells;
    }
    return table;
}

// Every cell of the table's measure columns equals the layer's field of that name: empty cells are
// null fields. Text formats keep at least 15 significant digits, Shapefiles 15 decimals.
void expectSameValues(OGRLayer& layer, const Table& table, const std::vector<std::string>& columns,
                      bool shortNames)
{
    // Features are paired with table rows by position, so the counts must match and the order must
    // be the same.
    ASSERT_EQ(layer.GetFeatureCount(), static_cast<GIntBig>(table.rows.size()));
    std::size_t row = 0;
    for (const auto& feature : layer) {
        for (const std::string& column : columns) {
            const std::string& cell = table.rows[row][table.column(column)];
            // Shapefile results carry shortened field names, so the column name is mapped through
            // shortFieldName before the lookup.
            const int field = feature->GetFieldIndex((shortNames ? shortFieldName(column) : column).c_str());
            ASSERT_GE(field, 0) << column;
            // An empty cell, an undefined measure, must be a null field, not zero.
            if (cell.empty()) {
                EXPECT_FALSE(feature->IsFieldSetAndNotNull(field)) << column << " row " << row;
                continue;
            }
            const double expected = std::strtod(cell.c_str(), nullptr);
            // The tolerance is relative, 1e-12 of the expected value, with a floor of 1e-12 for
            // values below 1.
            EXPECT_NEAR(feature->GetFieldAsDouble(field), expected, 1e-12 * std::max(1.0, std::abs(expected)))
                << column << " row " << row;
        }
        ++row;
    }
}

// A street grid in national-grid metres: three east-west streets (one a polyline of three
// vertices, one a multi-line of two parts) and three north-south ones, giving eight axial lines.
const std::vector<FixtureFeature> grid = {
    {"LINESTRING (530000 180000,530050 180000.5,530100 180000)", "South Street", 2},
    {"MULTILINESTRING ((530000 180050,530060 180050),(530055 180049,530100 180051))", "Middle Row", 1},
    {"LINESTRING (530000 180100,530100 180100)", "North Street", 2},
    {"LINESTRING (530010 179990,530010 180110)", "West Lane", 1},
    {"LINESTRING (530050.25 179990,530049.75 180110)", "Mill Lane", 1},
    {"LINESTRING (530090 179990,530090 180060)", "East Lane", 1}};

// One round trip: label names the test, driver and input are used to write the fixture with the
// two option lists, result is the GIS output path, and keepsCrs says whether the result must
// report the fixture's coordinate system.
struct RoundTrip {
    const char* label;
    const char* driver;
    const char* input;
    std::vector<std::string> datasetOptions, layerOptions;
    const char* result;
    bool keepsCrs;
    const char* features = "6 features, 6 of them gave 8 lines"; // DXF: one entity per part
};

// The scratch folder base supplies the folder each test writes in.
class RoundTrips : public ScratchFolder, public ::testing::WithParamInterface<RoundTrip> {};

} // namespace

TEST_P(RoundTrips, TheGisResultsHoldTheInputsLinesAndTheMeasureTablesValues)
{
    const RoundTrip& trip = GetParam();
    const std::filesystem::path input = folder / trip.input;
    // Writes the grid as a single layer named streets, with the given dataset and layer options.
    writeFixture(input, trip.driver, {{"streets", wkbUnknown, grid}}, trip.datasetOptions, trip.layerOptions);
    const std::filesystem::path text = folder / "text";
    const std::filesystem::path result = folder / trip.result;
    // -o writes the text tables, --gis writes the same results as a GIS file, and --choice adds
    // the choice measures whose names are checked below.
    const RunResult run =
        analyse({input.string(), "-o", text.string(), "--gis", result.string(), "--choice", "--quiet"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The three-vertex South Street and the two-part Middle Row each give two lines, so six
    // features give eight lines.
    EXPECT_NE(run.out.find(trip.features), std::string::npos) << run.out;

    // The optional returned by gisFormatOf is dereferenced without a check, so each result name
    // must carry a GIS extension it knows.
    const GisFormat format = *gisFormatOf(result);
    const GisTargets targets = gisTargetsOf(result, format);
    const bool shortNames = format == GisFormat::Shapefile;
    const GisLayer source = readGisLayer(input);
    const Table lineTable = readTable(text / "line-measures.csv");
    const Table junctionTable = readTable(text / "junction-measures.csv");
    // The measure columns run from connectivity to the end of the header.
    std::vector<std::string> measures(lineTable.header.begin() +
                                          static_cast<long>(lineTable.column("connectivity")),
                                      lineTable.header.end());
    for (const char* name : {"choice", "normalised_choice", "nach", "entropy", "node_count_r3"})
        EXPECT_NE(std::find(measures.begin(), measures.end(), name), measures.end()) << name;

    const GDALDatasetUniquePtr lines = openResult(targets.lines);
    ASSERT_TRUE(lines);
    OGRLayer& lineLayer = *lines->GetLayer(0);
    expectSameValues(lineLayer, lineTable, measures, shortNames);
    std::size_t row = 0;
    // Each line feature keeps the exact coordinates of the source line in the same position, and
    // its source id equals the table's id cell.
    for (const auto& feature : lineLayer) {
        const OGRLineString* line = feature->GetGeometryRef()->toLineString();
        const GisLine& expected = source.lines[row];
        EXPECT_EQ(line->getX(0), expected.x1);
        EXPECT_EQ(line->getY(0), expected.y1);
        EXPECT_EQ(line->getX(1), expected.x2);
        EXPECT_EQ(line->getY(1), expected.y2);
        EXPECT_EQ(std::to_string(feature->GetFieldAsInteger64(shortNames ? "src_id" : "source_id")),
                  lineTable.rows[row][lineTable.column("id")]);
        ++row;
    }

    const GDALDatasetUniquePtr junctions = openResult(targets.junctions);
    ASSERT_TRUE(junctions);
    // When lines and junctions share one file, the junction layer is named junctions; otherwise it
    // is the layer named after the junction file's stem.
    OGRLayer& junctionLayer =
        *junctions->GetLayerByName(targets.sameFile ? "junctions" : targets.junctions.stem().c_str());
    // Choice is the lines' only.
    std::erase_if(measures,
                  [](const std::string& name) { return name.find("choice") != name.npos || name == "nach"; });
    // The junction layer must have no choice field; the junction check then adds the two line-id
    // columns that only junctions carry.
    EXPECT_EQ(junctionLayer.GetLayerDefn()->GetFieldIndex(shortNames ? "ch" : "choice"), -1);
    measures.push_back("first_line");
    measures.push_back("second_line");
    expectSameValues(junctionLayer, junctionTable, measures, shortNames);
    row = 0;
    for (const auto& feature : junctionLayer) {
        const OGRPoint* point = feature->GetGeometryRef()->toPoint();
        // Junction points are computed crossings, so they are compared with the table's x and y
        // within 1e-7 rather than exactly.
        EXPECT_NEAR(point->getX(),
                    std::strtod(junctionTable.rows[row][junctionTable.column("x")].c_str(), nullptr), 1e-7);
        EXPECT_NEAR(point->getY(),
                    std::strtod(junctionTable.rows[row][junctionTable.column("y")].c_str(), nullptr), 1e-7);
        ++row;
    }

    OGRSpatialReference grid27700;
    grid27700.importFromEPSG(FixtureEpsg);
    const OGRSpatialReference* crs = lineLayer.GetSpatialRef();
    // keepsCrs is false for CSV and DXF, whose results must not report the fixture's coordinate
    // system.
    EXPECT_EQ(crs != nullptr && crs->IsSame(&grid27700), trip.keepsCrs);
}

// Each round trip becomes its own test, named by its label.
INSTANTIATE_TEST_SUITE_P(
    Gis, RoundTrips,
    ::testing::Values(
        RoundTrip{"ShapefileToShapefile", "ESRI Shapefile", "streets.shp", {}, {}, "result.shp", true},
        RoundTrip{"GeoPackageToGeoPackage", "GPKG", "streets.gpkg", {}, {}, "result.gpkg", true},
        RoundTrip{"GeoJsonToGeoJson", "GeoJSON", "streets.geojson", {}, {}, "result.geojson", true},
        RoundTrip{"CsvToCsv", "CSV", "streets.csv", {}, {"GEOMETRY=AS_WKT"}, "result.csv", false},
        RoundTrip{"DxfToGeoPackage",
                  "DXF",
                  "streets.dxf",
                  {},
                  {},
                  "result.gpkg",
                  false,
                  "7 features, 7 of them gave 8 lines"},
        RoundTrip{"MifToShapefile", "MapInfo File", "streets.mif", {"FORMAT=MIF"}, {}, "result.shp", true},
        RoundTrip{"TabToGeoJson", "MapInfo File", "streets.tab", {}, {}, "result.geojson", true}),
    [](const auto& info) { return std::string(info.param.label); });

namespace {

class GisAnalyse : public ScratchFolder {};

} // namespace

TEST_F(GisAnalyse, TheToleranceJoinsAnEndThatMissesByLessAndNotByMore)
{
    // A T-junction in national-grid metres whose stem stops short of the bar (or overshoots it).
    const struct {
        const char* label;
        std::string bar, stem;
        const char* tolerance;
        std::size_t junctions, joins;
        double x, y; // of the junction
    } cases[] = {
        {"misses by less", "530000 180000,530010 180000", "530005 180000.04,530005 180005", "0.05", 1, 1,
         530005, 180000.04},
        {"misses by more", "530000 180000,530010 180000", "530005 180000.06,530005 180005", "0.05", 0, 0, 0,
         0},
        {"no tolerance", "530000 180000,530010 180000", "530005 180000.04,530005 180005", "0", 0, 0, 0, 0},
        {"overshoots", "530000 180000,530010 180000", "530005 179999.96,530005 180005", "0.05", 1, 0, 530005,
         180000},
        {"the bar stops short", "530000 180000,530004.97 180000", "530005 179995,530005 180005", "0.05", 1, 1,
         530004.97, 180000},
    };
    // A stem end 0.04 above the bar lies within 0.05 and joins at its own end point (530005,
    // 180000.04); 0.06 lies beyond it, and a tolerance of 0 joins nothing. An overshooting stem
    // truly crosses at (530005, 180000), which needs no tolerance join, and a bar ending 0.03
    // short of the stem joins at the bar's end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::filesystem::path input = folder / "t.geojson";
        // Each case writes the same file name, so the previous case's file is removed first.
        std::filesystem::remove(input);
        writeFixture(
            input, "GeoJSON",
            {{"t",
              wkbLineString,
              {{"LINESTRING (" + c.bar + ")", "bar", 1}, {"LINESTRING (" + c.stem + ")", "stem", 1}}}});
        const RunResult run =
            analyse({input.string(), "-o", (folder / "out").string(), "--tolerance", c.tolerance, "--json"});
        ASSERT_EQ(run.status, 0) << run.err;
        const auto summary = nlohmann::json::parse(run.out);
        EXPECT_EQ(summary["junctions"], c.junctions);
        EXPECT_EQ(summary["tolerance_joins"], c.joins);
        const Table junctions = readTable(folder / "out" / "junction-measures.csv");
        ASSERT_EQ(junctions.rows.size(), c.junctions);
        if (c.junctions == 1) {
            // The junction's place tells which end was moved onto the other line.
            EXPECT_NEAR(std::strtod(junctions.rows[0][junctions.column("x")].c_str(), nullptr), c.x, 1e-9);
            EXPECT_NEAR(std::strtod(junctions.rows[0][junctions.column("y")].c_str(), nullptr), c.y, 1e-9);
        }
    }
}

TEST_F(GisAnalyse, AGisFileAsOutputHoldsEverythingAndTheSummaryTellsWhatWasLeftOut)
{
    const std::filesystem::path input = folder / "mixed.geojson";
    // One layer mixing two crossing lines, a point and an empty line string, to see what is
    // skipped and what is reported.
    writeFixture(input, "GeoJSON",
                 {{"mixed",
                   wkbUnknown,
                   {{"LINESTRING (0 0,10 0)", "a", 1},
                    {"POINT (5 5)", "stop", 0},
                    {"LINESTRING EMPTY", "nothing", 0},
                    {"LINESTRING (5 -5,5 5)", "b", 1}}}});
    // An -o path ending in .gpkg makes the output itself a GIS file holding both the lines and the
    // junctions layers.
    const RunResult run = analyse({input.string(), "-o", (folder / "result.gpkg").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // Four features were read and two gave lines; the point is counted as not lines, and the empty
    // line, the third feature written, is reported as feature 2.
    for (const char* told : {"4 features, 2 of them gave 2 lines", "skipped, not lines: 1 Point",
                             "skipped feature 2: empty geometry", "junctions             1"})
        EXPECT_NE(run.out.find(told), std::string::npos) << told << "\n" << run.out;
    // Only the input and the result exist afterwards, so no text tables or other files were
    // written beside them.
    EXPECT_EQ(files(), (std::vector<std::string>{"mixed.geojson", "result.gpkg"}));
    const GDALDatasetUniquePtr result = openResult(folder / "result.gpkg");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetLayerByName("lines")->GetFeatureCount(), 2);
    EXPECT_EQ(result->GetLayerByName("junctions")->GetFeatureCount(), 1);
}

TEST_F(GisAnalyse, LayerAndOptionErrorsAreToldAndNothingIsWritten)
{
    // Two layers that could both hold lines, so no layer can be chosen without --layer.
    const std::filesystem::path two = folder / "two.gpkg";
    writeFixture(two, "GPKG",
                 {{"streets", wkbLineString, {{"LINESTRING (0 0,10 0)", "a", 1}}},
                  {"paths", wkbLineString, {{"LINESTRING (0 1,1 1)", "b", 1}}}});
    const std::filesystem::path csv = folder / "lines.csv";
    std::ofstream(csv) << "x1,y1,x2,y2\n0,0,10,0\n";
    const std::string out = (folder / "out").string();
    const std::string gpkg = (folder / "result.gpkg").string();
    // Each case gives the arguments, the expected status (1 for bad options, 2 for input, layer
    // and folder errors) and the text stderr must begin with.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string error; // the start of stderr
    } cases[] = {
        {{two.string(), "-o", out},
         2,
         two.string() + ": 2 layers could hold lines; choose one with --layer NAME"},
        {{two.string(), "-o", gpkg, "--layer", "roads"}, 2, two.string() + ": no layer named 'roads'"},
        {{csv.string(), "-o", out, "--layer", "streets"},
         2,
         csv.string() + ": --layer chooses a layer of a GIS file, and this is CSV"},
        {{two.string(), "-o", out, "--gis", (folder / "result.txt").string()}, 1, "vendral-analyse: --gis"},
        {{two.string(), "-o", out, "--tolerance", "-1"}, 1, "vendral-analyse: --tolerance"},
        {{two.string(), "-o", out, "--tolerance", "nan"}, 1, "vendral-analyse: --tolerance"},
        {{two.string(), "-o", gpkg, "--matrix"}, 1, "vendral-analyse: --matrix writes a text file"},
        {{two.string(), "-o", (folder / "missing" / "result.gpkg").string(), "--layer", "paths"},
         2,
         (folder / "missing").string() + ": no such folder"},
    };
    for (const auto& c : cases) {
        // The last argument is the most telling one, so it labels the trace.
        SCOPED_TRACE(c.arguments.back());
        const RunResult run = analyse(c.arguments);
        EXPECT_EQ(run.status, c.status);
        // rfind from position 0 finds a match only at the start, so this checks that stderr begins
        // with the expected text.
        EXPECT_EQ(run.err.rfind(c.error, 0), 0u) << run.err;
        // Every refused run leaves the folder exactly as it was.
        EXPECT_EQ(files(), (std::vector<std::string>{"lines.csv", "two.gpkg"}));
    }
}

TEST_F(GisAnalyse, WhatAFormatCutsIsToldInTheSummary)
{
    const std::filesystem::path input = folder / "long.gpkg";
    // A 300-character name is longer than a Shapefile text field can hold, so the writer truncates
    // it and the summary must pass the writer's warning on.
    writeFixture(input, "GPKG",
                 {{"long", wkbLineString, {{"LINESTRING (0 0,10 0)", std::string(300, 'a'), 1}}}}, {}, {});
    const RunResult run = analyse({input.string(), "-o", (folder / "result.shp").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("warning               " + (folder / "result.shp").string() + ": "),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("truncated"), std::string::npos) << run.out;
}

TEST_F(GisAnalyse, SegmentResultsHoldEverySegmentWithItsLinesAttributesAndTheTablesValues)
{
    const std::filesystem::path input = folder / "grid.gpkg";
    writeFixture(input, "GPKG", {{"streets", wkbUnknown, grid}});
    for (const char* name : {"segments.gpkg", "segments.shp"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path text = folder / "text";
        const std::filesystem::path result = folder / name;
        // Radii n and 60, so every measure appears twice, once with the suffix rn and once with
        // r60.
        const RunResult run = analyse({input.string(), "-o", text.string(), "--gis", result.string(), "--segment",
                                       "--radius", "n,60", "--quiet"});
        ASSERT_EQ(run.status, 0) << run.err;
        const GisFormat format = *gisFormatOf(result);
        const bool shortNames = format == GisFormat::Shapefile;
        const Table table = readTable(text / "segment-measures.csv");
        ASSERT_GT(table.rows.size(), 8u);
        // The measure columns run from length to the end of the header, and the last radius, 60,
        // puts weighted_choice_r60 last.
        const std::vector<std::string> measures(table.header.begin() + static_cast<long>(table.column("length")),
                                                table.header.end());
        EXPECT_EQ(measures.back(), "weighted_choice_r60");
        const GDALDatasetUniquePtr segments = openResult(gisTargetsOf(result, format).segments);
        ASSERT_TRUE(segments);
        // A Shapefile holds one layer, while the GeoPackage holds the segments under the layer
        // name segments.
        OGRLayer& layer = shortNames ? *segments->GetLayer(0) : *segments->GetLayerByName("segments");
        expectSameValues(layer, table, measures, shortNames);
        std::size_t row = 0;
        for (const auto& feature : layer) {
            const OGRLineString* line = feature->GetGeometryRef()->toLineString();
            // Segment ends are compared exactly with the table's x1 and y2, since both come from
            // the same cut points.
            EXPECT_EQ(line->getX(0), std::strtod(table.rows[row][table.column("x1")].c_str(), nullptr));
            EXPECT_EQ(line->getY(1), std::strtod(table.rows[row][table.column("y2")].c_str(), nullptr));
            EXPECT_EQ(std::to_string(feature->GetFieldAsInteger64(shortNames ? "seg" : "segment")),
                      table.rows[row][table.column("segment")]);
            EXPECT_EQ(std::to_string(feature->GetFieldAsInteger64(shortNames ? "src_id" : "source_id")),
                      table.rows[row][table.column("id")]);
            // Each segment carries the name attribute of the line it was cut from.
            EXPECT_FALSE(std::string(feature->GetFieldAsString("name")).empty());
            ++row;
        }
    }
}

TEST_F(GisAnalyse, LongitudeAndLatitudeAreProjectedUnlessKeptAndKeptDegreesServeAxialAnalysisOnly)
{
    const std::filesystem::path input = folder / "lonlat.geojson";
    std::ofstream(input) << R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{},"geometry":{"type":"LineString","coordinates":[[-0.1,51.5],[-0.09,51.5]]}},
{"type":"Feature","properties":{},"geometry":{"type":"LineString","coordinates":[[-0.095,51.49],[-0.095,51.51]]}}]})";
    // Without --crs keep the degrees are projected to metres, which lets segment analysis with a
    // metric radius run.
    const RunResult projected =
        analyse({input.string(), "-o", (folder / "out").string(), "--segment", "--radius", "n,400", "--json"});
    ASSERT_EQ(projected.status, 0) << projected.err;
    // Zone 30 north: its central meridian is 3 degrees west, so these points lie east of it.
    const Table table = readTable(folder / "out" / "segment-measures.csv");
    // The two crossing lines, cut at their crossing, give four segments.
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_GT(std::strtod(table.rows[0][table.column("x1")].c_str(), nullptr), 600000);
    // The output is cleared so the refused cases below can check that nothing new was left behind.
    std::filesystem::remove_all(folder / "out");

    const struct {
        const char* label;
        std::vector<std::string> arguments;
        const char* reason; // empty: runs
    } cases[] = {
        {"segments", {"--segment", "--radius", "n", "--radius-type", "angular"}, "segment analysis needs"},
        {"tolerance", {"--tolerance", "0.0001"}, "a tolerance in map units means nothing"},
        {"axial", {}, ""},
    };
    // With --crs keep, segment analysis and a tolerance are refused with status 2 and a message
    // naming the degrees, while plain axial analysis runs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> arguments = {input.string(), "-o", (folder / "out").string(), "--crs", "keep"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const RunResult run = analyse(arguments);
        // The axial case comes last and skips the file check, so its output folder cannot upset
        // the checks of the refused cases.
        if (std::string(c.reason).empty()) {
            EXPECT_EQ(run.status, 0) << run.err;
            continue;
        }
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind(input.string() + ": the coordinates are longitude and latitude", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_EQ(files(), (std::vector<std::string>{"lonlat.geojson"}));
    }
}

TEST_F(GisAnalyse, RoadCentreLinesJoinAtSharedPointsAndABridgeStaysApart)
{
    // A road of two pieces, and a road bridging it without a shared point.
    const std::filesystem::path input = folder / "roads.gpkg";
    // High Street has a vertex at (530010, 180000), the bridge's midpoint, but the bridge has no
    // vertex there. Joined at ends, High Street gives two joined pieces and the bridge stays
    // apart: 3 segments, 1 join, 2 components. Joined at crossings, the bridge is cut too: 4
    // segments meeting at one point, 6 joins, 1 component.
    writeFixture(input, "GPKG",
                 {{"roads",
                   wkbLineString,
                   {{"LINESTRING (530000 180000,530010 180000,530020 180000)", "High Street", 2},
                    {"LINESTRING (530010 179995,530010 180005)", "Bridge", 1}}}});
    const struct {
        const char* join;
        int segments, joins, components;
    } cases[] = {{"ends", 3, 1, 2}, {"crossings", 4, 6, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.join);
        const RunResult run = analyse({input.string(), "-o", (folder / "out").string(), "--segment", "--join",
                                       c.join, "--stubs", "0", "--radius", "n", "--json"});
        ASSERT_EQ(run.status, 0) << run.err;
        const auto summary = nlohmann::json::parse(run.out)["segments"];
        EXPECT_EQ(summary["segments"], c.segments);
        EXPECT_EQ(summary["joins"], c.joins);
        EXPECT_EQ(summary["components"], c.components);
        const Table table = readTable(folder / "out" / "segment-measures.csv");
        // This table keeps the header apart from the rows, so the row count equals the segment
        // count.
        EXPECT_EQ(table.rows.size(), static_cast<std::size_t>(c.segments));
    }
}

TEST_F(GisAnalyse, WhereReadsOnlyTheFeaturesItHoldsForAndCrsReprojectsAProjectedLayer)
{
    const std::filesystem::path input = folder / "streets.gpkg";
    writeFixture(input, "GPKG",
                 {{"streets",
                   wkbLineString,
                   {{"LINESTRING (530000 180000,530100 180000)", "High Street", 2},
                    {"LINESTRING (530050 179950,530050 180050)", "Lane", 1},
                    {"LINESTRING (530000 180100,530100 180100)", "Back Street", 1}}}});
    // The filter keeps the two features with lanes = 1, leaving High Street out, and --crs
    // reprojects the national-grid metres to UTM zone 30N.
    const RunResult run = analyse({input.string(), "-o", (folder / "out").string(), "--where", "lanes = 1", "--crs",
                                   "EPSG:32630", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto layer = nlohmann::json::parse(run.out)["layer"];
    EXPECT_EQ(layer["features"], 3);
    EXPECT_EQ(layer["filtered_out"], 1);
    EXPECT_EQ(layer["crs"], "WGS 84 / UTM zone 30N (EPSG:32630)");
    const Table lines = readTable(folder / "out" / "line-measures.csv");
    // Only the two lanes-1 features remain, so the table holds two lines.
    ASSERT_EQ(lines.rows.size(), 2u);
    // National-grid metres near London are UTM 30N metres near 700000, 5710000; a 100 m street stays
    // 100 m to within the two projections' scale factors (under 0.1%).
    EXPECT_NEAR(std::strtod(lines.rows[1][lines.column("x1")].c_str(), nullptr), 699000, 10000);
    EXPECT_NEAR(std::strtod(lines.rows[1][lines.column("length")].c_str(), nullptr), 100, 0.1);

    // The text formats hold no coordinate system to project, nor attributes to filter.
    const std::filesystem::path csv = folder / "lines.csv";
    std::ofstream(csv) << "x1,y1,x2,y2\n0,0,10,0\n";
    // Each option is run on its own against the CSV input.
    for (const std::vector<std::string>& option :
         {std::vector<std::string>{"--crs", "EPSG:32630"}, std::vector<std::string>{"--where", "id = 1"}}) {
        std::vector<std::string> arguments = {csv.string(), "-o", (folder / "csv-out").string()};
        arguments.insert(arguments.end(), option.begin(), option.end());
        const RunResult refused = analyse(arguments);
        // Both options are refused with status 2 before anything is written.
        EXPECT_EQ(refused.status, 2);
        EXPECT_NE(refused.err.find("of a GIS file, and this is CSV"), std::string::npos) << refused.err;
        EXPECT_FALSE(std::filesystem::exists(folder / "csv-out"));
    }
}
