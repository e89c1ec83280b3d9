#include "core/search/AngularSearch.h"
#include "core/search/AngularReference.h"
#include "core/search/SearchMaps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vendral;
using namespace vendral::search;
using namespace vendral::search::testing;

namespace {

// Every simple route (no state twice) from every root, at most maxSteps segments after the root: the
// least (angle, length) per segment reached, the routes that tie it, and the segments each passes.
// Depths, counts and choice follow from these directly, with no search at all.
RadiusMeasures enumerateRoutes(const network::SegmentGraph& g, std::uint32_t maxSteps)
{
    const std::size_t n = g.segmentCount();
    RadiusMeasures m;
    m.nodeCount.assign(n, 0);
    m.totalDepth.assign(n, 0);
    m.totalLength.assign(n, 0);
    m.metricTotal.assign(n, 0);
    m.weightedTotalDepth.assign(n, 0);
    m.choice.assign(n, 0);
    m.weightedChoice.assign(n, 0);
    const auto ties = [](std::uint64_t a1, double l1, std::uint64_t a2, double l2) {
        return a1 == a2 && std::abs(l1 - l2) <= 1e-9 * std::max(l1, l2);
    };
    for (std::uint32_t root = 0; root < n; ++root) {
        std::vector<std::optional<std::pair<std::uint64_t, double>>> best(n);
        std::vector<double> routes(n, 0);
        std::vector<std::vector<double>> passes(n, std::vector<double>(n, 0));
        std::vector<bool> onRoute(2 * n, false);
        std::vector<std::uint32_t> path;
        // Pass 0 finds the least cost per segment, pass 1 counts the routes that tie it.
        for (int pass = 0; pass < 2; ++pass) {
            const auto walk = [&](const auto& self, std::uint32_t state, std::uint64_t angle,
                                  double length) -> void {
                const std::uint32_t s = state / 2;
                if (!path.empty()) {
                    auto& b = best[s];
                    if (pass == 0) {
                        if (!b || angle < b->first ||
                            (angle == b->first && length < b->second &&
                             !ties(angle, length, b->first, b->second)))
                            b = std::pair{angle, length};
                    } else if (ties(angle, length, b->first, b->second)) {
                        routes[s] += 1;
                        for (std::size_t i = 0; i + 1 < path.size(); ++i)
                            passes[s][path[i] / 2] += 1;
                    }
                }
                if (path.size() >= maxSteps)
                    return;
                for (std::uint32_t e = g.offsets[state]; e < g.offsets[state + 1]; ++e) {
                    const std::uint32_t t = g.targets[e];
                    if (t / 2 == root || onRoute[t])
                        continue;
                    onRoute[t] = true;
                    path.push_back(t);
                    self(self, t, angle + g.turns[e], length + (g.length[s] + g.length[t / 2]) / 2);
                    path.pop_back();
                    onRoute[t] = false;
                }
            };
            for (const std::uint32_t start : {2 * root, 2 * root + 1})
                walk(walk, start, 0, 0);
        }
        m.nodeCount[root] = 1;
        m.totalLength[root] = g.length[root];
        for (std::uint32_t b = 0; b < n; ++b) {
            if (b == root || !best[b])
                continue;
            ++m.nodeCount[root];
            m.totalDepth[root] += best[b]->first;
            m.totalLength[root] += g.length[b];
            m.metricTotal[root] += best[b]->second;
            m.weightedTotalDepth[root] += g.length[b] * static_cast<double>(best[b]->first);
            for (std::uint32_t s = 0; s < n; ++s) {
                m.choice[s] += passes[b][s] / routes[b];
                m.weightedChoice[s] += g.length[root] * g.length[b] * passes[b][s] / routes[b];
            }
        }
    }
    return m;
}

void expectNear(const std::vector<double>& actual, const std::vector<double>& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9 * std::max(1.0, std::abs(expected[i])))
            << what << " of segment " << i;
}

