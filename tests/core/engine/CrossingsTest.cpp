/*
 * Tests the engine's crossing search, findCrossings over an index and findCrossingsPairwise over
 * every pair, against each other and against the window's single-precision findJunctions. Both
 * take a CrossingOptions of arithmetic and tolerance. Single must reproduce the window exactly,
 * and ShiftedDouble keeps precision at national-grid magnitudes. A nonzero tolerance joins ends
 * lying near another line and marks them byTolerance. Results are compared position by position,
 * so both searches must list crossings in the same order.
 */
#include "core/engine/Crossings.h"
#include "core/engine/StreetMap.h"
#include "core/geometry/Intersections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace vendral;
using namespace vendral::engine;

namespace {

// Random maps of the kinds that stress the search: lines on a coarse lattice (touching, sharing ends,
// collinear), long lines anywhere, short lines, and a street map.
std::vector<Line> randomMap(std::mt19937& random, int kind)
{
    // Each map has 1 to 300 random lines before the four fixed ones are added.
    std::vector<Line> lines(1 + random() % 300);
    // Thirteen lattice values 700 apart, 0 to 8400, so random lines often share ends, touch or run
    // collinear.
    std::uniform_int_distribution<int> lattice(0, 12);
    std::uniform_real_distribution<double> anywhere(0, 8955);
    // Short lines reach at most 300 in each axis from a start anywhere.
    std::uniform_real_distribution<double> nearby(-300, 300);
    for (Line& l : lines) {
        if (kind == 0) {
            l = {lattice(random) * 700.0, lattice(random) * 700.0, lattice(random) * 700.0,
                 lattice(random) * 700.0};
        } else if (kind == 1) {
            l = {anywhere(random), anywhere(random), anywhere(random), anywhere(random)};
        } else {
            const double x = anywhere(random), y = anywhere(random);
            l = {x, y, x + nearby(random), y + nearby(random)};
        }
    }
    // Kind 3 keeps only the count and replaces the lines with a street map seeded from the same
    // generator.
    if (kind == 3)
        lines = generateStreetMap(lines.size(), random());
    // The window's rounding cases: a touching end that rounds outside, one that the reciprocal keeps.
    lines.push_back({1533, 7533, 812, 948});
    lines.push_back({334, 554, 3919, 3509});
    lines.push_back({935, 394, 3785, 5809});
    lines.push_back({8745, 3982, 2285, 2959});
    // Shuffling puts the fixed lines at varying indices, so ordering and pair numbering are
    // exercised on them too.
    std::shuffle(lines.begin(), lines.end(), random);
    return lines;
}

// Compares field by field with exact equality, so the lists must hold the same crossings in the
// same order. The size assert stops the loop before any out-of-range index.
void expectSame(const std::vector<Crossing>& found, const std::vector<Crossing>& expected)
{
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t k = 0; k < found.size(); ++k) {
        EXPECT_EQ(found[k].first, expected[k].first) << k;
        EXPECT_EQ(found[k].second, expected[k].second) << k;
        EXPECT_EQ(found[k].x, expected[k].x) << k;
        EXPECT_EQ(found[k].y, expected[k].y) << k;
        EXPECT_EQ(found[k].byTolerance, expected[k].byTolerance) << k;
    }
}

} // namespace

// In single precision the engine must agree with the window bit for bit, and the indexed search with
// the pairwise loop.
TEST(EngineCrossings, SingleMatchesTheWindowsSearch)
{
    std::mt19937 random(7031);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::vector<Line> lines = randomMap(random, round % 4);
        std::vector<Segment> segments;
        for (const Line& l : lines)
            segments.push_back({float(l.x1), float(l.y1), float(l.x2), float(l.y2)});
        const std::vector<Junction> window = findJunctions(segments, SIZE_MAX).junctions;
        const std::vector<Crossing> pairwise = findCrossingsPairwise(lines);
        ASSERT_EQ(pairwise.size(), window.size());
        for (std::size_t k = 0; k < window.size(); ++k) {
            // Window junctions number lines from 1 and engine crossings from 0. Float coordinates
            // widen to double unchanged, so equality is exact.
            EXPECT_EQ(pairwise[k].first + 1, std::uint32_t(window[k].first));
            EXPECT_EQ(pairwise[k].second + 1, std::uint32_t(window[k].second));
            EXPECT_EQ(pairwise[k].x, double(window[k].x));
            EXPECT_EQ(pairwise[k].y, double(window[k].y));
            EXPECT_FALSE(pairwise[k].byTolerance);
        }
        expectSame(findCrossings(lines), pairwise);
    }
}

TEST(EngineCrossings, IndexedSearchMatchesPairwiseInEveryMode)
{
    std::mt19937 random(4417);
    // Modes cycle with round % 3 and map kinds with round % 4, so the 36 rounds pair each kind
    // with each mode three times.
    const CrossingOptions modes[] = {
        {Arithmetic::ShiftedDouble, 0}, {Arithmetic::ShiftedDouble, 25}, {Arithmetic::Single, 40}};
    for (int round = 0; round < 36; ++round) {
        const CrossingOptions& options = modes[round % 3];
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<Line> lines = randomMap(random, round % 4);
        // Far from the origin, as national-grid coordinates are.
        if (options.arithmetic == Arithmetic::ShiftedDouble)
            for (Line& l : lines)
                l = {l.x1 + 523000.5, l.y1 + 4181000.25, l.x2 + 523000.5, l.y2 + 4181000.25};
        expectSame(findCrossings(lines, options), findCrossingsPairwise(lines, options));
    }
}

