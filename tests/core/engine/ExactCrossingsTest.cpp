#include "core/engine/Crossings.h"
#include "core/geometry/ExactOrientation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace vendral;
using namespace vendral::engine;

namespace {

// The reference: coordinates within one binade are whole multiples of its unit in the last place, and
// such integers (below 2^59) multiply exactly in 128 bits.
struct Grid {
    double unitX, unitY;
};

__extension__ typedef __int128 Wide;

struct Fixed {
    Wide x, y;
};

Fixed fixed(const Grid& g, double x, double y)
{
    const auto kx = static_cast<long long>(x / g.unitX);
    const auto ky = static_cast<long long>(y / g.unitY);
    EXPECT_EQ(static_cast<double>(kx) * g.unitX, x);
    EXPECT_EQ(static_cast<double>(ky) * g.unitY, y);
    return {kx, ky};
}

int referenceSide(Fixed a, Fixed b, Fixed c)
{
    const Wide det = (a.x - c.x) * (b.y - c.y) - (a.y - c.y) * (b.x - c.x);
    return det > 0 ? 1 : (det < 0 ? -1 : 0);
}

bool referenceMeet(const Grid& g, const Line& a, const Line& b)
{
    const Fixed p1 = fixed(g, a.x1, a.y1), p2 = fixed(g, a.x2, a.y2);
    const Fixed q1 = fixed(g, b.x1, b.y1), q2 = fixed(g, b.x2, b.y2);
    if ((p1.x == p2.x && p1.y == p2.y) || (q1.x == q2.x && q1.y == q2.y))
        return false;
    const int s1 = referenceSide(p1, p2, q1), s2 = referenceSide(p1, p2, q2);
    const int s3 = referenceSide(q1, q2, p1), s4 = referenceSide(q1, q2, p2);
    if (s1 == 0 && s2 == 0) // collinear: they meet where their extents along both axes overlap
        return std::max(std::min(p1.x, p2.x), std::min(q1.x, q2.x)) <=
                   std::min(std::max(p1.x, p2.x), std::max(q1.x, q2.x)) &&
               std::max(std::min(p1.y, p2.y), std::min(q1.y, q2.y)) <=
                   std::min(std::max(p1.y, p2.y), std::max(q1.y, q2.y));
    return s1 * s2 <= 0 && s3 * s4 <= 0;
}

bool onLine(const Grid& g, const Line& l, double x, double y)
{
    const Fixed p1 = fixed(g, l.x1, l.y1), p2 = fixed(g, l.x2, l.y2), c = fixed(g, x, y);
    return referenceSide(p1, p2, c) == 0 && std::min(p1.x, p2.x) <= c.x && c.x <= std::max(p1.x, p2.x) &&
           std::min(p1.y, p2.y) <= c.y && c.y <= std::max(p1.y, p2.y);
}

double unitAt(double v)
{
    return std::nextafter(v, std::numeric_limits<double>::infinity()) - v;
}

constexpr CrossingOptions exact{Arithmetic::ShiftedDouble, 0};

// Both searches on one pair; they must agree.
std::vector<Crossing> searchPair(const Line& a, const Line& b)
{
    const std::vector<Line> lines = {a, b};
    const std::vector<Crossing> indexed = findCrossings(lines, exact);
    const std::vector<Crossing> pairwise = findCrossingsPairwise(lines, exact);
    EXPECT_EQ(indexed.size(), pairwise.size());
    for (std::size_t k = 0; k < std::min(indexed.size(), pairwise.size()); ++k) {
        EXPECT_EQ(indexed[k].x, pairwise[k].x);
        EXPECT_EQ(indexed[k].y, pairwise[k].y);
    }
    return indexed;
}

} // namespace

// Points a few units in the last place off the diagonal through (12, 12) and (24, 24): a plain double
// determinant gets many of these signs wrong.
TEST(ExactOrientation, NearlyCollinearPointsAgreeWithIntegerArithmetic)
{
    const Grid g{0x1p-53, 0x1p-53};
    const Fixed q = fixed(g, 12, 12), r = fixed(g, 24, 24);
    for (int i = 0; i < 64; ++i)
        for (int j = 0; j < 64; ++j) {
            const double px = 0.5 + i * 0x1p-53, py = 0.5 + j * 0x1p-53;
            const int expected = referenceSide(fixed(g, px, py), q, r);
            ASSERT_EQ(orientation(px, py, 12, 12, 24, 24), expected) << i << ' ' << j;
            ASSERT_EQ(orientation(12, 12, 24, 24, px, py), expected) << i << ' ' << j;
            ASSERT_EQ(orientation(24, 24, 12, 12, px, py), -expected) << i << ' ' << j;
        }
}

