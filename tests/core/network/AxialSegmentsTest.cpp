/*
 * Tests segmentsFromAxialLines, which cuts axial lines at the given crossings into segments, drops
 * end pieces shorter than a percentage of their line, and joins segments that meet, each join
 * carrying a turn in units where R is a right angle. Hand-worked maps fix the segments in build
 * order, the joins in build numbers and the report counts. Further tests check which way edges
 * leave a segment, the dropping of zero-length and repeated lines, the refusal of a crossing
 * naming no line, and, on generated street maps, Hilbert numbering and connectivity. Throughout,
 * buildOrder maps a graph number to its build number.
 */
#include "core/engine/Crossings.h"
#include "core/engine/HilbertOrder.h"
#include "core/engine/StreetMap.h"
#include "core/network/SegmentMapChecks.h"
#include "core/network/SegmentMaps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace vendral;
using namespace vendral::network;
using namespace vendral::network::testing;
using engine::Crossing;
using engine::Line;

namespace {

// The turns for 45 and 135 degrees, given that the cross cases fix R as 90 degrees.
constexpr std::uint32_t Half = R / 2, ThreeHalves = 3 * R / 2;

// One hand-worked map: its lines and crossings, the stub percentage, and what
// segmentsFromAxialLines must build from them.
struct AxialCase {
    std::string name;
    std::vector<Line> lines;
    std::vector<Crossing> crossings;
    // Stub threshold in percent of the whole line's length; end pieces strictly shorter than it
    // are dropped.
    double stubPercent;
    std::vector<Segment> segments; // in build order
    std::vector<Join> joins;       // in build numbers
    std::size_t stubsDropped;
};

// Compares coordinates exactly and the source line of each segment; the size is asserted first so
// the loop never indexes past the shorter list.
void expectSegmentsEqual(const std::vector<Segment>& found, const std::vector<Segment>& expected)
{
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t k = 0; k < found.size(); ++k) {
        SCOPED_TRACE("segment " + std::to_string(k));
        EXPECT_EQ(found[k].x1, expected[k].x1);
        EXPECT_EQ(found[k].y1, expected[k].y1);
        EXPECT_EQ(found[k].x2, expected[k].x2);
        EXPECT_EQ(found[k].y2, expected[k].y2);
        EXPECT_EQ(found[k].line, expected[k].line);
    }
}

} // namespace

