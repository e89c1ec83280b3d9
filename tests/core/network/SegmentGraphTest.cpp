#include "core/network/SegmentGraph.h"
#include "core/network/SegmentMapChecks.h"
#include "core/network/SegmentMaps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace vendral;
using namespace vendral::network;
using namespace vendral::network::testing;
using engine::Crossing;
using engine::Line;

// Exact values where routes must tie exactly (straight on, reversal, right angles), and the rounding
// of the others.
TEST(TurnUnits, AnglesBetweenDirections)
{
    struct Case {
        double dx1, dy1, dx2, dy2;
        std::uint32_t units;
    };
    const Case cases[] = {
        {1, 0, 1, 0, 0},
        {3, 4, 6, 8, 0},
        {123456.789, -0.001, 123456.789, -0.001, 0},
        {1, 0, -1, 0, 2 * R},
        {3, 4, -6, -8, 2 * R},
        {1, 0, 0, 1, R},
        {0, 1, 1, 0, R},
        {1, 0, 0, -1, R},
        {0, -2, -5, 0, R},
        {1, 0, 1, 1, R / 2},
        {1, 0, -1, 1, 3 * R / 2},
        {1, 0, 0.5, std::sqrt(3.0) / 2, 699051}, // 60 degrees: 2^21 / 3 = 699050.67
        {1, 0, 1, 1e-9, 0},                      // far below one unit
        {1, 0, 1, 2e-6, 1},                      // about 1.33 units
        {1, 0, -1, 1e-12, 2 * R},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx1) + "," + std::to_string(c.dy1) + " -> " + std::to_string(c.dx2) +
                     "," + std::to_string(c.dy2));
        EXPECT_EQ(turnUnits(c.dx1, c.dy1, c.dx2, c.dy2), c.units);
    }
}

// The way back through a junction turns as much as the way there: the two edges of a join must carry
// equal turns bit for bit, and the turn must not depend on which direction is named first.
TEST(TurnUnits, SameTurnBothWays)
{
    std::mt19937 random(90210);
    std::uniform_real_distribution<double> coordinate(-1e6, 1e6);
    for (int k = 0; k < 10000; ++k) {
        const double ux = coordinate(random), uy = coordinate(random);
        const double vx = coordinate(random), vy = coordinate(random);
        const std::uint32_t there = turnUnits(ux, uy, vx, vy);
        ASSERT_EQ(turnUnits(-vx, -vy, -ux, -uy), there);
        ASSERT_EQ(turnUnits(vx, vy, ux, uy), there);
        ASSERT_EQ(turnUnits(ux, uy, -vx, -vy), 2 * R - there);
    }
}

// Connectivity counts distinct neighbours at both ends; angular connectivity adds the turns onto them.
// Components count the isolated line too.
TEST(SegmentGraph, ConnectivityAndComponents)
{
    // A T (bar pieces 0 and 1, stem 2), an H of three lines beside it, and a line on its own.
    const std::vector<Line> lines = {{0, 0, 10, 0},  {5, 0, 5, 8},    {20, 0, 20, 10},
                                     {20, 5, 30, 5}, {30, 0, 30, 10}, {40, 40, 50, 40}};
    const std::vector<Crossing> crossings = {{0, 1, 5, 0}, {2, 3, 20, 5}, {3, 4, 30, 5}};
    const SegmentGraph g = segmentsFromAxialLines(lines, crossings).graph;
    ASSERT_EQ(g.segmentCount(), 9u);

    struct Expected {
        std::uint32_t connectivity;
        std::uint64_t angular;
    };
    // In build order: T bar west, bar east, stem; H left low, left high, bar, right low, right high; lone.
    const Expected expected[] = {{2, R},     {2, R}, {2, 2 * R}, {2, R}, {2, R},
                                 {4, 4 * R}, {2, R}, {2, R},     {0, 0}};
    const SegmentConnectivity connectivity = segmentConnectivity(g);
    for (std::uint32_t s = 0; s < g.segmentCount(); ++s) {
        SCOPED_TRACE("segment built " + std::to_string(g.buildOrder[s]));
        EXPECT_EQ(connectivity.connectivity[s], expected[g.buildOrder[s]].connectivity);
        EXPECT_EQ(connectivity.angularConnectivity[s], expected[g.buildOrder[s]].angular);
    }

    const SegmentComponents components = segmentComponents(g);
    EXPECT_EQ(components.count, 3u);
    EXPECT_EQ(components.largest, 5u);
    EXPECT_EQ(segmentComponents(SegmentGraph{}).count, 0u);
}

// Two road pieces that meet at both their ends are joined twice but are one neighbour.
TEST(SegmentGraph, NeighbourJoinedAtBothEndsCountedOnce)
{
    const std::vector<Line> pieces = {{0, 0, 10, 0}, {10, 0, 5, 5}, {5, 5, 0, 0}, {0, 0, 10, 0.01}};
    const SegmentMap map = segmentsFromRoadLines(pieces, 0.1);
    ASSERT_EQ(map.report.segments, 4u);
    const SegmentConnectivity connectivity = segmentConnectivity(map.graph);
    for (std::uint32_t s = 0; s < 4; ++s) {
        const std::uint32_t built = map.graph.buildOrder[s];
        EXPECT_EQ(connectivity.connectivity[s], 3u) << built;
    }
}