// Each case at two places of the map, each pair in both orders. Offsets are in thousandths of a step
// close to 0.001 that is a whole number of units in the last place, so the points named lie exactly on
// the lines; a nudge moves the second line's start by units in the last place.
TEST(ExactCrossings, TouchingCasesJoinAndNearMissesDoNot)
{
    enum Outcome { Apart, AtPoint, NearPoint }; // NearPoint: a proper crossing, placed in double
    struct Case {
        const char* name;
        int lines[8]; // line a, then line b
        int nudge[2]; // of b's start, in units in the last place of x and y
        Outcome outcome;
        int point[4]; // with line a first, then with line b first
    };
    const Case cases[] = {
        {"end to end", {0, 0, 300, 100, 300, 100, 500, 700}, {0, 0}, AtPoint, {300, 100, 300, 100}},
        {"ends to each other", {0, 0, 300, 100, 500, 700, 300, 100}, {0, 0}, AtPoint, {300, 100, 300, 100}},
        {"starts together", {300, 100, 0, 0, 300, 100, 500, 700}, {0, 0}, AtPoint, {300, 100, 300, 100}},
        {"end on the interior", {0, 0, 400, 200, 200, 100, 100, 700}, {0, 0}, AtPoint, {200, 100, 200, 100}},
        {"T on a level line", {0, 500, 600, 500, 300, 500, 300, 900}, {0, 0}, AtPoint, {300, 500, 300, 500}},
        {"T on a steep line", {0, 0, 100, 900, 50, 450, 700, 300}, {0, 0}, AtPoint, {50, 450, 50, 450}},
        {"proper crossing", {0, 0, 400, 200, 100, 300, 300, -100}, {0, 0}, NearPoint, {200, 100, 200, 100}},
        {"collinear overlap", {400, 200, 0, 0, 200, 100, 600, 300}, {0, 0}, AtPoint, {400, 200, 200, 100}},
        {"collinear inside", {0, 0, 800, 400, 600, 300, 200, 100}, {0, 0}, AtPoint, {200, 100, 600, 300}},
        {"collinear end to end", {0, 0, 400, 200, 400, 200, 800, 400}, {0, 0}, AtPoint, {400, 200, 400, 200}},
        {"collinear with a gap", {0, 0, 200, 100, 400, 200, 800, 400}, {0, 0}, Apart, {}},
        {"parallel", {0, 0, 400, 200, 0, 1, 400, 201}, {0, 0}, Apart, {}},
        {"end a unit past the end", {0, 0, 300, 100, 300, 100, 500, 700}, {1, 0}, Apart, {}},
        {"end a unit off the interior", {0, 0, 400, 200, 200, 100, 100, 700}, {0, 1}, Apart, {}},
        {"end a unit short of a level line", {0, 500, 600, 500, 300, 500, 300, 900}, {0, 1}, Apart, {}},
        {"a unit across", {0, 500, 600, 500, 300, 500, 300, 900}, {0, -1}, NearPoint, {300, 500, 300, 500}},
        {"collinear end a unit away", {0, 0, 400, 200, 400, 200, 800, 400}, {1, 0}, Apart, {}},
    };
    struct Place {
        double x, y;
    };
    for (const Place base : {Place{37.80604, 144.96}, Place{530123.457, 180456.789}}) {
        const double stepX = std::round(0.001 / unitAt(base.x)) * unitAt(base.x);
        const double stepY = std::round(0.001 / unitAt(base.y)) * unitAt(base.y);
        const auto px = [&](int k) { return base.x + k * stepX; };
        const auto py = [&](int k) { return base.y + k * stepY; };
        const auto line = [&](const int* v) { return Line{px(v[0]), py(v[1]), px(v[2]), py(v[3])}; };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(base.x));
            const Line a = line(c.lines);
            Line b = line(c.lines + 4);
            const double inf = std::numeric_limits<double>::infinity();
            for (int n = 0; n < std::abs(c.nudge[0]); ++n)
                b.x1 = std::nextafter(b.x1, c.nudge[0] * inf);
            for (int n = 0; n < std::abs(c.nudge[1]); ++n)
                b.y1 = std::nextafter(b.y1, c.nudge[1] * inf);
            for (const bool swapped : {false, true}) {
                SCOPED_TRACE(swapped ? "b first" : "a first");
                const std::vector<Crossing> found = swapped ? searchPair(b, a) : searchPair(a, b);
                ASSERT_EQ(found.size(), c.outcome == Apart ? 0u : 1u);
                if (c.outcome == Apart)
                    continue;
                EXPECT_FALSE(found[0].byTolerance);
                const int* point = c.point + (swapped ? 2 : 0);
                if (c.outcome == AtPoint) {
                    EXPECT_EQ(found[0].x, px(point[0]));
                    EXPECT_EQ(found[0].y, py(point[1]));
                } else {
                    EXPECT_NEAR(found[0].x, px(point[0]), 1e-9);
                    EXPECT_NEAR(found[0].y, py(point[1]), 1e-9);
                }
            }
        }
    }
}