// Small maps worked by hand: where lines are cut, which stubs go, which pieces join and at what turn.
TEST(AxialSegments, HandWorkedMaps)
{
    const std::vector<AxialCase> cases = {
        {"a cross",
         {{0, 0, 10, 0}, {5, -5, 5, 5}},
         {{0, 1, 5, 0}},
         40,
         {{0, 0, 5, 0, 0}, {5, 0, 10, 0, 0}, {5, -5, 5, 0, 1}, {5, 0, 5, 5, 1}},
         {{0, 1, 0}, {0, 2, R}, {0, 3, R}, {1, 2, R}, {1, 3, R}, {2, 3, 0}},
         0},
        {"a cross at 50%: pieces of exactly the percentage are not shorter, so they stay",
         {{0, 0, 10, 0}, {5, -5, 5, 5}},
         {{0, 1, 5, 0}},
         50,
         {{0, 0, 5, 0, 0}, {5, 0, 10, 0, 0}, {5, -5, 5, 0, 1}, {5, 0, 5, 5, 1}},
         {{0, 1, 0}, {0, 2, R}, {0, 3, R}, {1, 2, R}, {1, 3, R}, {2, 3, 0}},
         0},
        {"a T: the stem meets the bar at its own start",
         {{0, 0, 10, 0}, {5, 0, 5, 8}},
         {{0, 1, 5, 0}},
         40,
         {{0, 0, 5, 0, 0}, {5, 0, 10, 0, 0}, {5, 0, 5, 8, 1}},
         {{0, 1, 0}, {0, 2, R}, {1, 2, R}},
         0},
        {"an H: the bar is one piece between its two crossings",
         {{0, 0, 0, 10}, {0, 5, 10, 5}, {10, 0, 10, 10}},
         {{0, 1, 0, 5}, {1, 2, 10, 5}},
         40,
         {{0, 0, 0, 5, 0}, {0, 5, 0, 10, 0}, {0, 5, 10, 5, 1}, {10, 0, 10, 5, 2}, {10, 5, 10, 10, 2}},
         {{0, 1, 0}, {0, 2, R}, {1, 2, R}, {2, 3, R}, {2, 4, R}, {3, 4, 0}},
         0},
        {"an oblique crossing turns 45 and 135 degrees",
         {{0, 0, 10, 0}, {2, -3, 8, 3}},
         {{0, 1, 5, 0}},
         40,
         {{0, 0, 5, 0, 0}, {5, 0, 10, 0, 0}, {2, -3, 5, 0, 1}, {5, 0, 8, 3, 1}},
         {{0, 1, 0}, {0, 2, ThreeHalves}, {0, 3, Half}, {1, 2, Half}, {1, 3, ThreeHalves}, {2, 3, 0}},
         0},
        {"three lines through one point: one cut each, every piece meets every other",
         {{0, 0, 10, 0}, {5, -5, 5, 5}, {0, -5, 10, 5}},
         {{0, 1, 5, 0}, {0, 2, 5, 0}, {1, 2, 5, 0}},
         40,
         {{0, 0, 5, 0, 0},
          {5, 0, 10, 0, 0},
          {5, -5, 5, 0, 1},
          {5, 0, 5, 5, 1},
          {0, -5, 5, 0, 2},
          {5, 0, 10, 5, 2}},
         {{0, 1, 0},
          {0, 2, R},
          {0, 3, R},
          {0, 4, ThreeHalves},
          {0, 5, Half},
          {1, 2, R},
          {1, 3, R},
          {1, 4, Half},
          {1, 5, ThreeHalves},
          {2, 3, 0},
          {2, 4, ThreeHalves},
          {2, 5, Half},
          {3, 4, Half},
          {3, 5, ThreeHalves},
          {4, 5, 0}},
         0},
        {"a short stub (10%) dropped, a long end (70%) kept",
         {{0, 0, 10, 0}, {1, -5, 1, 5}, {3, -5, 3, 5}},
         {{0, 1, 1, 0}, {0, 2, 3, 0}},
         40,
         {{1, 0, 3, 0, 0},
          {3, 0, 10, 0, 0},
          {1, -5, 1, 0, 1},
          {1, 0, 1, 5, 1},
          {3, -5, 3, 0, 2},
          {3, 0, 3, 5, 2}},
         {{0, 1, 0}, {0, 2, R}, {0, 3, R}, {0, 4, R}, {0, 5, R}, {1, 4, R}, {1, 5, R}, {2, 3, 0}, {4, 5, 0}},
         1},
        {"no stub dropped at 0%",
         {{0, 0, 10, 0}, {1, -5, 1, 5}, {3, -5, 3, 5}},
         {{0, 1, 1, 0}, {0, 2, 3, 0}},
         0,
         {{0, 0, 1, 0, 0},
          {1, 0, 3, 0, 0},
          {3, 0, 10, 0, 0},
          {1, -5, 1, 0, 1},
          {1, 0, 1, 5, 1},
          {3, -5, 3, 0, 2},
          {3, 0, 3, 5, 2}},
         {{0, 1, 0},
          {0, 3, R},
          {0, 4, R},
          {1, 2, 0},
          {1, 3, R},
          {1, 4, R},
          {1, 5, R},
          {1, 6, R},
          {2, 5, R},
          {2, 6, R},
          {3, 4, 0},
          {5, 6, 0}},
         0},
        {"at 75% only the piece between two crossings is left",
         {{0, 0, 10, 0}, {1, -5, 1, 5}, {3, -5, 3, 5}},
         {{0, 1, 1, 0}, {0, 2, 3, 0}},
         75,
         {{1, 0, 3, 0, 0}},
         {},
         6},
        {"lines with no junction stay whole: they are not stubs",
         {{0, 0, 10, 0}, {20, 20, 30, 25}},
         {},
         100,
         {{0, 0, 10, 0, 0}, {20, 20, 30, 25, 1}},
         {},
         0},
    };
    // Each map is checked for well-formedness first, then build order, joins and report; none of
    // these maps has zero-length or repeated lines, so those counts stay 0.
    for (const AxialCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SegmentMap map = segmentsFromAxialLines(c.lines, c.crossings, {c.stubPercent});
        expectWellFormed(map.graph);
        expectSegmentsEqual(segmentsInBuildOrder(map.graph), c.segments);
        EXPECT_EQ(joinsOf(map.graph), c.joins);
        EXPECT_EQ(map.report.segments, c.segments.size());
        EXPECT_EQ(map.report.joins, c.joins.size());
        EXPECT_EQ(map.report.stubsDropped, c.stubsDropped);
        EXPECT_EQ(map.report.zeroLengthDropped, 0u);
        EXPECT_EQ(map.report.duplicatesDropped, 0u);
    }
}