// Depths and counts exactly, lengths and choice to a relative 1e-9.
void expectSameMeasures(const RadiusMeasures& actual, const RadiusMeasures& expected)
{
    EXPECT_EQ(actual.nodeCount, expected.nodeCount);
    EXPECT_EQ(actual.totalDepth, expected.totalDepth);
    expectNear(actual.totalLength, expected.totalLength, "total length");
    expectNear(actual.metricTotal, expected.metricTotal, "metric total");
    expectNear(actual.weightedTotalDepth, expected.weightedTotalDepth, "weighted total depth");
    expectNear(actual.choice, expected.choice, "choice");
    expectNear(actual.weightedChoice, expected.weightedChoice, "weighted choice");
}

using Measure = AngularMeasures (*)(const network::SegmentGraph&, const AngularOptions&);
const std::pair<const char*, Measure> searches[] = {{"fast", angularMeasures},
                                                    {"reference", angularMeasuresReference}};

std::vector<std::uint64_t> rightAngles(std::initializer_list<std::uint64_t> counts)
{
    std::vector<std::uint64_t> units;
    for (const std::uint64_t c : counts)
        units.push_back(c * RightAngle);
    return units;
}

// A bent row: A (length 2) and B straight on, C turning left off B's far end.
const std::vector<network::Segment> bentRow = {{-1, 0, 1, 0, 0}, {1, 0, 2, 0, 1}, {2, 0, 2, 1, 2}};
const std::vector<Join> bentRowJoins = {{0, 1, 1, 0}, {1, 1, 2, 0}};

// Two unit squares side by side: bottom b1 b2, top t1 t2, verticals v0 v1 v2 (left to right).
const std::vector<network::Segment> twoSquares = {{0, 0, 1, 0, 0}, {1, 0, 2, 0, 0}, {0, 1, 1, 1, 0},
                                                  {1, 1, 2, 1, 0}, {0, 0, 0, 1, 0}, {1, 0, 1, 1, 0},
                                                  {2, 0, 2, 1, 0}};
const std::vector<Join> twoSquaresJoins = {
    {0, 0, 4, 0}, {0, 1, 1, 0}, {0, 1, 5, 0}, {1, 0, 5, 0}, {1, 1, 6, 0}, // along the bottom
    {2, 0, 4, 1}, {2, 1, 3, 0}, {2, 1, 5, 1}, {3, 0, 5, 1}, {3, 1, 6, 1}, // along the top
};

// A (0,0)-(1,0) heading east; straight on through L1 (length 5) and L2 (length 5) to T; or turning
// left into D (length 1) and right again into T, short but turning two right angles.
const std::vector<network::Segment> detour = {
    {0, 0, 1, 0, 0}, {1, 0, 6, 0, 1}, {6, 0, 11, 0, 2}, {11, 0, 12, 0, 3}, {1, 0, 1, 1, 4}};
const std::vector<Join> detourJoins = {{0, 1, 1, 0}, {1, 1, 2, 0}, {2, 1, 3, 0}, {0, 1, 4, 0}, {4, 1, 3, 0}};

struct HandCase {
    const char* name;
    std::vector<network::Segment> segments;
    std::vector<Join> joins;
    RadiusKind kind;
    std::optional<double> radius; // nullopt: radius n
    std::vector<std::uint32_t> nodeCount;
    std::vector<std::uint64_t> totalDepth;
    std::vector<double> choice;
    std::vector<double> metricTotal; // empty: not checked
};

