#pragma once

// A small town written as OpenStreetMap XML, and converted to PBF by osmium, for the tests of reading
// OpenStreetMap files. Nodes sit on a grid of 0.001 degrees from longitude 3, latitude 50: on the
// central meridian of UTM zone 31 north, so lengths along it have a known figure.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace vendral::gis::testing {

struct OsmNode {
    long id;
    double x, y; // in thousandths of a degree east and north of 3 E, 50 N
};

struct OsmWay {
    long id;
    std::vector<long> nodes;
    std::vector<std::pair<std::string, std::string>> tags;
};

inline constexpr double FixtureLongitude = 3.0, FixtureLatitude = 50.0, FixtureStep = 0.001;

inline void writeOsm(const std::filesystem::path& file, const std::vector<OsmNode>& nodes,
                     const std::vector<OsmWay>& ways)
{
    std::ofstream out(file);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<osm version=\"0.6\" generator=\"vendral tests\">\n";
    char coordinates[96];
    for (const OsmNode& node : nodes) {
        std::snprintf(coordinates, sizeof coordinates, "lat=\"%.7f\" lon=\"%.7f\"",
                      FixtureLatitude + node.y * FixtureStep, FixtureLongitude + node.x * FixtureStep);
        out << " <node id=\"" << node.id << "\" version=\"1\" " << coordinates << "/>\n";
    }
    for (const OsmWay& way : ways) {
        out << " <way id=\"" << way.id << "\" version=\"1\">\n";
        for (long node : way.nodes)
            out << "  <nd ref=\"" << node << "\"/>\n";
        for (const auto& [key, value] : way.tags)
            out << "  <tag k=\"" << key << "\" v=\"" << value << "\"/>\n";
        out << " </way>\n";
    }
    out << "</osm>\n";
}

// The town: a crossroads, a T, a bridge over the main street, a sidewalk drawn beside it, an open way
// and a closed way tagged area=yes, dead ends, a closed roundabout, and ways for one network only.
inline const std::vector<OsmNode> townNodes = {
    {1, -1, 0},     {2, 0, 0},     {3, 1, 0},       {4, 2, 0},     {5, 0, 1},      {6, 0, -1},
    {7, 1, 1},      {8, 1.5, -0.5}, {9, 1.5, 0.5},   {10, 2, 1},    {11, -1, 0.05}, {12, 1, 0.05},
    {13, -1, -1},   {14, -0.5, -1}, {15, -0.5, -1.5}, {16, 0, -2},   {17, 2.5, -1},  {18, -2, -2},
    {19, -2, 2},    {20, 3, 0},    {21, 3.5, 0},    {22, 3.5, 0.5}, {23, 3, 0.5},   {24, -2, 0},
};

inline const std::vector<OsmWay> townWays = {
    {101, {1, 2, 3, 4}, {{"highway", "residential"}, {"name", "Main Street"}}},
    {102, {5, 2, 6}, {{"highway", "residential"}, {"name", "Cross Street"}}},
    {103, {3, 7}, {{"highway", "tertiary"}, {"name", "Tee Street"}}},
    {104, {8, 9}, {{"highway", "primary"}, {"bridge", "yes"}, {"layer", "1"}, {"name", "Bridge Road"}}},
    {105, {11, 12}, {{"highway", "footway"}, {"footway", "sidewalk"}}},
    {106, {13, 14}, {{"highway", "pedestrian"}, {"area", "yes"}}},
    {107, {13, 14, 15, 13}, {{"highway", "pedestrian"}, {"area", "yes"}, {"name", "Market Square"}}},
    {108, {20, 21, 22, 23, 20}, {{"highway", "tertiary"}, {"junction", "roundabout"}}},
    {109, {5, 7}, {{"highway", "footway"}}},
    {110, {6, 16}, {{"highway", "steps"}}},
    {111, {4, 17}, {{"highway", "cycleway"}}},
    {112, {18, 19}, {{"highway", "motorway"}}},
    {113, {7, 10}, {{"highway", "service"}, {"access", "private"}}},
    {114, {1, 24}, {{"highway", "construction"}}},
    {115, {5}, {{"highway", "residential"}}},
};

// Converts with osmium (Debian's osmium-tool, which the set-up installs).
inline void convertToPbf(const std::filesystem::path& osm, const std::filesystem::path& pbf)
{
    const std::string command = "osmium cat --no-progress --overwrite '" + osm.string() + "' -o '" + pbf.string() +
                                "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "osmium could not convert " << osm << " (is osmium-tool installed?)";
    ASSERT_TRUE(std::filesystem::exists(pbf));
}

} // namespace vendral::gis::testing