// The states travel the right way: on the T, leaving the bar's west piece eastwards leads on along the
// bar and up the stem, and coming down the stem leads into both bar pieces at their junction ends; the
// bar's outer ends lead nowhere.
TEST(AxialSegments, EdgesLeaveThroughTheEndTravelledTowards)
{
    // Each Move, as the expected values read, is the segment and end left through, the segment and
    // end entered, then the turn; only the junction ends at (5, 0) appear.
    const std::vector<Line> lines = {{0, 0, 10, 0}, {5, 0, 5, 8}};
    const std::vector<Crossing> crossings = {{0, 1, 5, 0}};
    const SegmentMap map = segmentsFromAxialLines(lines, crossings);
    const std::vector<Move> expected = {
        {0, 1, 1, 0, 0}, {0, 1, 2, 0, R}, {1, 0, 0, 1, 0}, {1, 0, 2, 0, R}, {2, 0, 0, 1, R}, {2, 0, 1, 0, R},
    };
    EXPECT_EQ(movesOf(map.graph), expected);
}

// Zero-length lines and repeats (also reversed) make no segments and take no part in crossings.
TEST(AxialSegments, ZeroLengthAndDuplicateLinesDroppedAndCounted)
{
    const std::vector<Line> lines = {
        {0, 0, 10, 0}, {10, 0, 0, 0}, {5, 0, 5, 0}, {5, -5, 5, 5}, {5, -5, 5, 5}};
    // The crossings come from all five lines, dropped ones included, and the result must still be
    // only the cross.
    const std::vector<Crossing> crossings = engine::findCrossings(lines);
    const SegmentMap map = segmentsFromAxialLines(lines, crossings);
    expectWellFormed(map.graph);
    EXPECT_EQ(map.report.zeroLengthDropped, 1u);
    EXPECT_EQ(map.report.duplicatesDropped, 2u);
    EXPECT_EQ(map.report.segments, 4u);
    const std::vector<Join> expected = {{0, 1, 0}, {0, 2, R}, {0, 3, R}, {1, 2, R}, {1, 3, R}, {2, 3, 0}};
    EXPECT_EQ(joinsOf(map.graph), expected);
    std::vector<std::uint32_t> linesOfSegments;
    for (const Segment& s : segmentsInBuildOrder(map.graph))
        linesOfSegments.push_back(s.line);
    // Segments keep their input line index, 3 rather than a renumbered 1, after the drops.
    EXPECT_EQ(linesOfSegments, (std::vector<std::uint32_t>{0, 0, 3, 3}));
}

TEST(AxialSegments, CrossingWithAnUnknownLineRefused)
{
    const std::vector<Line> lines = {{0, 0, 10, 0}};
    const std::vector<Crossing> crossings = {{0, 1, 5, 0}};
    EXPECT_THROW(segmentsFromAxialLines(lines, crossings), std::invalid_argument);
}

