/*
 * Checks the line measures on small graphs worked by hand, running each hand case once with the
 * plain searches and once with the fast ones. Crossings are bare line pairs, so only which lines
 * meet matters. The primal search measures lines joined by crossings; the dual measures crossings,
 * joined when they share a line. A random test then requires fast and plain to agree exactly, and
 * a last test follows the progress callback.
 */
#include "core/engine/Measures.h"
#include "core/engine/StreetMap.h"

#include "LinePairs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vendral::engine;
using vendral::engine::testing::pairs;

namespace {


using Search = Measures (*)(std::size_t, std::span<const Crossing>, const MeasureOptions&);

// Pairs the primal and dual search of one kind, plain or fast, under the name that labels the test
// instance.
struct NamedSearch {
    const char* name;
    Search primal, dual;
};

// Google Test calls this to print the parameter in failure messages, so a failure shows the name
// rather than raw bytes.
void PrintTo(const NamedSearch& search, std::ostream* out)
{
    *out << search.name;
}

const NamedSearch searches[] = {{"plain", primalMeasuresPlain, dualMeasuresPlain},
                                {"fast", primalMeasures, dualMeasures}};

// Exact equality on every compared field, doubles included, so fast and plain must give the same
// bits; a failure names the field that differs.
void expectSame(const Measures& a, const Measures& b)
{
    EXPECT_EQ(a.connectivity, b.connectivity);
    EXPECT_EQ(a.reachN, b.reachN);
    EXPECT_EQ(a.totalDepthN, b.totalDepthN);
    EXPECT_EQ(a.spreadN, b.spreadN);
    EXPECT_EQ(a.radii, b.radii);
    EXPECT_EQ(a.reachR, b.reachR);
    EXPECT_EQ(a.totalDepthR, b.totalDepthR);
    EXPECT_EQ(a.control, b.control);
    EXPECT_EQ(a.controllability, b.controllability);
}

} // namespace

class EngineMeasures : public ::testing::TestWithParam<NamedSearch> {};

INSTANTIATE_TEST_SUITE_P(Searches, EngineMeasures, ::testing::ValuesIn(searches),
                         [](const auto& info) { return std::string(info.param.name); });

// Lines 0-1-2-3-4, each crossing the next.
TEST_P(EngineMeasures, ChainOfFive)
{
    const auto crossings = pairs({{0, 1}, {1, 2}, {2, 3}, {3, 4}});
    // Radii 2 and 3, one thread, no progress callback.
    const Measures m = GetParam().primal(5, crossings, {{2, 3}, 1, {}});
    EXPECT_EQ(m.connectivity, (std::vector<std::uint32_t>{1, 2, 2, 2, 1}));
    EXPECT_EQ(m.reachN, (std::vector<std::uint32_t>(5, 5)));
    EXPECT_EQ(m.totalDepthN, (std::vector<std::uint64_t>{10, 7, 6, 7, 10}));
    EXPECT_EQ(m.radii, (std::vector<int>{2, 3}));
    EXPECT_EQ(m.reachR[0], (std::vector<std::uint32_t>{3, 4, 5, 4, 3}));
    EXPECT_EQ(m.totalDepthR[0], (std::vector<std::uint64_t>{3, 4, 6, 4, 3}));
    EXPECT_EQ(m.reachR[1], (std::vector<std::uint32_t>{4, 5, 5, 5, 4}));
    EXPECT_EQ(m.totalDepthR[1], (std::vector<std::uint64_t>{6, 7, 6, 7, 6}));
    const std::vector<double> control = {0.5, 1.5, 1.0, 1.5, 0.5};
    const std::vector<double> controllability = {0.5, 2.0 / 3, 0.5, 2.0 / 3, 0.5};
    for (std::size_t e = 0; e < 5; ++e) {
        EXPECT_DOUBLE_EQ(m.control[e], control[e]);
        EXPECT_DOUBLE_EQ(*m.controllability[e], controllability[e]);
    }
}

// A triangle, an isolated line and a separate pair: each element is measured in its own component.
TEST_P(EngineMeasures, ComponentsAndIsolatedLines)
{
    const auto crossings = pairs({{0, 1}, {0, 2}, {1, 2}, {4, 5}, {1, 0}});
    const Measures m = GetParam().primal(6, crossings, {});
    EXPECT_EQ(m.connectivity, (std::vector<std::uint32_t>{2, 2, 2, 0, 1, 1}));
    EXPECT_EQ(m.reachN, (std::vector<std::uint32_t>{3, 3, 3, 1, 2, 2}));
    EXPECT_EQ(m.totalDepthN, (std::vector<std::uint64_t>{2, 2, 2, 0, 1, 1}));
    EXPECT_EQ(m.reachR[0], m.reachN);
    EXPECT_DOUBLE_EQ(m.control[0], 1.0);
    EXPECT_DOUBLE_EQ(m.control[3], 0.0);
    EXPECT_DOUBLE_EQ(*m.controllability[0], 1.0);
    EXPECT_FALSE(m.controllability[3]);
}

