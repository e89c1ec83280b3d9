/*
 * Checks the access-value computation on bit matrices and on a project model. The breadth-first
 * depth table is compared with the repeated-product table as reference, on seeded random graphs
 * and on hand-made ones, diagonal included. computeAccessValues is checked for its value range,
 * its step callback per pass and its reports of isolated elements, and rawValues, normaliseValues
 * and the width and radius roundings are checked with worked cases. The AccessModel fixture writes
 * an incidence matrix, builds line or junction adjacency from it and only then runs
 * ComputeAccessValues, checking totals, values, and that only the leading counted block of each
 * 1-based matrix is read or written.
 */
#include "core/analysis/AccessValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace vendral;

namespace {

// A symmetric random graph. The diagonal follows one of several patterns, including the one the
// adjacency builders produce (1 exactly for elements with a neighbour), and some elements are
// cut off from all others.
BitMatrix randomGraph(int n, std::mt19937& rng)
{
    // Density is an edge chance in thousandths, compared against rng() % 1000, so 0 gives no edges
    // and 950 a nearly complete graph.
    static constexpr unsigned densities[] = {0, 30, 100, 300, 600, 950}; // per mille
    const unsigned density = densities[rng() % std::size(densities)];
    // Pattern 0 sets no loops, 1 sets every loop, 2 tosses a coin per element, and 3 sets a loop
    // only where the element has a neighbour.
    const unsigned diagonalPattern = rng() % 4;
    // About one element in eight is cut off, so isolated elements appear at every density.
    std::vector<bool> cutOff(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        cutOff[static_cast<std::size_t>(i)] = rng() % 8 == 0;

    BitMatrix adjacency(n);
    std::vector<bool> hasNeighbour(static_cast<std::size_t>(n), false);
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (cutOff[static_cast<std::size_t>(i)] || cutOff[static_cast<std::size_t>(j)])
                continue;
            // Both halves are set together to keep the matrix symmetric, which the symmetric-depth
            // checks rely on.
            if (rng() % 1000 < density) {
                adjacency.set(i, j);
                adjacency.set(j, i);
                hasNeighbour[static_cast<std::size_t>(i)] = true;
                hasNeighbour[static_cast<std::size_t>(j)] = true;
            }
        }
    }
    for (int i = 0; i < n; ++i) {
        // rng is drawn here only for pattern 2, so every later graph depends on the patterns drawn
        // before it; the fixed seed keeps the whole sequence reproducible.
        const bool loop = diagonalPattern == 0   ? false
                          : diagonalPattern == 1 ? true
                          : diagonalPattern == 2 ? rng() % 2 == 0
                                                 : hasNeighbour[static_cast<std::size_t>(i)];
        if (loop)
            adjacency.set(i, i);
    }
    return adjacency;
}

BitMatrix fromRows(const std::vector<std::string>& rows)
{
    // The size comes from the row count, and any character but '1' leaves the bit clear, so short
    // rows end in zeros.
    BitMatrix adjacency(static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows[i].size(); ++j)
            if (rows[i][j] == '1')
                adjacency.set(static_cast<int>(i), static_cast<int>(j));
    return adjacency;
}

void expectSameDepths(const BitMatrix& adjacency, const std::string& label)
{
    // repeatedProductDepths is the reference. A failed ASSERT returns only from this helper, so
    // the calling test goes on with its next graph.
    const DepthTable expected = repeatedProductDepths(adjacency);
    const DepthTable actual = breadthFirstDepths(adjacency);
    ASSERT_EQ(actual.n, adjacency.size()) << label;
    ASSERT_EQ(actual.cells, expected.cells) << label;
}

} // namespace

