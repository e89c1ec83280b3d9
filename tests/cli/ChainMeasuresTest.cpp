#include "CliFixture.h"

#include <cmath>

using namespace vendral::testing;

namespace {

// Expected values of some columns, row by row.
struct Expected {
    const char* column;
    std::vector<double> values;
};

// Each named column of the table (header first) holds the expected numbers.
void expectColumns(const std::string& table, const std::vector<Expected>& expected, std::size_t rowCount)
{
    const auto rows = tableCells(table);
    ASSERT_EQ(rows.size(), rowCount + 1);
    for (const Expected& e : expected) {
        const auto at = std::find(rows[0].begin(), rows[0].end(), e.column);
        ASSERT_NE(at, rows[0].end()) << "no column " << e.column;
        const auto c = static_cast<std::size_t>(at - rows[0].begin());
        for (std::size_t r = 0; r < rowCount; ++r) {
            ASSERT_EQ(rows[r + 1].size(), rows[0].size());
            EXPECT_NEAR(std::stod(rows[r + 1][c]), e.values[r], 1e-6) << e.column << " row " << r + 1;
        }
    }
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
        analyse({(scratch / "chain.csv").string(), "-o", (scratch / "out").string(), "--choice", "--quiet"});
    ASSERT_EQ(run.status, 0) << run.err;

    const double n5 = std::pow(5.0, 1.2);
    const double middleValue = (1.0 / 7 - 0.1) / (1.0 / 6 - 0.1);
    // Entropy, p_d = n_d / 5: line 1 has one line at each of four depths, line 2 two at depth 1, line 3
    // two at depths 1 and 2. Choice: line 2 lies between line 1 and lines 3, 4, 5, both ways (6); line 3
    // between lines 1, 2 and lines 4, 5 (8).
    expectColumns(readFile(scratch / "out" / "line-measures.csv"),
                  {{"line", {1, 2, 3, 4, 5}},
                   {"x1", {0, 8, 6, 18, 16}},
                   {"y2", {0, 10, 8, 20, 18}},
                   {"length", {10, 12, 14, 14, 14}},
                   {"connectivity", {1, 2, 2, 2, 1}},
                   {"total_depth", {10, 7, 6, 7, 10}},
                   {"node_count", {5, 5, 5, 5, 5}},
                   {"mean_depth", {2.5, 1.75, 1.5, 1.75, 2.5}},
                   {"relative_asymmetry", {1.0, 0.5, 1.0 / 3, 0.5, 1.0}},
                   {"real_relative_asymmetry", {1.0 / D5, 0.5 / D5, 1 / (3 * D5), 0.5 / D5, 1.0 / D5}},
                   {"integration_hh", {D5, D5 / 0.5, 3 * D5, D5 / 0.5, D5}},
                   {"nain", {n5 / 12, n5 / 9, n5 / 8, n5 / 9, n5 / 12}},
                   {"harmonic_mean_depth",
                    {4 / (1 + 1.0 / 2 + 1.0 / 3 + 1.0 / 4), 4 / (2 + 1.0 / 2 + 1.0 / 3), 4.0 / 3,
                     4 / (2 + 1.0 / 2 + 1.0 / 3), 4 / (1 + 1.0 / 2 + 1.0 / 3 + 1.0 / 4)}},
                   {"entropy", {1.8575425, 1.4575425, 1.0575425, 1.4575425, 1.8575425}},
                   {"choice", {0, 6, 8, 6, 0}},
                   {"normalised_choice", {0, 1, 4.0 / 3, 1, 0}},
                   {"nach", {0, std::log(7.0) / std::log(10.0), 1, std::log(7.0) / std::log(10.0), 0}},
                   {"node_count_r3", {4, 5, 5, 5, 4}},
                   {"total_depth_r3", {6, 7, 6, 7, 6}},
                   {"mean_depth_r3", {2, 1.75, 1.5, 1.75, 2}},
                   {"integration_hh_r3", {1.0 / 3, D5 / 0.5, 3 * D5, D5 / 0.5, 1.0 / 3}},
                   {"control", {0.5, 1.5, 1.0, 1.5, 0.5}},
                   {"controllability", {0.5, 2.0 / 3, 0.5, 2.0 / 3, 0.5}},
                   {"normalised_value", {0, middleValue, 1, middleValue, 0}}},
                  5);

    // The dual is a chain of four junctions: from an end the depths are 1, 2, 3 (TD 6), from an inner
    // junction 1, 1, 2 (TD 4). Choice is the lines' only.
    const std::string junctions = readFile(scratch / "out" / "junction-measures.csv");
    expectColumns(
        junctions,
        {{"junction", {1, 2, 3, 4}},
         {"first_line", {1, 2, 3, 4}},
         {"second_line", {2, 3, 4, 5}},
         {"x", {8, 8, 18, 18}},
         {"y", {0, 8, 8, 18}},
         {"connectivity", {1, 2, 2, 1}},
         {"total_depth", {6, 4, 4, 6}},
         {"node_count", {4, 4, 4, 4}},
         {"mean_depth", {2, 4.0 / 3, 4.0 / 3, 2}},
         {"relative_asymmetry", {1, 1.0 / 3, 1.0 / 3, 1}},
         {"real_relative_asymmetry", {1 / D4, 1, 1, 1 / D4}},
         {"integration_hh", {D4, 1, 1, D4}},
         {"nain",
          {std::pow(4.0, 1.2) / 8, std::pow(4.0, 1.2) / 6, std::pow(4.0, 1.2) / 6, std::pow(4.0, 1.2) / 8}},
         {"entropy", {1.5, 1, 1, 1.5}},
         {"integration_hh_r3", {D4, 1, 1, D4}},
         {"control", {0.5, 1.5, 1.5, 0.5}},
         {"controllability", {0.5, 2.0 / 3, 2.0 / 3, 0.5}},
         {"normalised_value", {0, 1, 1, 0}}},
        4);
    EXPECT_EQ(junctions.find("choice"), std::string::npos);
}
