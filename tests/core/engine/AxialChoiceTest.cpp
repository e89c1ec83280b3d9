#include "core/engine/AxialChoice.h"
#include "core/engine/Formulas.h"
#include "core/engine/Measures.h"
#include "core/engine/StreetMap.h"

#include "LinePairs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace vendral::engine;
using vendral::engine::testing::pairs;

namespace {


// Each line's neighbours, a pair named twice once.
std::vector<std::vector<std::uint32_t>> adjacency(std::size_t lines, const std::vector<Crossing>& crossings)
{
    std::vector<std::vector<std::uint32_t>> next(lines);
    for (const Crossing& c : crossings) {
        if (std::find(next[c.first].begin(), next[c.first].end(), c.second) != next[c.first].end())
            continue;
        next[c.first].push_back(c.second);
        next[c.second].push_back(c.first);
    }
    return next;
}

// Depths from one line by a plain breadth-first search; -1 where it does not reach.
std::vector<int> depthsFrom(const std::vector<std::vector<std::uint32_t>>& next, std::uint32_t from)
{
    std::vector<int> depth(next.size(), -1);
    std::vector<std::uint32_t> queue = {from};
    depth[from] = 0;
    for (std::size_t head = 0; head < queue.size(); ++head)
        for (const std::uint32_t other : next[queue[head]])
            if (depth[other] < 0) {
                depth[other] = depth[queue[head]] + 1;
                queue.push_back(other);
            }
    return depth;
}

// Choice by listing every least-step route of every ordered pair: each route from a to b walked back
// from b, one step nearer a at a time, and its inner lines each given 1 / (number of routes).
std::vector<double> choiceByListingRoutes(std::size_t lines, const std::vector<Crossing>& crossings)
{
    const auto next = adjacency(lines, crossings);
    std::vector<double> choice(lines, 0.0);
    for (std::uint32_t a = 0; a < lines; ++a) {
        const std::vector<int> depth = depthsFrom(next, a);
        for (std::uint32_t b = 0; b < lines; ++b) {
            if (b == a || depth[b] < 0)
                continue;
            std::vector<std::vector<std::uint32_t>> routes;
            std::vector<std::uint32_t> route = {b};
            const std::function<void()> walk = [&] {
                const std::uint32_t at = route.back();
                if (at == a) {
                    routes.push_back(route);
                    return;
                }
                for (const std::uint32_t other : next[at])
                    if (depth[other] == depth[at] - 1) {
                        route.push_back(other);
                        walk();
                        route.pop_back();
                    }
            };
            walk();
            for (const auto& r : routes)
                for (std::size_t i = 1; i + 1 < r.size(); ++i)
                    choice[r[i]] += 1.0 / static_cast<double>(routes.size());
        }
    }
    return choice;
}

// A random graph, some lines apart, some pairs named twice.
std::vector<Crossing> randomCrossings(std::mt19937& random, std::size_t lines)
{
    std::vector<Crossing> crossings;
    const std::size_t edges = random() % (lines * 3 + 1);
    for (std::size_t k = 0; k < edges; ++k) {
        const auto a = static_cast<std::uint32_t>(random() % lines);
        const auto b = static_cast<std::uint32_t>(random() % lines);
        if (a != b)
            crossings.push_back({std::min(a, b), std::max(a, b), 0, 0, false});
    }
    return crossings;
}

} // namespace

