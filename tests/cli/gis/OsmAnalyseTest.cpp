// vendral-analyse on OpenStreetMap files: the networks keep their ways, the ways join only at shared
// nodes, longitude and latitude are projected to metres, the summary tells what was read, and bad
// files and options are refused before anything is written.

#include "cli/CliFixture.h"

#include "GisFixtures.h"
#include "OsmFixture.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace vendral::gis::testing;
using vendral::testing::analyse;
using vendral::testing::RunResult;

namespace {

// The rows of a measure table as maps from column to cell (no quoted cells in these tables).
std::vector<std::map<std::string, std::string>> readRows(const std::filesystem::path& file)
{
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    std::vector<std::string> header;
    std::vector<std::map<std::string, std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::stringstream stream(line + ",");
        for (std::string cell; std::getline(stream, cell, ',');)
            cells.push_back(cell);
        if (header.empty()) {
            header = cells;
            continue;
        }
        auto& row = rows.emplace_back();
        for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i)
            row[header[i]] = cells[i];
    }
    return rows;
}

double number(const std::map<std::string, std::string>& row, const std::string& column)
{
    const auto found = row.find(column);
    EXPECT_NE(found, row.end()) << column;
    return found == row.end() ? NAN : std::strtod(found->second.c_str(), nullptr);
}

// The length of the meridian of WGS 84 from the equator to latitude phi (radians), by Helmert's series
// in the third flattening: an independent figure for the UTM northing on a zone's central meridian,
// which is this length times the scale 0.9996.
double meridianArc(double phi)
{
    const double a = 6378137.0, f = 1 / 298.257223563;
    const double n = f / (2 - f), n2 = n * n, n3 = n2 * n, n4 = n3 * n;
    return a / (1 + n) *
           ((1 + n2 / 4 + n4 / 64) * phi - 1.5 * (n - n3 / 8) * std::sin(2 * phi) +
            15.0 / 16 * (n2 - n4 / 4) * std::sin(4 * phi) - 35.0 / 48 * n3 * std::sin(6 * phi) +
            315.0 / 512 * n4 * std::sin(8 * phi));
}

constexpr double degrees = 3.14159265358979323846 / 180;

class OsmAnalyse : public ScratchFolder {
protected:
    void SetUp() override
    {
        ScratchFolder::SetUp();
        osm = folder / "town.osm";
        pbf = folder / "town.osm.pbf";
        writeOsm(osm, townNodes, townWays);
        convertToPbf(osm, pbf);
    }

    std::filesystem::path osm, pbf;
};

} // namespace

TEST_F(OsmAnalyse, EachNetworkKeepsItsWaysFromXmlAndPbfAlike)
{
    const struct {
        const char* label;
        std::vector<std::string> options;
        std::set<std::string> ways;
    } cases[] = {
        {"drive", {"--network", "drive"}, {"101", "102", "103", "104", "108", "112"}},
        // The default: no sidewalk beside a street, no private road, no motorway, no cycleway.
        {"walk", {}, {"101", "102", "103", "104", "108", "109", "110"}},
        {"cycle", {"--network", "cycle"}, {"101", "102", "103", "104", "108", "111"}},
        {"all", {"--network", "all"}, {"101", "102", "103", "104", "105", "108", "109", "110", "111", "112", "113"}},
        {"walk without steps", {"--where", "highway <> 'steps'"}, {"101", "102", "103", "104", "108", "109"}},
    };
    for (const std::filesystem::path& input : {osm, pbf}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(input.filename().string() + ", " + c.label);
            std::vector<std::string> arguments = {input.string(), "-o", (folder / "out").string(), "--segment",
                                                  "--radius", "n", "--json"};
            arguments.insert(arguments.end(), c.options.begin(), c.options.end());
            const RunResult run = analyse(arguments);
            ASSERT_EQ(run.status, 0) << run.err;
            std::set<std::string> ways;
            for (const auto& row : readRows(folder / "out" / "segment-measures.csv"))
                ways.insert(row.at("id"));
            EXPECT_EQ(ways, c.ways);
            // The closed area is a polygon to the driver and the one-node way no line: 13 ways read.
            const auto layer = nlohmann::json::parse(run.out)["layer"];
            EXPECT_EQ(layer["features"], 13);
            EXPECT_EQ(layer["line_features"], c.ways.size());
            EXPECT_EQ(layer["filtered_out"], 13 - c.ways.size());
            EXPECT_EQ(layer["problems"], nlohmann::json::array({"way 115: one node, not a line"}));
        }
    }
}

