/*
 * Tests segmentsFromRoadLines, which keeps each road piece whole as one segment, joins pieces
 * whose ends coincide or lie within a tolerance, and drops zero-length pieces, repeats and pieces
 * the tolerance collapses. Hand-worked maps fix the survivors and joins, and a check on edge
 * direction follows. Generated maps with nearly shared ends are compared with a brute-force join
 * over every pair of ends, and meeting points are tallied as junctions and dead ends.
 */
#include "core/engine/StreetMap.h"
#include "core/network/SegmentMapChecks.h"
#include "core/network/SegmentMaps.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <string>
#include <vector>

using namespace vendral;
using namespace vendral::network;
using namespace vendral::network::testing;
using engine::Line;

namespace {

// One hand-worked map: its pieces, the tolerance, the input index of each surviving segment, the
// joins, and how many pieces each drop rule removes.
struct RoadCase {
    std::string name;
    std::vector<Line> pieces;
    double tolerance;
    std::vector<std::uint32_t> lineOfSegment; // in build order
    std::vector<Join> joins;                  // in build numbers
    std::size_t zeroLength, duplicates, collapsed;
};

// Joins by brute force over every pair of ends: clusters of ends linked by distances within the
// tolerance, then every two segments with an end in one cluster.
std::vector<Join> joinsByAllPairs(const SegmentGraph& g, double tolerance)
{
    const std::vector<Segment> built = segmentsInBuildOrder(g);
    // End e is end e % 2 of built segment e / 2: even is (x1, y1), odd is (x2, y2).
    const std::size_t ends = 2 * built.size();
    const auto point = [&](std::size_t e) {
        const Segment& s = built[e / 2];
        return e % 2 == 0 ? std::pair(s.x1, s.y1) : std::pair(s.x2, s.y2);
    };
    std::vector<std::size_t> cluster(ends);
    std::iota(cluster.begin(), cluster.end(), std::size_t{0});
    // Each merge relabels only the two ends to the smaller label, so passes repeat until none
    // changes; labels then spread along chains, and two ends farther apart than the tolerance
    // share a cluster when an end near both links them.
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < ends; ++i) {
            for (std::size_t j = i + 1; j < ends; ++j) {
                const auto [xi, yi] = point(i);
                const auto [xj, yj] = point(j);
                // Zero tolerance means exact equality; otherwise squared distances are compared, a
                // distance equal to the tolerance counting as near.
                const bool near = tolerance > 0
                                      ? (xi - xj) * (xi - xj) + (yi - yj) * (yi - yj) <= tolerance * tolerance
                                      : xi == xj && yi == yj;
                if (near && cluster[i] != cluster[j]) {
                    cluster[i] = cluster[j] = std::min(cluster[i], cluster[j]);
                    merged = true;
                }
            }
        }
    }
    std::vector<Join> joins;
    for (std::size_t i = 0; i < ends; ++i) {
        for (std::size_t j = i + 1; j < ends; ++j) {
            // The two ends of one segment make no join.
            if (cluster[i] != cluster[j] || i / 2 == j / 2)
                continue;
            const Segment& a = built[i / 2];
            const Segment& b = built[j / 2];
            // The in-direction points along a into the meeting end, the out-direction along b away
            // from it, so a straight continuation gives turn 0.
            const double inX = i % 2 == 1 ? a.x2 - a.x1 : a.x1 - a.x2,
                         inY = i % 2 == 1 ? a.y2 - a.y1 : a.y1 - a.y2;
            const double outX = j % 2 == 0 ? b.x2 - b.x1 : b.x1 - b.x2,
                         outY = j % 2 == 0 ? b.y2 - b.y1 : b.y1 - b.y2;
            // Two segments meeting at both their ends get two joins here; sorting lets the whole
            // list compare with joinsOf.
            joins.push_back({std::uint32_t(i / 2), std::uint32_t(j / 2), turnUnits(inX, inY, outX, outY)});
        }
    }
    std::sort(joins.begin(), joins.end());
    return joins;
}

} // namespace