// On street-like maps: the graph keeps its invariants, segments are numbered in Hilbert order of their
// midpoints, each line's pieces lie on it in order and join straight on where they touch, and the
// connectivity agrees with the joins read back from the graph.
TEST(AxialSegments, StreetMapsKeepTheGraphsInvariants)
{
    for (const std::uint64_t seed : {3u, 41u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<Line> lines = engine::generateStreetMap(1500, seed);
        const std::vector<Crossing> crossings = engine::findCrossings(lines);
        const SegmentMap map = segmentsFromAxialLines(lines, crossings);
        const SegmentGraph& g = map.graph;
        expectWellFormed(g);
        // Crossings cut lines, so a street map must give more segments than lines.
        ASSERT_GT(g.segmentCount(), lines.size());
        EXPECT_EQ(map.report.segments, g.segmentCount());

        const std::vector<Segment> built = segmentsInBuildOrder(g);
        std::vector<std::pair<double, double>> midpoints;
        for (const Segment& s : built)
            midpoints.emplace_back((s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2);
        // hilbertOrder gives the new index of each build-order midpoint; matching it for every s
        // shows graph numbers follow the Hilbert order of midpoints.
        const std::vector<std::uint32_t> newIndex = engine::hilbertOrder(midpoints);
        for (std::uint32_t s = 0; s < g.segmentCount(); ++s)
            ASSERT_EQ(newIndex[g.buildOrder[s]], s);

        const std::vector<Join> joins = joinsOf(g);
        EXPECT_EQ(map.report.joins, joins.size());
        for (std::size_t k = 0; k < built.size(); ++k) {
            const Segment& s = built[k];
            const Line& l = lines[s.line];
            // Both segment ends lie on the line: the cross product with its direction must be 0 up
            // to 1e-9 of the squared length, and the positive dot product shows a segment runs the
            // same way as its line.
            const double dx = l.x2 - l.x1, dy = l.y2 - l.y1, scale = dx * dx + dy * dy;
            EXPECT_LE(std::abs(dx * (s.y1 - l.y1) - dy * (s.x1 - l.x1)), 1e-9 * scale);
            EXPECT_LE(std::abs(dx * (s.y2 - l.y1) - dy * (s.x2 - l.x1)), 1e-9 * scale);
            EXPECT_GT((s.x2 - s.x1) * dx + (s.y2 - s.y1) * dy, 0);
            if (k > 0 && built[k - 1].line == s.line) {
                // Stubs go only at a line's ends, so its remaining pieces follow on without gaps.
                EXPECT_TRUE(built[k - 1].x2 == s.x1 && built[k - 1].y2 == s.y1) << k;
                // binary_search depends on joinsOf returning the joins sorted.
                EXPECT_TRUE(std::binary_search(joins.begin(), joins.end(),
                                               Join{std::uint32_t(k - 1), std::uint32_t(k), 0}))
                    << k;
            }
            // Build order groups segments by line in ascending line order.
            if (k > 0) {
                EXPECT_LE(built[k - 1].line, s.line);
            }
        }

        const SegmentConnectivity connectivity = segmentConnectivity(g);
        std::vector<std::vector<std::uint32_t>> neighbours(g.segmentCount());
        // Turns are summed over every join, a neighbour joined more than once included, while
        // neighbours are deduplicated below before counting.
        std::vector<std::uint64_t> turnSums(g.segmentCount(), 0);
        for (const Join& j : joins) {
            neighbours[j.a].push_back(j.b), neighbours[j.b].push_back(j.a);
            turnSums[j.a] += j.turn, turnSums[j.b] += j.turn;
        }
        for (std::uint32_t s = 0; s < g.segmentCount(); ++s) {
            // Joins are in build numbers and connectivity in graph numbers, so each graph number s
            // is looked up through buildOrder.
            std::vector<std::uint32_t>& around = neighbours[g.buildOrder[s]];
            std::sort(around.begin(), around.end());
            around.erase(std::unique(around.begin(), around.end()), around.end());
            ASSERT_EQ(connectivity.connectivity[s], around.size()) << s;
            ASSERT_EQ(connectivity.angularConnectivity[s], turnSums[g.buildOrder[s]]) << s;
        }
    }
}