// Junctions of a chain of five lines form a chain of four; the crossings of a star all lie on its
// centre line and form a clique; a line with one crossing links nothing further.
TEST_P(EngineMeasures, DualThroughTheLines)
{
    const Measures chain = GetParam().dual(5, pairs({{0, 1}, {1, 2}, {2, 3}, {3, 4}}), {{1}, 2, {}});
    EXPECT_EQ(chain.connectivity, (std::vector<std::uint32_t>{1, 2, 2, 1}));
    EXPECT_EQ(chain.totalDepthN, (std::vector<std::uint64_t>{6, 4, 4, 6}));
    EXPECT_EQ(chain.reachR[0], (std::vector<std::uint32_t>{2, 3, 3, 2}));
    EXPECT_DOUBLE_EQ(chain.control[1], 1.5);

    // Line 0 crossed by lines 1 to 4; line 4 also crosses line 5.
    const Measures star = GetParam().dual(6, pairs({{0, 1}, {0, 2}, {0, 3}, {0, 4}, {4, 5}}), {});
    EXPECT_EQ(star.connectivity, (std::vector<std::uint32_t>{3, 3, 3, 4, 1}));
    EXPECT_EQ(star.reachN, (std::vector<std::uint32_t>(5, 5)));
    EXPECT_EQ(star.totalDepthN, (std::vector<std::uint64_t>{5, 5, 5, 4, 7}));
    // Junction 3 gets 1/3 from each of the three clique members and 1/1 from junction 4.
    EXPECT_DOUBLE_EQ(star.control[3], 3.0 / 3 + 1.0);
    EXPECT_DOUBLE_EQ(star.control[4], 0.25);
    EXPECT_DOUBLE_EQ(*star.controllability[4], 0.25);

    // Without crossings the dual has no elements, whatever the line count.
    const Measures none = GetParam().dual(3, {}, {});
    EXPECT_TRUE(none.reachN.empty());
}

TEST_P(EngineMeasures, RejectsBadInput)
{
    const auto crossings = pairs({{0, 1}});
    EXPECT_THROW(GetParam().primal(2, crossings, {{0}, 1, {}}), std::invalid_argument);
    EXPECT_THROW(GetParam().primal(1, crossings, {}), std::invalid_argument);
    EXPECT_THROW(GetParam().dual(1, crossings, {}), std::invalid_argument);
}

// The fast searches against one plain search per element, on random graphs of every shape (sparse,
// dense, many components) and street maps, with several radii and thread counts.
TEST(EngineMeasuresRandom, FastMatchesPlain)
{
    std::mt19937 random(90210);
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The last rounds have several batches of sources.
        const std::size_t lines = 1 + random() % (round < 20 ? 700 : 1500);
        std::vector<Crossing> crossings;
        // Every third round measures a street map; the others draw random pairs, up to one per
        // line when round % 3 is 0 and six per line otherwise, dropping self-pairs but keeping
        // repeats.
        if (round % 3 == 2) {
            crossings = findCrossings(generateStreetMap(lines, random()));
        } else {
            const std::size_t edges = random() % (lines * (round % 3 == 0 ? 1 : 6) + 1);
            for (std::size_t k = 0; k < edges; ++k) {
                const auto a = static_cast<std::uint32_t>(random() % lines);
                const auto b = static_cast<std::uint32_t>(random() % lines);
                if (a != b)
                    crossings.push_back({std::min(a, b), std::max(a, b), 0, 0, false});
            }
        }
        // Threads follow round % 3, so sparse graphs run on 1 thread, dense ones on 2 and street
        // maps on 3.
        const MeasureOptions options{{1, 3, 7}, 1 + unsigned(round % 3), {}};
        expectSame(primalMeasures(lines, crossings, options), primalMeasuresPlain(lines, crossings, options));
        expectSame(dualMeasures(lines, crossings, options), dualMeasuresPlain(lines, crossings, options));
    }
}

TEST(EngineMeasuresRandom, ProgressRunsToTheEnd)
{
    const std::vector<Line> map = generateStreetMap(3000, 5);
    const std::vector<Crossing> crossings = findCrossings(map);
    for (const auto search : {primalMeasures, primalMeasuresPlain}) {
        std::vector<double> reported;
        search(map.size(), crossings, {{3}, 2, [&](double done) { reported.push_back(done); }});
        ASSERT_FALSE(reported.empty());
        // Reports must never go backwards and must end at exactly 1.0.
        EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
        EXPECT_DOUBLE_EQ(reported.back(), 1.0);
    }
}