TEST(RoadSegments, HandWorkedMaps)
{
    // Gaps of 0.05 and 0.5 join none at 0, the first at 0.1 and 0.4, both at 0.6. The four
    // crossing ends lie at most 0.02 apart, within 0.05, so all six pairs join. The 0.5-long
    // middle piece is under tolerance 1, so it collapses, and pieces 0 and 2, 0.5 apart, join as
    // build numbers 0 and 1.
    const std::vector<RoadCase> cases = {
        {"a polyline of three pieces turns 45 degrees twice",
         {{0, 0, 10, 0}, {10, 0, 20, 10}, {20, 10, 20, 20}},
         0,
         {0, 1, 2},
         {{0, 1, R / 2}, {1, 2, R / 2}},
         0,
         0,
         0},
        {"the same with its middle piece drawn backwards",
         {{0, 0, 10, 0}, {20, 10, 10, 0}, {20, 10, 20, 20}},
         0,
         {0, 1, 2},
         {{0, 1, R / 2}, {1, 2, R / 2}},
         0,
         0,
         0},
        {"a bridge: crossing roads that share no point stay apart",
         {{0, 0, 10, 10}, {0, 10, 10, 0}},
         0,
         {0, 1},
         {},
         0,
         0,
         0},
        {"four roads ending at one point all meet",
         {{0, 5, 5, 5}, {5, 5, 10, 5}, {5, 0, 5, 5}, {5, 10, 5, 5}},
         0,
         {0, 1, 2, 3},
         {{0, 1, 0}, {0, 2, R}, {0, 3, R}, {1, 2, R}, {1, 3, R}, {2, 3, 0}},
         0,
         0,
         0},
        {"gaps of 0.05 and 0.5 without a tolerance",
         {{0, 0, 10, 0}, {10.05, 0, 20, 0}, {20.5, 0, 30, 0}},
         0,
         {0, 1, 2},
         {},
         0,
         0,
         0},
        {"gaps of 0.05 and 0.5 at tolerance 0.1",
         {{0, 0, 10, 0}, {10.05, 0, 20, 0}, {20.5, 0, 30, 0}},
         0.1,
         {0, 1, 2},
         {{0, 1, 0}},
         0,
         0,
         0},
        {"gaps of 0.05 and 0.5 at tolerance 0.4",
         {{0, 0, 10, 0}, {10.05, 0, 20, 0}, {20.5, 0, 30, 0}},
         0.4,
         {0, 1, 2},
         {{0, 1, 0}},
         0,
         0,
         0},
        {"gaps of 0.05 and 0.5 at tolerance 0.6",
         {{0, 0, 10, 0}, {10.05, 0, 20, 0}, {20.5, 0, 30, 0}},
         0.6,
         {0, 1, 2},
         {{0, 1, 0}, {1, 2, 0}},
         0,
         0,
         0},
        {"a crossing drawn with ends in neighbouring cells of the tolerance grid",
         {{0, 5, 4.99, 5}, {5.01, 5, 10, 5}, {5, 0, 5, 4.995}, {5, 5.004, 5, 10}},
         0.05,
         {0, 1, 2, 3},
         {{0, 1, 0}, {0, 2, R}, {0, 3, R}, {1, 2, R}, {1, 3, R}, {2, 3, 0}},
         0,
         0,
         0},
        {"a piece shorter than the tolerance is dropped; the pieces either side meet",
         {{0, 0, 10, 0}, {10, 0, 10.5, 0}, {10.5, 0, 20, 0}},
         1,
         {0, 2},
         {{0, 1, 0}},
         0,
         0,
         1},
        {"zero-length pieces and repeats in either direction are dropped",
         {{0, 0, 10, 0}, {10, 0, 0, 0}, {5, 5, 5, 5}, {10, 0, 10, 10}, {0, 0, 10, 0}},
         0,
         {0, 3},
         {{0, 1, R}},
         1,
         2,
         0},
    };
    // Each map is checked for well-formedness, survivors, joins and every report count;
    // stubsDropped must stay 0 on road maps.
    for (const RoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SegmentMap map = segmentsFromRoadLines(c.pieces, c.tolerance);
        expectWellFormed(map.graph);
        std::vector<std::uint32_t> lineOfSegment;
        for (const Segment& s : segmentsInBuildOrder(map.graph))
            lineOfSegment.push_back(s.line);
        EXPECT_EQ(lineOfSegment, c.lineOfSegment);
        EXPECT_EQ(joinsOf(map.graph), c.joins);
        EXPECT_EQ(map.report.segments, c.lineOfSegment.size());
        EXPECT_EQ(map.report.joins, c.joins.size());
        EXPECT_EQ(map.report.zeroLengthDropped, c.zeroLength);
        EXPECT_EQ(map.report.duplicatesDropped, c.duplicates);
        EXPECT_EQ(map.report.collapsedDropped, c.collapsed);
        EXPECT_EQ(map.report.stubsDropped, 0u);
    }
}