// Random pairs that touch: the second line starts at the first's end or at a point exactly on it, and
// goes off anywhere or along the first. Every pair is joined at the touching point (collinear: at a
// point of both lines); moved by a unit in the last place, a pair is joined exactly when the integer
// reference says the lines still meet. Whole maps of such pairs: the grid finds what the pairwise loop
// finds.
TEST(ExactCrossings, RandomTouchingPairsAlwaysJoin)
{
    struct Region {
        double minX, maxX, minY, maxY, length; // one binade per axis
    };
    // Lines reach at most five lengths from their start, which keeps them inside the binades.
    const Region regions[] = {{525000, 540000, 132000, 200000, 60}, {36, 60, 132, 250, 0.7}};
    std::mt19937_64 random(9047);
    for (const Region& region : regions) {
        SCOPED_TRACE("region from " + std::to_string(region.minX));
        const Grid g{unitAt(region.minX), unitAt(region.minY)};
        std::uniform_real_distribution<double> alongX(region.minX, region.maxX),
            alongY(region.minY, region.maxY);
        std::uniform_real_distribution<double> offset(-region.length, region.length);
        std::vector<Line> map;
        int misses = 0;
        for (int round = 0; round < 1500; ++round) {
            // The first line: n whole steps from its start, so the k-th step is a point exactly on it.
            const int n = 2 + static_cast<int>(random() % 15);
            const auto reachX = static_cast<long long>(region.length / n / g.unitX);
            const auto reachY = static_cast<long long>(region.length / n / g.unitY);
            std::uniform_int_distribution<long long> unitsX(-reachX, reachX), unitsY(-reachY, reachY);
            const double stepX = static_cast<double>(unitsX(random)) * g.unitX;
            const double stepY = static_cast<double>(unitsY(random)) * g.unitY;
            const double x = alongX(random), y = alongY(random);
            const Line first{x, y, x + n * stepX, y + n * stepY};
            const int k = static_cast<int>(random() % 3) == 0 ? n : static_cast<int>(random() % (n + 1));
            const double tx = x + k * stepX, ty = y + k * stepY;
            Line second{tx, ty, tx + offset(random), ty + offset(random)};
            if (random() % 4 == 0) { // along the first line, overlapping it or going on from it
                const int m = static_cast<int>(random() % (n + 17)) - 8;
                second.x2 = x + m * stepX;
                second.y2 = y + m * stepY;
            }
            if (random() % 2 == 0)
                second = {second.x2, second.y2, second.x1, second.y1};
            if ((first.x1 == first.x2 && first.y1 == first.y2) ||
                (second.x1 == second.x2 && second.y1 == second.y2))
                continue;
            const Fixed f1 = fixed(g, first.x1, first.y1), f2 = fixed(g, first.x2, first.y2);
            const bool collinear = referenceSide(f1, f2, fixed(g, second.x1, second.y1)) == 0 &&
                                   referenceSide(f1, f2, fixed(g, second.x2, second.y2)) == 0;
            const bool swapped = random() % 2 == 0;
            const Line& a = swapped ? second : first;
            const Line& b = swapped ? first : second;
            SCOPED_TRACE("round " + std::to_string(round));
            const std::vector<Crossing> found = searchPair(a, b);
            ASSERT_EQ(found.size(), 1u);
            EXPECT_FALSE(found[0].byTolerance);
            if (collinear) {
                EXPECT_TRUE(onLine(g, a, found[0].x, found[0].y));
                EXPECT_TRUE(onLine(g, b, found[0].x, found[0].y));
            } else {
                EXPECT_EQ(found[0].x, tx);
                EXPECT_EQ(found[0].y, ty);
            }
            map.push_back(a);
            map.push_back(b);

            // The touching end moved by one unit in the last place, one way or the other.
            Line moved = second;
            double& coordinate = (random() % 2 == 0) ? (moved.x1 == tx ? moved.x1 : moved.x2)
                                                     : (moved.y1 == ty ? moved.y1 : moved.y2);
            coordinate = std::nextafter(coordinate, (random() % 2 == 0 ? 1 : -1) *
                                                        std::numeric_limits<double>::infinity());
            const bool meet = referenceMeet(g, first, moved);
            misses += meet ? 0 : 1;
            EXPECT_EQ(searchPair(first, moved).size(), meet ? 1u : 0u);
        }
        EXPECT_GT(misses, 100); // the moved pairs include many that no longer touch

        const std::vector<Crossing> indexed = findCrossings(map, exact);
        const std::vector<Crossing> pairwise = findCrossingsPairwise(map, exact);
        ASSERT_EQ(indexed.size(), pairwise.size());
        std::size_t touching = 0;
        for (std::size_t k = 0; k < indexed.size(); ++k) {
            EXPECT_EQ(indexed[k].first, pairwise[k].first);
            EXPECT_EQ(indexed[k].second, pairwise[k].second);
            EXPECT_EQ(indexed[k].x, pairwise[k].x);
            EXPECT_EQ(indexed[k].y, pairwise[k].y);
            touching += indexed[k].first % 2 == 0 && indexed[k].second == indexed[k].first + 1;
        }
        EXPECT_EQ(touching, map.size() / 2);
    }
}