// Six-digit coordinates: single precision steps by a quarter unit there, double keeps centimetres.
TEST(EngineCrossings, ShiftedDoubleKeepsNationalGridPrecision)
{
    // Line 2 starts 5 cm short of line 1; in float both ends round to 4000000.25 and touch.
    const std::vector<Line> gap = {{500000, 4000000.15, 500100, 4000000.15},
                                   {500050.01, 4000000.2, 500050.01, 4000100}};
    // Single finds the touch that the rounding creates, while ShiftedDouble keeps the 5 cm gap and
    // finds none.
    EXPECT_EQ(findCrossings(gap, {Arithmetic::Single, 0}).size(), 1u);
    EXPECT_TRUE(findCrossings(gap, {Arithmetic::ShiftedDouble, 0}).empty());

    const std::vector<Line> cross = {{500000, 4000000.15, 500100, 4000000.15},
                                     {500050.01, 3999990, 500050.01, 4000100}};
    const std::vector<Crossing> found = findCrossings(cross, {Arithmetic::ShiftedDouble, 0});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0].x, 500050.01, 1e-6);
    EXPECT_NEAR(found[0].y, 4000000.15, 1e-6);
}

TEST(EngineCrossings, ToleranceJoinsNearEnds)
{
    struct Case {
        const char* name;
        std::vector<Line> lines;
        double tolerance;
        std::vector<Crossing> expected;
        bool exactInDouble = false; // joined by the exact test in ShiftedDouble, not by the tolerance
    };
    // A 0.5 gap joins at tolerance 1 but not at 0.4 or 0, and a true crossing is reported once as
    // exact. Where several ends qualify, the nearest gives the point, as a's end (100, 0) does
    // over b's start 0.8 away. The parallel tie goes to the first line's start.
    const Case cases[] = {
        {"gap under the tolerance", {{0, 0, 100, 0}, {50, 0.5, 50, 100}}, 1, {{0, 1, 50, 0.5, true}}},
        {"gap over the tolerance", {{0, 0, 100, 0}, {50, 0.5, 50, 100}}, 0.4, {}},
        {"no tolerance", {{0, 0, 100, 0}, {50, 0.5, 50, 100}}, 0, {}},
        {"real crossing stays one", {{0, 0, 100, 0}, {50, -5, 50, 100}}, 10, {{0, 1, 50, 0, false}}},
        {"the nearest end wins", {{0, 0, 100, 0}, {50, 0.8, 200, 0.3}}, 1, {{0, 1, 100, 0, true}}},
        {"parallel: first line's start", {{0, 0, 100, 0}, {0, 0.5, 100, 0.5}}, 1, {{0, 1, 0, 0, true}}},
        {"collinear end to end", {{0, 0, 10, 0}, {10, 0, 20, 0}}, 0.1, {{0, 1, 10, 0, true}}, true},
        {"zero length near a line", {{5, 0.2, 5, 0.2}, {0, 0, 10, 0}}, 0.5, {{0, 1, 5, 0.2, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case must hold in both arithmetics; points are compared to 1e-5 to allow for float
        // rounding.
        for (const Arithmetic arithmetic : {Arithmetic::Single, Arithmetic::ShiftedDouble}) {
            const std::vector<Crossing> found = findCrossings(c.lines, {arithmetic, c.tolerance});
            ASSERT_EQ(found.size(), c.expected.size());
            for (std::size_t k = 0; k < found.size(); ++k) {
                EXPECT_EQ(found[k].first, c.expected[k].first);
                EXPECT_EQ(found[k].second, c.expected[k].second);
                EXPECT_NEAR(found[k].x, c.expected[k].x, 1e-5);
                EXPECT_NEAR(found[k].y, c.expected[k].y, 1e-5);
                // Collinear ends that meet are found by the exact test in ShiftedDouble, so only
                // Single reports them as by tolerance.
                const bool exact = c.exactInDouble && arithmetic == Arithmetic::ShiftedDouble;
                EXPECT_EQ(found[k].byTolerance, c.expected[k].byTolerance && !exact);
            }
        }
    }
}

TEST(EngineCrossings, DegenerateInputs)
{
    EXPECT_TRUE(findCrossings({}).empty());
    const std::vector<Line> one = {{0, 0, 10, 10}};
    EXPECT_TRUE(findCrossings(one).empty());
    // All lines on one point: zero-length lines never cross, in any mode.
    const std::vector<Line> points(5, Line{3, 3, 3, 3});
    EXPECT_TRUE(findCrossings(points).empty());
    EXPECT_TRUE(findCrossings(points, {Arithmetic::ShiftedDouble, 0}).empty());
    // Three lines through one point, widely different lengths.
    const std::vector<Line> star = {{-1e5, 0, 1e5, 0}, {0, -1, 0, 1}, {-3, -3, 3, 3}};
    const std::vector<Crossing> found = findCrossings(star);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[2].first, 1u);
    EXPECT_EQ(found[2].second, 2u);
}