// A road piece keeps its own geometry and direction: travelling the backwards-drawn middle piece of the
// polyline means leaving it through its end 0.
TEST(RoadSegments, EdgesFollowEachPiecesOwnDirection)
{
    // The middle piece runs from (20, 10) to (10, 0), so leaving piece 0 eastwards enters it
    // through its end 1, and leaving it back west goes through end 1 into piece 0's end 1; each
    // turn is 45 degrees.
    const std::vector<Line> pieces = {{0, 0, 10, 0}, {20, 10, 10, 0}, {20, 10, 20, 20}};
    const SegmentMap map = segmentsFromRoadLines(pieces);
    const std::vector<Move> expected = {
        {0, 1, 1, 1, R / 2},
        {1, 0, 2, 0, R / 2},
        {1, 1, 0, 1, R / 2},
        {2, 0, 1, 0, R / 2},
    };
    EXPECT_EQ(movesOf(map.graph), expected);
}

// Street maps whose lines end near each other, joined by the grid against every pair of ends, with and
// without a tolerance.
TEST(RoadSegments, JoinsAgreeWithAllPairsOfEnds)
{
    // A fixed seed, so every run sees the same nudges.
    std::mt19937 random(2718);
    std::uniform_real_distribution<double> nudge(-0.3, 0.3);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<Line> pieces = engine::generateStreetMap(150, std::uint64_t(round) + 1);
        // Chains of pieces through shared and nearly shared points.
        const std::size_t original = pieces.size();
        // Every third piece gets a link from its end to the next piece's start moved by up to 0.3
        // on each axis, at most about 0.42 off; tolerance 1.0 closes every such gap, 0.2 only the
        // smaller ones.
        for (std::size_t k = 0; k + 1 < original; k += 3) {
            const Line& a = pieces[k];
            pieces.push_back(
                {a.x2, a.y2, pieces[k + 1].x1 + nudge(random), pieces[k + 1].y1 + nudge(random)});
        }
        for (const double tolerance : {0.0, 0.2, 1.0}) {
            SCOPED_TRACE("tolerance " + std::to_string(tolerance));
            const SegmentMap map = segmentsFromRoadLines(pieces, tolerance);
            expectWellFormed(map.graph);
            EXPECT_GT(map.report.joins, 0u);
            EXPECT_EQ(joinsOf(map.graph), joinsByAllPairs(map.graph, tolerance));
            // Every input piece is either a segment or counted in exactly one drop category.
            EXPECT_EQ(map.report.segments + map.report.zeroLengthDropped + map.report.duplicatesDropped +
                          map.report.collapsedDropped,
                      pieces.size());
        }
    }
}

// Meeting points are counted once however many segments meet there: a junction where three or more
// meet, a dead end where a segment meets none.
TEST(RoadSegments, JunctionsAndDeadEndsAreCountedByMeetingPoint)
{
    // A junction is a meeting point of three or more segments, a dead end an end that meets none;
    // two pieces in a row meet at a point that is neither.
    const struct {
        const char* name;
        std::vector<Line> pieces;
        double tolerance;
        std::size_t junctions, deadEnds;
    } cases[] = {
        {"one piece", {{0, 0, 10, 0}}, 0, 0, 2},
        {"two pieces in a row", {{0, 0, 10, 0}, {10, 0, 20, 0}}, 0, 0, 2},
        {"a T", {{0, 0, 10, 0}, {10, 0, 20, 0}, {10, 0, 10, 10}}, 0, 1, 3},
        {"a crossroads", {{0, 0, 10, 0}, {10, 0, 20, 0}, {10, 0, 10, 10}, {10, -10, 10, 0}}, 0, 1, 4},
        {"a closed ring", {{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}}, 0, 0, 0},
        {"a bridge over a street", {{0, 0, 10, 0}, {10, 0, 20, 0}, {10, -5, 10, 5}}, 0, 0, 4},
        {"a T whose stem misses by less than the tolerance", {{0, 0, 10, 0}, {10, 0, 20, 0}, {10, 0.05, 10, 10}},
         0.1, 1, 3},
    };
    // The bridge's stem passes through (10, 0) without ending there, giving four dead ends and no
    // junction; in the last case (10, 0.05) lies 0.05 from (10, 0), inside the 0.1 tolerance, so
    // the stem joins the T.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SegmentMap map = segmentsFromRoadLines(c.pieces, c.tolerance);
        EXPECT_EQ(map.report.junctions, c.junctions);
        EXPECT_EQ(map.report.deadEnds, c.deadEnds);
    }
}