const HandCase handCases[] = {
    // A-B 0, A-C and B-C one right angle; only B lies between (A and C, both ways). Metric: A-B 1.5,
    // B-C 1, A-C 2.5.
    {"BentRow",
     bentRow,
     bentRowJoins,
     RadiusKind::Metric,
     std::nullopt,
     {3, 3, 3},
     rightAngles({1, 1, 2}),
     {0, 2, 0},
     {4, 2.5, 3.5}},
    // Within 2 map units A no longer reaches C (2.5): B is between no pair.
    {"BentRowMetric2",
     bentRow,
     bentRowJoins,
     RadiusKind::Metric,
     2.0,
     {2, 3, 2},
     rightAngles({0, 1, 1}),
     {0, 0, 0},
     {1.5, 2.5, 1}},
    // T: W-E straight, the stem S1 then S2 going south. S1 lies between S2 and W, S2 and E, both ways.
    {"TJunction",
     {{-1, 0, 0, 0, 0}, {0, 0, 1, 0, 1}, {0, 0, 0, -1, 2}, {0, -1, 0, -2, 3}},
     {{0, 1, 1, 0}, {0, 1, 2, 0}, {1, 0, 2, 0}, {2, 1, 3, 0}},
     RadiusKind::Metric,
     std::nullopt,
     {4, 4, 4, 4},
     rightAngles({2, 2, 2, 2}),
     {0, 0, 4, 0},
     {}},
    // Cross W E N S at the origin, E2 straight on beyond E. E lies between E2 and W, N, S, both ways.
    // N: S straight, W, E, E2 one right angle each.
    {"Cross",
     {{-1, 0, 0, 0, 0}, {0, 0, 1, 0, 1}, {0, 0, 0, 1, 2}, {0, 0, 0, -1, 3}, {1, 0, 2, 0, 4}},
     {{0, 1, 1, 0}, {0, 1, 2, 0}, {0, 1, 3, 0}, {1, 0, 2, 0}, {1, 0, 3, 0}, {2, 0, 3, 0}, {1, 1, 4, 0}},
     RadiusKind::Metric,
     std::nullopt,
     {5, 5, 5, 5, 5},
     rightAngles({2, 2, 3, 3, 2}),
     {0, 6, 0, 0, 0},
     {}},
    // A unit square: the opposite side is two right angles away either way round, and the two ways
    // tie, each side between opposite sides getting half of each route: 2 x 2 x 1/2 = 1 each.
    {"SquareLoop",
     {{0, 0, 1, 0, 0}, {1, 0, 1, 1, 1}, {0, 1, 1, 1, 2}, {0, 0, 0, 1, 3}},
     {{0, 1, 1, 0}, {1, 1, 2, 1}, {2, 0, 3, 1}, {3, 0, 0, 0}},
     RadiusKind::Metric,
     std::nullopt,
     {4, 4, 4, 4},
     rightAngles({4, 4, 4, 4}),
     {1, 1, 1, 1},
     {4, 4, 4, 4}},
    // One step: only the two neighbours, a right angle each.
    {"SquareLoopOneStep",
     {{0, 0, 1, 0, 0}, {1, 0, 1, 1, 1}, {0, 1, 1, 1, 2}, {0, 0, 0, 1, 3}},
     {{0, 1, 1, 0}, {1, 1, 2, 1}, {2, 0, 3, 1}, {3, 0, 0, 0}},
     RadiusKind::Steps,
     1.0,
     {3, 3, 3, 3},
     rightAngles({2, 2, 2, 2}),
     {0, 0, 0, 0},
     {2, 2, 2, 2}},
    // From b1: t1 two right angles by v0 or by v1 (tie, half each), t2 by v1, v2 by b2. From v0: v1 by b1
    // or t1, v2 by the bottom or the top (ties), b2 by b1, t2 by t1. From v1: v0 and v2 by either side.
    // Choice of v1: 1.5 from each of b1 b2 t1 t2 = 6; v0: 1/2 from b1 and t1 = 1; b1: 1 from b2
    // (to v0), 2 from v0 (b2 1, v1 1/2, v2 1/2), 1/2 from v1 and v2 = 4.
    {"TwoSquares",
     twoSquares,
     twoSquaresJoins,
     RadiusKind::Metric,
     std::nullopt,
     {7, 7, 7, 7, 7, 7, 7},
     rightAngles({7, 7, 7, 7, 8, 8, 8}),
     {4, 4, 4, 4, 1, 6, 1},
     {}},
    // Within one right angle: from b1, t1 and t2 drop out; from a vertical, the two others. The only
    // routes left with a segment between are a side's neighbour straight on and then a turn: b1 lies
    // between b2 and v0, both ways, and likewise each side.
    {"TwoSquaresAngular1",
     twoSquares,
     twoSquaresJoins,
     RadiusKind::Angular,
     1.0,
     {5, 5, 5, 5, 5, 5, 5},
     rightAngles({3, 3, 3, 3, 4, 4, 4}),
     {2, 2, 2, 2, 0, 0, 0},
     {}},
    // Without a limit T lies straight on through L1 and L2 (11 long); A-D one right angle. L1 and L2
    // never reach D (A and T are entered heading away from it). L1 lies between A and L2 or T, L2
    // between T and L1 or A.
    {"DetourN",
     detour,
     detourJoins,
     RadiusKind::Metric,
     std::nullopt,
     {5, 4, 4, 5, 3},
     rightAngles({1, 0, 0, 1, 2}),
     {0, 4, 4, 0, 0},
     {}},
    // Within 2.5 map units L1 (3 from A) is out of reach, but T is reached through D (2 long) at the two
    // right angles of that route: D lies between A and T both ways.
    {"DetourMetric",
     detour,
     detourJoins,
     RadiusKind::Metric,
     2.5,
     {3, 1, 1, 3, 3},
     rightAngles({3, 0, 0, 3, 2}),
     {0, 0, 0, 0, 2},
     {}},
    // Within two steps the straight way to T (three steps) is too long: T again through D.
    {"DetourSteps",
     detour,
     detourJoins,
     RadiusKind::Steps,
     2.0,
     {5, 4, 4, 5, 3},
     rightAngles({3, 0, 0, 3, 2}),
     {0, 2, 2, 0, 2},
     {}},
};

} // namespace