TEST(AccessValues, BreadthFirstDepthsEqualRepeatedProductOnRandomGraphs)
{
    // With a fixed seed the graphs are the same on every run, and n cycles through 1..40, giving
    // ten graphs of each size.
    std::mt19937 rng(20240607u);
    for (int trial = 0; trial < 400; ++trial) {
        const int n = 1 + trial % 40;
        const BitMatrix adjacency = randomGraph(n, rng);
        expectSameDepths(adjacency, "trial " + std::to_string(trial) + ", n " + std::to_string(n));

        // What every run must leave: values in 0..1 with the largest exactly 1, symmetric depths.
        const AccessResult result = computeAccessValues(adjacency, false);
        ASSERT_EQ(result.values.size(), static_cast<std::size_t>(n));
        float largest = 0.0f;
        for (int i = 0; i < n; ++i) {
            const float v = result.values[static_cast<std::size_t>(i)];
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
            largest = std::max(largest, v);
            for (int j = 0; j < n; ++j)
                EXPECT_EQ(result.depths(i, j), result.depths(j, i)) << "trial " << trial;
        }
        // largest starts at 0, so equality with exactly 1 shows that normalisation put some
        // element at the top.
        EXPECT_EQ(largest, 1.0f) << "trial " << trial;
    }
    // Rows that span more than one 64-bit word.
    for (const int n : {63, 64, 65, 66, 80, 129})
        for (int trial = 0; trial < (n > 100 ? 1 : 3); ++trial)
            expectSameDepths(randomGraph(n, rng),
                             "n " + std::to_string(n) + ", trial " + std::to_string(trial));
}

TEST(AccessValues, DiagonalIsWhatTheRepeatedProductLeaves)
{
    // 0-1 adjacent, 0 with a loop and 1 without; 2 alone with a loop; 3 alone without one.
    const BitMatrix adjacency = fromRows({"1100", "1000", "0010", "0000"});
    for (const DepthTable& depths : {breadthFirstDepths(adjacency), repeatedProductDepths(adjacency)}) {
        EXPECT_EQ(depths(0, 0), 1);
        // Element 1 has no loop but has a neighbour, so its shortest walk back to itself is 1 to 0
        // to 1, of depth 2.
        EXPECT_EQ(depths(1, 1), 2);
        EXPECT_EQ(depths(2, 2), 1);
        // With no loop and no neighbour there is no walk back, and 0 also marks the unreachable
        // pair (0, 2) below.
        EXPECT_EQ(depths(3, 3), 0);
        EXPECT_EQ(depths(0, 2), 0);
    }
    // Totals leave out the diagonal: element 2's loop of depth 1 adds nothing, and element 0
    // counts only its depth of 1 to element 1.
    EXPECT_EQ(totalDepths(breadthFirstDepths(adjacency)), (std::vector<std::int32_t>{1, 1, 0, 0}));
}

TEST(AccessValues, StepIsCalledOncePerPassAndIsolatedAfterTheDepthsInElementOrder)
{
    // Each pass calls step n - 1 times, so sizes 0 and 1 give none, while 70 runs past one 64-bit
    // word.
    for (const int n : {0, 1, 2, 5, 70}) {
        int steps = 0;
        computeAccessValues(BitMatrix(n), false, {[&] { ++steps; }, {}});
        EXPECT_EQ(steps, std::max(n - 1, 0)) << "n " << n;
    }

    // 0-2 adjacent; 1, 3 and 4 reach nothing.
    const BitMatrix adjacency = fromRows({"00100", "00000", "10000", "00000", "00000"});
    std::vector<std::string> events;
    const AccessCallbacks log{[&] { events.push_back("step"); },
                              [&](int element) { events.push_back("isolated " + std::to_string(element)); }};
    // With reporting on, the isolated callbacks come after all four steps and number elements from
    // 1, so indices 1, 3 and 4 are reported as 2, 4 and 5.
    computeAccessValues(adjacency, true, log);
    EXPECT_EQ(events, (std::vector<std::string>{"step", "step", "step", "step", "isolated 2", "isolated 4",
                                                "isolated 5"}));
    events.clear();
    computeAccessValues(adjacency, false, log);
    // With reporting off, the same graph gives only the steps.
    EXPECT_EQ(events, (std::vector<std::string>{"step", "step", "step", "step"}));
}