// An editor may save nodes in any order, which GDAL's fast node index refuses: read all the same.
TEST_F(OsmAnalyse, NodesOutOfOrderAreReadAllTheSame)
{
    const std::filesystem::path unsorted = folder / "unsorted.osm";
    writeOsm(unsorted, std::vector<OsmNode>(townNodes.rbegin(), townNodes.rend()), townWays);
    for (const std::filesystem::path& input : {osm, unsorted}) {
        SCOPED_TRACE(input.filename().string());
        const RunResult run = analyse({input.string(), "-o", (folder / input.stem()).string(), "--segment",
                                       "--radius", "n", "--json"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(nlohmann::json::parse(run.out)["segments"]["segments"], 13);
    }
    EXPECT_EQ(readRows(folder / "town" / "segment-measures.csv"),
              readRows(folder / "unsorted" / "segment-measures.csv"));
}

TEST_F(OsmAnalyse, TheWalkNetworkOfTheTownInMetresWithHandCheckedValues)
{
    const RunResult run =
        analyse({pbf.string(), "-o", (folder / "out").string(), "--gis", (folder / "town.gpkg").string(),
                 "--segment", "--radius", "n,500"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* line :
         {"ways                  13 read, 7 kept (13 straight pieces), 6 left out by the network walk\n",
          "                      kept by highway: residential 2, tertiary 2, footway 1, primary 1, steps 1\n",
          "coordinates           WGS 84 / UTM zone 31N (EPSG:32631), projected from WGS 84 (EPSG:4326)\n",
          "join                  road-centre lines, joined only where their end points meet\n",
          "segments              13\n", "junctions             2 (points where three or more segments meet)\n",
          "dead ends             5\n",
          "connected components  3; the largest holds 8 segments (61.5%)\n",
          "warning               the largest component holds under 90% of the segments"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << " in\n" << run.out;
    EXPECT_EQ(run.out.find("not axial lines"), std::string::npos);

    const auto rows = readRows(folder / "out" / "segment-measures.csv");
    ASSERT_EQ(rows.size(), 13u);
    std::map<std::string, std::vector<std::map<std::string, std::string>>> byWay;
    for (const auto& row : rows)
        byWay[row.at("id")].push_back(row);

    // Cross Street runs down the zone's central meridian from 50.001 N to 50 N and on to 49.999 N.
    ASSERT_EQ(byWay["102"].size(), 2u);
    const double north = 0.9996 * (meridianArc(50.001 * degrees) - meridianArc(50.0 * degrees));
    const double south = 0.9996 * (meridianArc(50.0 * degrees) - meridianArc(49.999 * degrees));
    EXPECT_NEAR(number(byWay["102"][0], "length"), north, north * 1e-6);
    EXPECT_NEAR(number(byWay["102"][1], "length"), south, south * 1e-6);
    EXPECT_NEAR(number(byWay["102"][0], "x1"), 500000, 1e-3);
    EXPECT_NEAR(number(byWay["102"][0], "y2"), 0.9996 * meridianArc(50.0 * degrees), 1e-3);

    // Turns come out of a conformal projection as right angles to a fraction of a thousandth.
    const double close = 1e-3;
    const auto& main = byWay["101"];
    ASSERT_EQ(main.size(), 3u);
    // The middle of Main Street meets the crossroads at one end and the T at the other: straight on to
    // both its neighbours, one turn to each of Cross Street's halves, to Tee Street and (straight on
    // down Cross Street) to the steps, two turns to the footway.
    EXPECT_EQ(number(main[1], "connectivity"), 5);
    EXPECT_EQ(number(main[1], "node_count_rn"), 8);
    EXPECT_NEAR(number(main[1], "total_depth_rn"), 6, close);
    // Tee Street: one turn to Main Street either way and to the footway, two to Cross Street and the steps.
    ASSERT_EQ(byWay["103"].size(), 1u);
    EXPECT_NEAR(number(byWay["103"][0], "total_depth_rn"), 10, close);
    EXPECT_NEAR(number(byWay["103"][0], "integration_rn"), 6.4, close);

    // The bridge crosses Main Street without a shared node: it meets nothing.
    ASSERT_EQ(byWay["104"].size(), 1u);
    EXPECT_EQ(number(byWay["104"][0], "connectivity"), 0);
    EXPECT_EQ(number(byWay["104"][0], "node_count_rn"), 1);

    // The roundabout closes on itself: four pieces in a ring, each meeting two, the far one two turns away.
    ASSERT_EQ(byWay["108"].size(), 4u);
    for (const auto& piece : byWay["108"]) {
        EXPECT_EQ(number(piece, "connectivity"), 2);
        EXPECT_EQ(number(piece, "node_count_rn"), 4);
        EXPECT_NEAR(number(piece, "total_depth_rn"), 4, close);
    }

    // The GIS results are in the projected system, with its definition.
    const GDALDatasetUniquePtr result = openResult(folder / "town.gpkg");
    ASSERT_TRUE(result);
    OGRLayer* segments = result->GetLayerByName("segments");
    ASSERT_NE(segments, nullptr);
    ASSERT_NE(segments->GetSpatialRef(), nullptr);
    EXPECT_STREQ(segments->GetSpatialRef()->GetAuthorityCode(nullptr), "32631");
    EXPECT_EQ(segments->GetFeatureCount(), 13);
}

TEST_F(OsmAnalyse, WaysJoinedAtTheirCrossingsAreNotedAndTheBridgeThenMeetsMainStreet)
{
    const RunResult run = analyse({osm.string(), "-o", (folder / "out").string(), "--segment", "--join",
                                   "crossings", "--stubs", "0", "--radius", "n"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("note                  OpenStreetMap ways are road-centre lines, not axial lines"),
              std::string::npos)
        << run.out;
    for (const auto& row : readRows(folder / "out" / "segment-measures.csv")) {
        if (row.at("id") == "104") {
            EXPECT_GT(number(row, "connectivity"), 0);
        }
    }
}

TEST_F(OsmAnalyse, AChosenCoordinateSystemOrDegreesKeptForAxialAnalysis)
{
    const RunResult chosen = analyse({osm.string(), "-o", (folder / "laea").string(), "--crs", "EPSG:3035"});
    ASSERT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_NE(chosen.out.find("coordinates           ETRS89-extended / LAEA Europe (EPSG:3035), projected from "
                              "WGS 84 (EPSG:4326)"),
              std::string::npos)
        << chosen.out;
    // LAEA Europe (centre 10 E, 52 N; false origin 4321000, 3210000) worked on a sphere of radius
    // 6371007 m puts Main Street's west end, 2.999 E 50 N, at about 3821500, 3011500: the ellipsoid
    // moves it by a few kilometres at most.
    const auto projected = readRows(folder / "laea" / "line-measures.csv");
    ASSERT_FALSE(projected.empty());
    EXPECT_NEAR(number(projected[0], "x1"), 3821500, 5000);
    EXPECT_NEAR(number(projected[0], "y1"), 3011500, 5000);

    const RunResult kept = analyse({osm.string(), "-o", (folder / "kept").string(), "--crs", "keep"});
    ASSERT_EQ(kept.status, 0) << kept.err;
    EXPECT_NE(kept.out.find("longitude and latitude kept (--crs keep)"), std::string::npos) << kept.out;
    EXPECT_NE(kept.out.find("not axial lines"), std::string::npos) << kept.out;
    const auto degreesKept = readRows(folder / "kept" / "line-measures.csv");
    ASSERT_FALSE(degreesKept.empty());
    EXPECT_NEAR(number(degreesKept[0], "x1"), 2.999, 1e-9);
}

TEST_F(OsmAnalyse, BadFilesAndOptionsAreToldAndNothingIsWritten)
{
    // Cut inside the ways' blocks of the PBF file.
    const std::filesystem::path truncated = folder / "truncated.osm.pbf";
    {
        std::ifstream in(pbf, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::ofstream(truncated, std::ios::binary) << bytes.substr(0, bytes.size() * 2 / 3);
    }
    const std::filesystem::path nodesOnly = folder / "nodes.osm";
    writeOsm(nodesOnly, townNodes, {});
    const std::filesystem::path geojson = folder / "streets.geojson";
    writeFixture(geojson, "GeoJSON", {{"streets", wkbLineString, {{"LINESTRING (530000 180000,530010 180000)", "a", 1}}}});

    const struct {
        const char* label;
        std::vector<std::string> arguments;
        int status;
        std::string message; // the start of what is told on stderr
    } cases[] = {
        {"a truncated PBF file", {truncated.string()}, 2, truncated.string() + ": reading stopped after "},
        {"no ways", {nodesOnly.string()}, 2, nodesOnly.string() + ": holds no ways"},
        {"no way in the network",
         {osm.string(), "--where", "highway = 'bus_guideway'"},
         2,
         osm.string() + ": none of its 13 ways is in the network walk with --where"},
        {"a filter that does not compile", {osm.string(), "--where", "lanes >"}, 2, osm.string() + ": "},
        {"a filter on a column the layer lacks", {osm.string(), "--where", "colour = 'red'"}, 2, osm.string() + ": "},
        {"a network for a file that is not OpenStreetMap",
         {geojson.string(), "--network", "drive"},
         2,
         geojson.string() + ": --network chooses the ways of an OpenStreetMap file"},
        {"an unknown network", {osm.string(), "--network", "tram"}, 1, "vendral-analyse: --network: tram not in"},
        {"an unknown EPSG code",
         {osm.string(), "--crs", "EPSG:999999"},
         1,
         "vendral-analyse: --crs EPSG:999999: GDAL knows no coordinate system EPSG:999999"},
        {"a geographic EPSG code",
         {osm.string(), "--crs", "EPSG:4326"},
         1,
         "vendral-analyse: --crs EPSG:4326: EPSG:4326 (WGS 84 (EPSG:4326)) is not a projected coordinate system"},
        {"a coordinate system that is not a code", {osm.string(), "--crs", "utm"}, 1, "vendral-analyse: --crs utm: "},
    };
    const std::vector<std::string> before = files();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"-o", (folder / "out.gpkg").string()});
        const RunResult run = analyse(arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
        EXPECT_EQ(files(), before);
    }
}