class AngularHandMaps : public ::testing::TestWithParam<HandCase> {};

INSTANTIATE_TEST_SUITE_P(Maps, AngularHandMaps, ::testing::ValuesIn(handCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(AngularHandMaps, ValuesWorkedByHand)
{
    const HandCase& c = GetParam();
    const network::SegmentGraph g = makeGraph(c.segments, c.joins);
    AngularOptions options;
    options.kind = c.kind;
    options.radiusN = !c.radius;
    if (c.radius)
        options.radii.push_back(*c.radius);
    for (const auto& [name, measure] : searches) {
        SCOPED_TRACE(name);
        const AngularMeasures result = measure(g, options);
        ASSERT_EQ(result.radii.size(), 1u);
        const RadiusMeasures& m = result.radii[0];
        EXPECT_EQ(m.radius, c.radius);
        EXPECT_EQ(m.nodeCount, c.nodeCount);
        EXPECT_EQ(m.totalDepth, c.totalDepth);
        expectNear(m.choice, c.choice, "choice");
        if (!c.metricTotal.empty())
            expectNear(m.metricTotal, c.metricTotal, "metric total");
    }
}

// The measures a hand map gives beyond depth and choice: lengths summed, and each route of the weighted
// choice counting the lengths of its two ends.
TEST(AngularSearch, LengthsAndWeightedSums)
{
    const network::SegmentGraph g = makeGraph(bentRow, bentRowJoins);
    const RadiusMeasures m = angularMeasures(g, {}).radii[0];
    expectNear(m.totalLength, {4, 4, 4}, "total length");
    // Length x depth in right angles: A sees C (1 long) at one; C sees B (1) and A (2) at one each.
    expectNear(m.weightedTotalDepth, {1.0 * RightAngle, 1.0 * RightAngle, 3.0 * RightAngle}, "weighted TD");
    // B lies between A (2 long) and C (1 long), both ways.
    expectNear(m.weightedChoice, {0, 4, 0}, "weighted choice");
}

// Radius n first, then the radii in the order given, each with its own limit; no choice when not asked.
TEST(AngularSearch, RadiiInOrderAndChoiceOnlyWhenAsked)
{
    const network::SegmentGraph g = makeGraph(detour, detourJoins);
    AngularOptions options;
    options.radii = {100, 2.5};
    options.choice = false;
    const AngularMeasures result = angularMeasures(g, options);
    ASSERT_EQ(result.radii.size(), 3u);
    EXPECT_EQ(result.radii[0].radius, std::nullopt);
    EXPECT_EQ(result.radii[1].radius, 100.0);
    EXPECT_EQ(result.radii[2].radius, 2.5);
    EXPECT_EQ(result.radii[0].totalDepth, result.radii[1].totalDepth);
    EXPECT_EQ(result.radii[2].nodeCount, (std::vector<std::uint32_t>{3, 1, 1, 3, 3}));
    for (const RadiusMeasures& m : result.radii) {
        EXPECT_TRUE(m.choice.empty());
        EXPECT_TRUE(m.weightedChoice.empty());
    }
}

TEST(AngularSearch, RefusesBadRadii)
{
    const network::SegmentGraph g = makeGraph(bentRow, bentRowJoins);
    struct Case {
        RadiusKind kind;
        double radius;
    };
    const Case cases[] = {{RadiusKind::Metric, 0},
                          {RadiusKind::Metric, -1},
                          {RadiusKind::Angular, std::numeric_limits<double>::infinity()},
                          {RadiusKind::Metric, std::numeric_limits<double>::quiet_NaN()},
                          {RadiusKind::Steps, 1.5}};
    for (const Case& c : cases) {
        AngularOptions options;
        options.kind = c.kind;
        options.radii.push_back(c.radius);
        EXPECT_THROW(angularMeasures(g, options), std::invalid_argument) << c.radius;
        EXPECT_THROW(angularMeasuresReference(g, options), std::invalid_argument) << c.radius;
    }
}

// Tiny lattice maps, exact (many ties) and jittered: the search equals counting every simple route,
// at radius n and within a few steps.
TEST(AngularSearch, RandomMapsMatchRouteEnumeration)
{
    std::mt19937 random(4242);
    for (int trial = 0; trial < 60; ++trial) {
        const bool exact = trial % 2 == 0;
        // Every fourth map on a 4 x 4 lattice, kept sparse: the routes to enumerate grow fast.
        const bool larger = trial % 4 == 1;
        const network::SegmentGraph g = randomLatticeMap(random, larger ? 4 : 3, larger ? 0.6 : 0.8, exact);
        SCOPED_TRACE("trial " + std::to_string(trial) + ", " + std::to_string(g.segmentCount()) +
                     " segments");
        AngularOptions options;
        options.kind = RadiusKind::Steps;
        options.radii = {1, 3};
        const AngularMeasures fast = angularMeasures(g, options);
        ASSERT_EQ(fast.radii.size(), 3u);
        expectSameMeasures(fast.radii[0], enumerateRoutes(g, std::numeric_limits<std::uint32_t>::max()));
        expectSameMeasures(fast.radii[1], enumerateRoutes(g, 1));
        expectSameMeasures(fast.radii[2], enumerateRoutes(g, 3));
    }
}

// Larger lattice maps: the search equals one plain Dijkstra per root and radius, for every kind of radius.
TEST(AngularSearch, RandomMapsMatchDijkstraReference)
{
    std::mt19937 random(777);
    struct Case {
        RadiusKind kind;
        std::vector<double> radii;
    };
    const Case cases[] = {{RadiusKind::Metric, {1.5, 3, 4.5, 7}},
                          {RadiusKind::Angular, {0.5, 1, 2.25}},
                          {RadiusKind::Steps, {2, 5}}};
    for (int trial = 0; trial < 12; ++trial) {
        const network::SegmentGraph g = randomLatticeMap(random, 6, 0.75, trial % 2 == 0);
        for (const Case& c : cases) {
            SCOPED_TRACE("trial " + std::to_string(trial) + ", kind " +
                         std::to_string(static_cast<int>(c.kind)));
            AngularOptions options;
            options.kind = c.kind;
            options.radii = c.radii;
            options.radiusN = trial % 3 != 0;
            const AngularMeasures fast = angularMeasures(g, options);
            const AngularMeasures reference = angularMeasuresReference(g, options);
            ASSERT_EQ(fast.radii.size(), reference.radii.size());
            for (std::size_t r = 0; r < fast.radii.size(); ++r) {
                SCOPED_TRACE("radius " + std::to_string(r));
                EXPECT_EQ(fast.radii[r].radius, reference.radii[r].radius);
                expectSameMeasures(fast.radii[r], reference.radii[r]);
            }
        }
    }
}

// Radii share passes of up to 32 radii each: more radii than one pass holds, unsorted and repeated,
// still give each radius its own restricted search.
TEST(AngularSearch, ManyRadiiMatchDijkstraReference)
{
    std::mt19937 random(4242);
    const network::SegmentGraph g = randomLatticeMap(random, 6, 0.75, true);
    for (const RadiusKind kind : {RadiusKind::Metric, RadiusKind::Angular}) {
        AngularOptions options;
        options.kind = kind;
        for (int i = 0; i < 40; ++i)
            options.radii.push_back(0.5 + 0.25 * ((i * 7) % 40));
        options.radii.push_back(options.radii[3]);
        const AngularMeasures fast = angularMeasures(g, options);
        const AngularMeasures reference = angularMeasuresReference(g, options);
        ASSERT_EQ(fast.radii.size(), reference.radii.size());
        for (std::size_t r = 0; r < fast.radii.size(); ++r) {
            SCOPED_TRACE("kind " + std::to_string(static_cast<int>(kind)) + ", radius " + std::to_string(r));
            EXPECT_EQ(fast.radii[r].radius, reference.radii[r].radius);
            expectSameMeasures(fast.radii[r], reference.radii[r]);
        }
    }
}

// Choice sums floating shares over many roots: the sums must come out bit for bit the same whatever
// the number of threads.
TEST(AngularSearch, ThreadCountDoesNotChangeResults)
{
    std::mt19937 random(31337);
    const network::SegmentGraph g = randomLatticeMap(random, 9, 0.8, false);
    ASSERT_GT(g.segmentCount(), 64u);
    AngularOptions options;
    options.radii = {2, 4};
    options.threads = 1;
    const AngularMeasures one = angularMeasures(g, options);
    options.threads = 3;
    int progressCalls = 0;
    double lastProgress = 0;
    options.progress = [&](double p) {
        ++progressCalls;
        lastProgress = p;
    };
    const AngularMeasures three = angularMeasures(g, options);
    EXPECT_GT(progressCalls, 0);
    EXPECT_EQ(lastProgress, 1.0);
    ASSERT_EQ(one.radii.size(), three.radii.size());
    for (std::size_t r = 0; r < one.radii.size(); ++r) {
        EXPECT_EQ(one.radii[r].nodeCount, three.radii[r].nodeCount);
        EXPECT_EQ(one.radii[r].totalDepth, three.radii[r].totalDepth);
        EXPECT_EQ(one.radii[r].metricTotal, three.radii[r].metricTotal);
        EXPECT_EQ(one.radii[r].weightedTotalDepth, three.radii[r].weightedTotalDepth);
        EXPECT_EQ(one.radii[r].choice, three.radii[r].choice);
        EXPECT_EQ(one.radii[r].weightedChoice, three.radii[r].weightedChoice);
    }
}
