#include "core/geometry/Intersections.h"
#include "core/model/ProjectModel.h"
#include "support/ModelLines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace vendral;
using vendral::testing::setLines;

namespace {

// The pair test written out plainly, one pair at a time: the reference for the fast search.
std::vector<Junction> plainSearch(const std::vector<Segment>& lines)
{
    std::vector<Junction> found;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const Segment& a = lines[i];
            const Segment& b = lines[j];
            const float dxi = a.x2 - a.x1, dyi = a.y2 - a.y1, dxj = b.x2 - b.x1, dyj = b.y2 - b.y1;
            const float rx = b.x1 - a.x1, ry = b.y1 - a.y1;
            const float p = dxj * dyi, q = dyj * dxi;
            const float den = p - q;
            if (den == 0.0f)
                continue;
            const float inv = 1.0f / den;
            const float tp = dxj * ry, tq = dyj * rx, tn = tp - tq, t = tn * inv;
            const float sp = dxi * ry, sq = dyi * rx, sn = sp - sq, s = sn * inv;
            if (t >= 0 && t <= 1 && s >= 0 && s <= 1) {
                const float ox = t * dxi, oy = t * dyi;
                found.push_back({int(i + 1), int(j + 1), a.x1 + ox, a.y1 + oy});
            }
        }
    }
    return found;
}

bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// n horizontal lines followed by n vertical lines, every horizontal crossing every vertical one.
std::vector<Segment> grid(int n)
{
    std::vector<Segment> lines;
    for (int k = 0; k < n; ++k)
        lines.push_back({0.0f, 100.0f * float(k + 1), 8000.0f, 100.0f * float(k + 1)});
    for (int k = 0; k < n; ++k)
        lines.push_back({100.0f * float(k + 1), 0.0f, 100.0f * float(k + 1), 8000.0f});
    return lines;
}

} // namespace

