#include "CliFixture.h"

#include <cmath>

using namespace vendral::testing;

namespace {

// The cells of a measure table, row by row, header left out.
std::vector<std::vector<std::string>> measureRows(const std::string& table)
{
    auto rows = tableCells(table);
    rows.erase(rows.begin());
    return rows;
}

// D_k for k = 5 and 4: 2 [k (log2((k + 2) / 3) - 1) + 1] / ((k - 1)(k - 2)).
const double D5 = 2 * (5 * (std::log2(7.0 / 3) - 1) + 1) / 12;
const double D4 = 1.0 / 3;

} // namespace

// A staircase of five lines, each crossing only the next: 1 - 2 - 3 - 4 - 5. By hand, from line 1 the
// depths are 1, 2, 3, 4 (TD 10), from line 2: 1, 1, 2, 3 (TD 7), from line 3: 1, 1, 2, 2 (TD 6).
TEST(ChainMeasures, AChainOfFiveLinesByHand)
{
    ScratchFolder scratch;
    writeFile(scratch / "chain.csv", "x1,y1,x2,y2\n0,0,10,0\n8,-2,8,10\n6,8,20,8\n18,6,18,20\n16,18,30,18\n");
    const RunResult run =
        analyse({(scratch / "chain.csv").string(), "-o", (scratch / "out").string(), "--quiet"});
    ASSERT_EQ(run.status, 0) << run.err;

    // line, connectivity, TD, MD, RA, RRA, HH, HH r3, control, controllability, normalised value
    const double expected[5][11] = {
        {1, 1, 10, 2.5, 1.0, 1.0 / D5, D5, 1.0 / 3, 0.5, 0.5, 0},
        {2, 2, 7, 1.75, 0.5, 0.5 / D5, D5 / 0.5, D5 / 0.5, 1.5, 2.0 / 3, (1.0 / 7 - 0.1) / (1.0 / 6 - 0.1)},
        {3, 2, 6, 1.5, 1.0 / 3, 1 / (3 * D5), 3 * D5, 3 * D5, 1.0, 0.5, 1},
        {4, 2, 7, 1.75, 0.5, 0.5 / D5, D5 / 0.5, D5 / 0.5, 1.5, 2.0 / 3, (1.0 / 7 - 0.1) / (1.0 / 6 - 0.1)},
        {5, 1, 10, 2.5, 1.0, 1.0 / D5, D5, 1.0 / 3, 0.5, 0.5, 0},
    };
    const auto lines = measureRows(readFile(scratch / "out" / "line-measures.csv"));
    ASSERT_EQ(lines.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        ASSERT_EQ(lines[i].size(), 11u);
        for (std::size_t c = 0; c < 11; ++c)
            EXPECT_NEAR(std::stod(lines[i][c]), expected[i][c], 1e-6) << "line " << i + 1 << " column " << c;
    }

    // The dual is a chain of four junctions: from an end the depths are 1, 2, 3 (TD 6), from an inner
    // junction 1, 1, 2 (TD 4).
    // junction, first line, second line, x, y, connectivity, TD, MD, RA, RRA, HH, HH r3, control,
    // controllability, normalised value
    const double expectedJunctions[4][15] = {
        {1, 1, 2, 8, 0, 1, 6, 2, 1, 1 / D4, D4, D4, 0.5, 0.5, 0},
        {2, 2, 3, 8, 8, 2, 4, 4.0 / 3, 1.0 / 3, 1, 1, 1, 1.5, 2.0 / 3, 1},
        {3, 3, 4, 18, 8, 2, 4, 4.0 / 3, 1.0 / 3, 1, 1, 1, 1.5, 2.0 / 3, 1},
        {4, 4, 5, 18, 18, 1, 6, 2, 1, 1 / D4, D4, D4, 0.5, 0.5, 0},
    };
    const auto junctions = measureRows(readFile(scratch / "out" / "junction-measures.csv"));
    ASSERT_EQ(junctions.size(), 4u);
    for (std::size_t j = 0; j < 4; ++j) {
        ASSERT_EQ(junctions[j].size(), 15u);
        for (std::size_t c = 0; c < 15; ++c)
            EXPECT_NEAR(std::stod(junctions[j][c]), expectedJunctions[j][c], 1e-6)
                << "junction " << j + 1 << " column " << c;
    }
}