// Small maps worked by hand. Choice counts both directions of a pair; ties split between the routes.
TEST(AxialChoice, SmallMapsByHand)
{
    struct Case {
        const char* name;
        std::size_t lines;
        std::vector<Crossing> crossings;
        std::vector<double> choice, normalisedChoice, nach, nain, entropy;
    };
    const Case cases[] = {
        // The middle line is on the only route between the ends, both ways: CH 2, NACH ln 3 / ln 5;
        // ends have depths 1 and 2 (p = 1/3 each), the middle two at depth 1.
        {"three in a row",
         3,
         pairs({{0, 1}, {1, 2}}),
         {0, 2, 0},
         {0, 2, 0},
         {0, 0.6826062, 0},
         {0.7474386, 0.9342982, 0.7474386},
         {1.0566417, 0.3899750, 1.0566417}},
        // Opposite lines are joined by two routes, each through one of the other two lines: every
        // line gets half of each direction. TD 4; depths 1, 1, 2: entropy 1.
        {"square loop",
         4,
         pairs({{0, 1}, {1, 2}, {2, 3}, {0, 3}}),
         {1, 1, 1, 1},
         {1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3},
         {0.3562072, 0.3562072, 0.3562072, 0.3562072},
         {0.8796719, 0.8796719, 0.8796719, 0.8796719},
         {1, 1, 1, 1}},
        // The centre is on every route between two of its four arms: 4 x 3 ordered pairs.
        {"star",
         5,
         pairs({{0, 1}, {0, 2}, {0, 3}, {0, 4}}),
         {12, 0, 0, 0, 0},
         {2, 0, 0, 0, 0},
         {1.3181232, 0, 0, 0, 0},
         {1.1497747, 0.7665165, 0.7665165, 0.7665165, 0.7665165},
         {0.2575425, 0.9065650, 0.9065650, 0.9065650, 0.9065650}},
        // Two long streets (0, 1) crossed by three short ones (2, 3, 4). Two short streets are joined
        // through either long one (6 ordered pairs, half each); the long ones through any of the three
        // short ones (2 ordered pairs, a third each).
        {"grid of two by three",
         5,
         pairs({{0, 2}, {0, 3}, {0, 4}, {1, 2}, {1, 3}, {1, 4}}),
         {3, 3, 2.0 / 3, 2.0 / 3, 2.0 / 3},
         {0.5, 0.5, 1.0 / 9, 1.0 / 9, 1.0 / 9},
         {2.0 / 3, 2.0 / 3, 0.2324868, 0.2324868, 0.2324868},
         {0.9855212, 0.9855212, 0.8623310, 0.8623310, 0.8623310},
         {0.9065650, 0.9065650, 1.0575425, 1.0575425, 1.0575425}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> choice = axialChoice(c.lines, c.crossings, {1, {}});
        const Measures m = primalMeasures(c.lines, c.crossings, {{}, 1, {}});
        ASSERT_EQ(choice.size(), c.lines);
        for (std::size_t l = 0; l < c.lines; ++l) {
            SCOPED_TRACE("line " + std::to_string(l));
            EXPECT_NEAR(choice[l], c.choice[l], 1e-12);
            EXPECT_NEAR(*normalisedChoice(m.reachN[l], choice[l]), c.normalisedChoice[l], 1e-12);
            EXPECT_NEAR(nach(choice[l], m.totalDepthN[l]), c.nach[l], 1e-7);
            EXPECT_NEAR(nain(m.reachN[l], m.totalDepthN[l]), c.nain[l], 1e-7);
            EXPECT_NEAR(*depthEntropy(m.reachN[l], m.spreadN[l]), c.entropy[l], 1e-7);
        }
    }
}

// Pairs apart and lines alone get nothing; normalised choice needs three lines.
TEST(AxialChoice, ComponentsAndSmallReach)
{
    // A chain of three, a pair, an isolated line.
    const auto crossings = pairs({{0, 1}, {1, 2}, {3, 4}});
    EXPECT_EQ(axialChoice(6, crossings, {2, {}}), (std::vector<double>{0, 2, 0, 0, 0, 0}));
    EXPECT_FALSE(normalisedChoice(2, 0));
    EXPECT_TRUE(axialChoice(0, {}, {}).empty());
    EXPECT_THROW(axialChoice(2, pairs({{0, 2}}), {}), std::invalid_argument);
}

// The fast choice against listing every route, and the entropies against their definitions summed
// depth by depth, on random graphs.
TEST(AxialChoice, RandomGraphsMatchTheirDefinitions)
{
    std::mt19937 random(2718);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::size_t lines = 1 + random() % 14;
        const std::vector<Crossing> crossings = randomCrossings(random, lines);
        const std::vector<double> expected = choiceByListingRoutes(lines, crossings);
        const std::vector<double> choice = axialChoice(lines, crossings, {1 + unsigned(round % 3), {}});
        ASSERT_EQ(choice.size(), lines);
        for (std::size_t l = 0; l < lines; ++l)
            EXPECT_NEAR(choice[l], expected[l], 1e-9 * (1 + expected[l])) << "line " << l;

        const Measures m = primalMeasures(lines, crossings, {{}, 1, {}});
        const auto next = adjacency(lines, crossings);
        for (std::uint32_t l = 0; l < lines; ++l) {
            std::map<int, double> atDepth; // n_d
            for (const int d : depthsFrom(next, l))
                if (d > 0)
                    atDepth[d] += 1;
            const double k = m.reachN[l];
            if (k < 2) {
                EXPECT_FALSE(depthEntropy(m.reachN[l], m.spreadN[l]));
                EXPECT_FALSE(relativisedEntropy(m.reachN[l], m.totalDepthN[l], m.spreadN[l]));
                EXPECT_FALSE(harmonicMeanDepth(m.reachN[l], m.spreadN[l]));
                continue;
            }
            const double md = static_cast<double>(m.totalDepthN[l]) / (k - 1);
            double entropy = 0, relativised = 0, inverseDepths = 0, factorial = 1;
            for (const auto& [d, n] : atDepth) {
                const double p = n / k;
                factorial *= d;
                const double q = std::pow(md, d - 1) * std::exp(-md) / factorial;
                entropy -= p * std::log2(p);
                relativised += p * std::log2(p / q);
                inverseDepths += n / d;
            }
            EXPECT_NEAR(*depthEntropy(m.reachN[l], m.spreadN[l]), entropy, 1e-12);
            EXPECT_NEAR(*relativisedEntropy(m.reachN[l], m.totalDepthN[l], m.spreadN[l]), relativised, 1e-12);
            EXPECT_NEAR(*harmonicMeanDepth(m.reachN[l], m.spreadN[l]), (k - 1) / inverseDepths, 1e-12);
        }
    }
}

// However the lines are shared out over the threads, every value comes out the same, bit for bit.
TEST(AxialChoice, SameForEveryThreadCount)
{
    const std::vector<Line> map = generateStreetMap(1500, 11);
    const std::vector<Crossing> crossings = findCrossings(map);
    const std::vector<double> one = axialChoice(map.size(), crossings, {1, {}});
    EXPECT_EQ(axialChoice(map.size(), crossings, {3, {}}), one);
    double total = 0;
    for (const double c : one)
        total += c;
    EXPECT_GT(total, 0);
}