TEST(Intersections, GeometricCases)
{
    struct Case {
        const char* name;
        std::vector<Segment> lines;
        std::vector<Junction> expected;
    };
    const Case cases[] = {
        {"X crossing", {{0, 0, 1000, 1000}, {0, 1000, 1000, 0}}, {{1, 2, 500, 500}}},
        {"X crossing, lines drawn the other way",
         {{1000, 0, 0, 1000}, {1000, 1000, 0, 0}},
         {{1, 2, 500, 500}}},
        {"three lines through one point",
         {{0, 0, 1000, 1000}, {0, 1000, 1000, 0}, {500, 0, 500, 1000}},
         {{1, 2, 500, 500}, {1, 3, 500, 500}, {2, 3, 500, 500}}},
        {"T: start of the second line on the first", {{0, 0, 1000, 0}, {500, 0, 500, 800}}, {{1, 2, 500, 0}}},
        {"T: end of the first line on the second", {{500, 800, 500, 0}, {0, 0, 1000, 0}}, {{1, 2, 500, 0}}},
        {"end to end", {{0, 0, 1000, 500}, {1000, 500, 2000, 0}}, {{1, 2, 1000, 500}}},
        {"common start point", {{300, 300, 1000, 500}, {300, 300, 0, 2000}}, {{1, 2, 300, 300}}},
        {"crossing beyond the end of one line", {{0, 0, 1000, 0}, {2000, -500, 2000, 500}}, {}},
        {"parallel", {{0, 0, 1000, 0}, {0, 100, 1000, 100}}, {}},
        {"collinear, overlapping", {{0, 0, 1000, 0}, {500, 0, 1500, 0}}, {}},
        {"collinear, end to end", {{0, 0, 1000, 0}, {1000, 0, 2000, 0}}, {}},
        {"identical", {{0, 0, 1000, 700}, {0, 0, 1000, 700}}, {}},
        {"zero length on a line", {{0, 0, 1000, 0}, {500, 0, 500, 0}}, {}},
        {"zero length first", {{500, 0, 500, 0}, {0, 0, 1000, 0}}, {}},
        {"no lines", {}, {}},
        {"one line", {{0, 0, 1000, 1000}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const JunctionSearch search = findJunctions(c.lines, 500);
        ASSERT_EQ(search.junctions.size(), c.expected.size());
        EXPECT_EQ(search.crossingCount, c.expected.size());
        for (std::size_t k = 0; k < c.expected.size(); ++k) {
            EXPECT_EQ(search.junctions[k].first, c.expected[k].first);
            EXPECT_EQ(search.junctions[k].second, c.expected[k].second);
            EXPECT_NEAR(search.junctions[k].x, c.expected[k].x, 1e-3);
            EXPECT_NEAR(search.junctions[k].y, c.expected[k].y, 1e-3);
        }
    }
}

// Line 1 ends exactly on line 2 ((812, 948) is 1/7.5 of the way along it), so exact arithmetic puts the
// crossing at t = 1. In single precision the parameter rounds to just above 1 and the lines do not meet.
TEST(Intersections, RoundingCanPutATouchingEndOutside)
{
    const std::vector<Segment> lines = {{1533, 7533, 812, 948}, {334, 554, 3919, 3509}};

    const Segment& a = lines[0];
    const Segment& b = lines[1];
    const double dxi = double(a.x2) - a.x1, dyi = double(a.y2) - a.y1;
    const double dxj = double(b.x2) - b.x1, dyj = double(b.y2) - b.y1;
    const double rx = double(b.x1) - a.x1, ry = double(b.y1) - a.y1;
    const double den = dxj * dyi - dyj * dxi;
    const double t = (dxj * ry - dyj * rx) / den;
    const double s = (dxi * ry - dyi * rx) / den;
    EXPECT_EQ(t, 1.0);
    EXPECT_GT(s, 0.0);
    EXPECT_LT(s, 1.0);

    const JunctionSearch search = findJunctions(lines, 500);
    EXPECT_TRUE(search.junctions.empty());
    EXPECT_EQ(search.crossingCount, 0u);
}

// Line 2 ends exactly on line 1, at (2285, 2959), 9/19 of the way along it. With the rounded reciprocal
// the parameter along line 2 is exactly 1 and the lines meet; a single-precision quotient would give
// just above 1 and lose the junction.
TEST(Intersections, ParametersAreProductsWithTheReciprocal)
{
    const std::vector<Segment> lines = {{935, 394, 3785, 5809}, {8745, 3982, 2285, 2959}};

    const Segment& a = lines[0];
    const Segment& b = lines[1];
    const float dxi = a.x2 - a.x1, dyi = a.y2 - a.y1, dxj = b.x2 - b.x1, dyj = b.y2 - b.y1;
    const float rx = b.x1 - a.x1, ry = b.y1 - a.y1;
    const float p = dxj * dyi, q = dyj * dxi, den = p - q;
    const float sp = dxi * ry, sq = dyi * rx, sNum = sp - sq;
    EXPECT_GT(sNum / den, 1.0f);

    const JunctionSearch search = findJunctions(lines, 500);
    ASSERT_EQ(search.junctions.size(), 1u);
    EXPECT_NEAR(search.junctions[0].x, 2285, 1e-3);
    EXPECT_NEAR(search.junctions[0].y, 2959, 1e-3);
}

// Random lines on a coarse grid, so that many lines touch, share end points or lie on one another,
// under several caps: the fast search must give bit for bit what the plain pair test gives.
TEST(Intersections, MatchesThePlainPairTest)
{
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> coordinate(0, 12);
    for (int round = 0; round < 20; ++round) {
        std::vector<Segment> lines(1 + random() % 120);
        for (Segment& l : lines)
            l = {coordinate(random) * 700.0f, coordinate(random) * 700.0f, coordinate(random) * 700.0f,
                 coordinate(random) * 700.0f};
        const std::vector<Junction> expected = plainSearch(lines);
        for (const std::size_t cap : {std::size_t{0}, std::size_t{7}, expected.size(), std::size_t{100000}}) {
            SCOPED_TRACE("round " + std::to_string(round) + ", cap " + std::to_string(cap));
            const JunctionSearch search = findJunctions(lines, cap);
            EXPECT_EQ(search.crossingCount, expected.size());
            ASSERT_EQ(search.junctions.size(), std::min(cap, expected.size()));
            for (std::size_t k = 0; k < search.junctions.size(); ++k) {
                EXPECT_EQ(search.junctions[k].first, expected[k].first);
                EXPECT_EQ(search.junctions[k].second, expected[k].second);
                EXPECT_TRUE(sameBits(search.junctions[k].x, expected[k].x));
                EXPECT_TRUE(sameBits(search.junctions[k].y, expected[k].y));
            }
        }
    }
}

TEST(Intersections, CapKeepsTheFirstCrossingsAndCountsAll)
{
    const JunctionSearch search = findJunctions(grid(4), 5);
    EXPECT_EQ(search.crossingCount, 16u);
    const std::pair<int, int> expected[] = {{1, 5}, {1, 6}, {1, 7}, {1, 8}, {2, 5}};
    ASSERT_EQ(search.junctions.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(search.junctions[k].first, expected[k].first);
        EXPECT_EQ(search.junctions[k].second, expected[k].second);
    }
    EXPECT_FLOAT_EQ(search.junctions[4].x, 100);
    EXPECT_FLOAT_EQ(search.junctions[4].y, 200);
}

TEST(Intersections, ModelHoldsAtMostItsCapacity)
{
    auto model = makeProjectModel();
    setLines(*model, grid(26));
    const JunctionSearch search = computeJunctions(*model);
    EXPECT_EQ(search.crossingCount, 26u * 26u);
    EXPECT_EQ(model->junctionCount, MaxJunctions);
    // Junction 500 is the 500th pair in order: line 20 with the 6th vertical line (line 32).
    EXPECT_EQ(model->JunctionTable(500, 1), 20.0f);
    EXPECT_EQ(model->JunctionTable(500, 2), 32.0f);
    EXPECT_EQ(model->IncidenceMatrix(20, 500), 1);
    EXPECT_EQ(model->IncidenceMatrix(32, 500), 1);
}

TEST(Intersections, ModelTablesAreRebuiltAfterTheLinesChange)
{
    auto model = makeProjectModel();
    // Lines 1 and 2 cross, line 3 crosses both at other places.
    setLines(*model, {{0, 0, 1000, 1000}, {0, 1000, 1000, 0}, {0, 200, 1000, 200}});
    computeJunctions(*model);
    ASSERT_EQ(model->junctionCount, 3);
    EXPECT_EQ(model->intersectionsComputed, 1);

    // Delete line 1 and add a line that touches line 3's end: the old incidence block must not survive.
    model->intersectionsComputed = 0;
    setLines(*model, {{0, 1000, 1000, 0}, {0, 200, 1000, 200}, {1000, 200, 1000, 900}});
    model->IncidenceMatrix(1, 4) = 9; // outside the new block: left alone
    computeJunctions(*model);

    ASSERT_EQ(model->junctionCount, 2);
    const float rows[2][4] = {{1, 2, 800, 200}, {2, 3, 1000, 200}};
    for (int k = 1; k <= 2; ++k)
        for (int c = 1; c <= 4; ++c)
            EXPECT_NEAR(model->JunctionTable(k, c), rows[k - 1][c - 1], 1e-3) << k << "," << c;
    const int incidence[3][2] = {{1, 0}, {1, 1}, {0, 1}};
    for (int l = 1; l <= 3; ++l)
        for (int k = 1; k <= 2; ++k)
            EXPECT_EQ(model->IncidenceMatrix(l, k), incidence[l - 1][k - 1]) << l << "," << k;
    EXPECT_EQ(model->IncidenceMatrix(1, 4), 9);
    EXPECT_EQ(model->intersectionsComputed, 1);

    // The same lines again give the same tables.
    const auto before = std::make_unique<ProjectModel>(*model);
    computeJunctions(*model);
    for (int k = 1; k <= 2; ++k)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(model->JunctionTable(k, c), before->JunctionTable(k, c));
}

TEST(Intersections, OneLineTouchesNoIncidence)
{
    auto model = makeProjectModel();
    setLines(*model, {{0, 0, 1000, 1000}});
    model->junctionCount = 3;
    model->IncidenceMatrix(1, 1) = 1;
    computeJunctions(*model);
    EXPECT_EQ(model->junctionCount, 0);
    EXPECT_EQ(model->IncidenceMatrix(1, 1), 1);
    EXPECT_EQ(model->intersectionsComputed, 1);
}