TEST(AccessValues, RawValuesAndNormalisation)
{
    std::vector<int> reported;
    const std::vector<std::int32_t> totals{0, 4, 0, 1, 3};
    // Each raw value is 1 over the total, so 4 gives 0.25 and 3 gives one third. A zero total
    // gives 0 and is reported numbered from 1, so indices 0 and 2 come back as 1 and 3.
    EXPECT_EQ(rawValues(totals, true, [&](int element) { reported.push_back(element); }),
              (std::vector<float>{0.0f, 0.25f, 0.0f, 1.0f, static_cast<float>(1.0 / 3.0)}));
    EXPECT_EQ(reported, (std::vector<int>{1, 3}));

    // Values map to (v - min) / (max - min), so {0.5, 0.75, 0.25} gives 0.5, 1, 0. When all values
    // are equal, a single value included, each becomes 1, and an empty list stays empty.
    const struct {
        std::vector<float> raw;
        std::vector<float> normalised;
    } cases[] = {
        {{}, {}},
        {{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}},
        {{0.5f}, {1.0f}},
        {{1.0f / 3, 0.5f, 1.0f / 3}, {0.0f, 1.0f, 0.0f}},
        {{0.25f, 1.0f, 0.5f, 0.0f}, {0.25f, 1.0f, 0.5f, 0.0f}},
        {{0.5f, 0.75f, 0.25f}, {0.5f, 1.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        std::vector<float> values = c.raw;
        normaliseValues(values);
        EXPECT_EQ(values, c.normalised) << c.raw.size() << " values";
    }
}

// The expected widths fit 1 + 10v rounded half to even: 0.05 gives 1.5 and so 2, and 0.15 gives
// 2.5 and so 2. The radii fit sqrt(10000 + 50000v) rounded, so 0.25 gives 150.
TEST(AccessValues, WidthsAndRadiiRoundHalvesToEven)
{
    // 0.15f and 0.45f: 10 * v is a tie in single precision (2.5, 5.5) but not in double.
    const struct {
        float value;
        int width;
        int radius;
    } cases[] = {
        {0.0f, 1, 100},  {1.0f, 11, 245}, {0.05f, 2, 112}, {0.15f, 2, 132},
        {0.25f, 4, 150}, {0.45f, 6, 180}, {0.5f, 6, 187},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(primalLineWidth(c.value), c.width) << c.value;
        EXPECT_EQ(dualDiscRadius(c.value), c.radius) << c.value;
    }
}

namespace {

// Each test gets a fresh model. Its matrices are indexed from 1, and the helpers below read only
// the leading n-by-n block.
class AccessModel : public ::testing::Test {
protected:
    std::unique_ptr<ProjectModel> model = makeProjectModel();

    // Lines 1..lines; junction k lies on the two lines of crossings[k - 1].
    void setCrossings(int lines, const std::vector<std::pair<int, int>>& crossings)
    {
        model->lineCount = static_cast<std::int16_t>(lines);
        model->junctionCount = static_cast<std::int16_t>(crossings.size());
        // Incidence bits are only ever set here, never cleared, so a case that reuses the fixture
        // must make a fresh model first.
        for (std::size_t k = 0; k < crossings.size(); ++k) {
            model->IncidenceMatrix(crossings[k].first, static_cast<int>(k) + 1) = 1;
            model->IncidenceMatrix(crossings[k].second, static_cast<int>(k) + 1) = 1;
        }
    }

    // Totals are summed in 32 bits from the depth matrix, leaving out the diagonal as totalDepths
    // does.
    std::vector<std::int32_t> modelTotals(int n) const
    {
        std::vector<std::int32_t> totals;
        for (int i = 1; i <= n; ++i) {
            std::int32_t total = 0;
            for (int j = 1; j <= n; ++j)
                if (j != i)
                    total += model->DepthMatrix(i, j);
            totals.push_back(total);
        }
        return totals;
    }

    std::vector<float> workValues(int n) const
    {
        std::vector<float> values;
        for (int i = 1; i <= n; ++i)
            values.push_back(model->WorkValues(i));
        return values;
    }

    // Copies rows and columns 1..n only, so entries past the counts can be checked on their own.
    std::vector<std::vector<int>> block(const Matrix16& matrix, int n) const
    {
        std::vector<std::vector<int>> rows(static_cast<std::size_t>(n));
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                rows[static_cast<std::size_t>(i - 1)].push_back(matrix(i, j));
        return rows;
    }
};

} // namespace

TEST_F(AccessModel, PrimalCases)
{
    const struct {
        const char* name;
        int lines;
        std::vector<std::pair<int, int>> crossings;
        std::vector<std::int32_t> totals;
        std::vector<float> values;
        std::vector<int> widths;
        std::vector<int> isolated;
    } cases[] = {
        {"two crossing lines", 2, {{1, 2}}, {1, 1}, {1.0f, 1.0f}, {11, 11}, {}},
        {"chain of three", 3, {{1, 2}, {2, 3}}, {3, 2, 3}, {0.0f, 1.0f, 0.0f}, {1, 11, 1}, {}},
        {"separate pair beside a network",
         5,
         {{1, 2}, {2, 3}, {4, 5}},
         {3, 2, 3, 1, 1},
         {0.0f, 0.25f, 0.0f, 1.0f, 1.0f},
         {1, 4, 1, 11, 11},
         {}},
        {"no junction at all", 3, {}, {0, 0, 0}, {1.0f, 1.0f, 1.0f}, {11, 11, 11}, {1, 2, 3}},
        {"a freestanding line", 3, {{2, 3}}, {0, 1, 1}, {0.0f, 1.0f, 1.0f}, {1, 11, 11}, {1}},
    };
    // Values follow from the totals: in the separate pair, raw values 1/3, 1/2, 1/3, 1, 1
    // normalise to 0, 0.25, 0, 1, 1. A line with no crossing totals 0, gets a raw value of 0 and
    // is reported numbered from 1.
    for (const auto& c : cases) {
        // A fresh model keeps the previous case's incidence bits from carrying over.
        model = makeProjectModel();
        setCrossings(c.lines, c.crossings);
        std::vector<int> isolated;
        int steps = 0;
        // The adjacency must be built before ComputeAccessValues reads it.
        buildLineAdjacency(*model);
        ComputeAccessValues(*model, model->LineAdjacency, c.lines, true,
                            {[&] { ++steps; }, [&](int line) { isolated.push_back(line); }});
        EXPECT_EQ(modelTotals(c.lines), c.totals) << c.name;
        EXPECT_EQ(workValues(c.lines), c.values) << c.name;
        EXPECT_EQ(isolated, c.isolated) << c.name;
        EXPECT_EQ(steps, c.lines - 1) << c.name;
        std::vector<int> widths;
        for (const float v : workValues(c.lines))
            widths.push_back(primalLineWidth(v));
        EXPECT_EQ(widths, c.widths) << c.name;
    }
}

TEST_F(AccessModel, DualCases)
{
    const struct {
        const char* name;
        int lines;
        std::vector<std::pair<int, int>> crossings;
        std::vector<std::int32_t> totals;
        std::vector<float> values;
        std::vector<int> radii;
    } cases[] = {
        {"chain of four lines", 4, {{1, 2}, {2, 3}, {3, 4}}, {3, 2, 3}, {0.0f, 1.0f, 0.0f}, {100, 245, 100}},
        {"triangle", 3, {{1, 2}, {1, 3}, {2, 3}}, {2, 2, 2}, {1.0f, 1.0f, 1.0f}, {245, 245, 245}},
        {"one line crossed twice", 3, {{1, 2}, {1, 3}}, {1, 1}, {1.0f, 1.0f}, {245, 245}},
        {"isolated pair beside a triangle",
         5,
         {{1, 2}, {1, 3}, {2, 3}, {4, 5}},
         {2, 2, 2, 0},
         {1.0f, 1.0f, 1.0f, 0.0f},
         {245, 245, 245, 100}},
    };
    for (const auto& c : cases) {
        model = makeProjectModel();
        setCrossings(c.lines, c.crossings);
        // Junctions are the elements here, two being adjacent when they share a line. The chain of
        // four lines gives three junctions in a chain, so the totals are 3, 2, 3, as for the
        // primal chain of three.
        const int n = model->junctionCount;
        int reports = 0;
        buildJunctionAdjacency(*model);
        // Reporting is off, so the lone junction 4 of the last case, with total 0, is not
        // reported. Its raw value of 0 normalises to 0 and gives the smallest radius, 100.
        ComputeAccessValues(*model, model->JunctionAdjacency, n, false, {{}, [&](int) { ++reports; }});
        EXPECT_EQ(modelTotals(n), c.totals) << c.name;
        EXPECT_EQ(workValues(n), c.values) << c.name;
        EXPECT_EQ(reports, 0) << c.name;
        std::vector<int> radii;
        for (const float v : workValues(n))
            radii.push_back(dualDiscRadius(v));
        EXPECT_EQ(radii, c.radii) << c.name;
    }
}

TEST_F(AccessModel, AdjacencyUsesOnlyTheCountedBlockAndRewritesIt)
{
    // Stale entries everywhere: earlier adjacencies, and incidence beyond both counts (line 6
    // would join junctions 1 and 3, junction 4 would join lines 1 and 5).
    model->LineAdjacency.fill(1);
    model->JunctionAdjacency.fill(1);
    model->IncidenceMatrix(6, 1) = 1;
    model->IncidenceMatrix(6, 3) = 1;
    model->IncidenceMatrix(1, 4) = 1;
    model->IncidenceMatrix(5, 4) = 1;
    // Lines 1-2-3-4 in a chain (junctions 1..3), line 5 crossing nothing.
    setCrossings(5, {{1, 2}, {2, 3}, {3, 4}});

    buildLineAdjacency(*model);
    EXPECT_EQ(block(model->LineAdjacency, 5), (std::vector<std::vector<int>>{
                                                  {1, 1, 0, 0, 0},
                                                  {1, 1, 1, 0, 0},
                                                  {0, 1, 1, 1, 0},
                                                  {0, 0, 1, 1, 0},
                                                  {0, 0, 0, 0, 0},
                                              }));
    // Entries outside the counted block keep their stale 1.
    EXPECT_EQ(model->LineAdjacency(6, 6), 1);

    buildJunctionAdjacency(*model);
    EXPECT_EQ(block(model->JunctionAdjacency, 3),
              (std::vector<std::vector<int>>{{1, 1, 0}, {1, 1, 1}, {0, 1, 1}}));
    EXPECT_EQ(model->JunctionAdjacency(4, 4), 1);
}

TEST_F(AccessModel, ComputeWritesTheLeadingBlockOnly)
{
    model->DepthMatrix.fill(77);
    model->StepMatrix.fill(77);
    model->WorkValues.fill(9.0f);
    setCrossings(3, {{1, 2}, {2, 3}});
    buildLineAdjacency(*model);
    ComputeAccessValues(*model, model->LineAdjacency, 3, true);

    EXPECT_EQ(block(model->DepthMatrix, 3), (std::vector<std::vector<int>>{{1, 1, 2}, {1, 1, 1}, {2, 1, 1}}));
    EXPECT_EQ(block(model->StepMatrix, 3), (std::vector<std::vector<int>>(3, std::vector<int>(3, 0))));
    // Row and column 4 keep the fill, so nothing past the count is written.
    EXPECT_EQ(model->DepthMatrix(1, 4), 77);
    EXPECT_EQ(model->DepthMatrix(4, 1), 77);
    EXPECT_EQ(model->StepMatrix(4, 4), 77);
    EXPECT_EQ(model->WorkValues(4), 9.0f);

    EXPECT_THROW(ComputeAccessValues(*model, model->LineAdjacency, 501, false), std::out_of_range);
}

TEST_F(AccessModel, LongChainTotalsPass16Bits)
{
    // Line i crosses line i + 1 only: line i's total depth is the sum of |i - j| over all j.
    constexpr int n = 300;
    std::vector<std::pair<int, int>> crossings;
    for (int i = 1; i < n; ++i)
        crossings.emplace_back(i, i + 1);
    setCrossings(n, crossings);
    buildLineAdjacency(*model);
    ComputeAccessValues(*model, model->LineAdjacency, n, true);

    const std::vector<std::int32_t> totals = modelTotals(n);
    for (int i = 1; i <= n; ++i)
        ASSERT_EQ(totals[static_cast<std::size_t>(i - 1)], (i - 1) * i / 2 + (n - i) * (n - i + 1) / 2) << i;
    EXPECT_EQ(totals.front(), 44850);
    // The two end lines are 299 steps apart.
    EXPECT_EQ(model->DepthMatrix(1, n), n - 1);

    // Values rise strictly towards the two middle lines and mirror about them.
    EXPECT_EQ(model->WorkValues(1), 0.0f);
    EXPECT_EQ(model->WorkValues(n / 2), 1.0f);
    EXPECT_EQ(model->WorkValues(n / 2 + 1), 1.0f);
    for (int i = 1; i < n / 2; ++i) {
        EXPECT_LT(model->WorkValues(i), model->WorkValues(i + 1)) << i;
        EXPECT_EQ(model->WorkValues(i), model->WorkValues(n + 1 - i)) << i;
    }
}
