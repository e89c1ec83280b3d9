/*
 * Checks that the analyser run on a window-format file reproduces byte for byte the five files the
 * window model writes for the same lines. tracedMap builds a repeatable random map of short
 * integer-coordinate lines. windowFiles pushes it through the model steps in order: junctions,
 * line adjacency and access values, then junction adjacency and access values. It then serialises
 * the results. The test feeds the first of those files to the analyser and compares every output
 * file with the model's.
 */
#include "CliFixture.h"
#include "support/ModelLines.h"

#include "core/analysis/AccessValues.h"
#include "core/geometry/Intersections.h"
#include "core/records/Records.h"

#include <random>

using namespace vendral;
using namespace vendral::testing;

namespace {

// Short lines scattered over the window's picture, in whole window units as the mouse traces them,
// kept while the crossings stay within the junction table.
std::vector<Segment> tracedMap(std::size_t lineCount)
{
    // A fixed seed gives the same map on every run.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> position(0, 8955), offset(-1400, 1400);
    std::vector<Segment> lines;
    while (lines.size() < lineCount) {
        const int x = position(random), y = position(random);
        lines.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + offset(random)),
                         static_cast<float>(y + offset(random))});
        // All crossings are recounted after each added line, and a line that would overflow the
        // junction table is dropped, so the loop may draw more than lineCount lines.
        if (findJunctions(lines, 0).crossingCount > MaxJunctions)
            lines.pop_back();
    }
    return lines;
}

// The five files as the window writes them after Compute Intersections and both analyses.
std::vector<std::string> windowFiles(const std::vector<Segment>& lines)
{
    auto m = makeProjectModel();
    setLines(*m, lines);
    computeJunctions(*m);
    buildLineAdjacency(*m);
    // Access values land in WorkValues, indexed from 1, and must be copied out before the junction
    // pass reuses WorkValues.
    ComputeAccessValues(*m, m->LineAdjacency, m->lineCount, true);
    for (int i = 1; i <= m->lineCount; ++i)
        m->LineValues(i) = m->WorkValues(i);
    buildJunctionAdjacency(*m);
    ComputeAccessValues(*m, m->JunctionAdjacency, m->junctionCount, false);
    for (int j = 1; j <= m->junctionCount; ++j)
        m->JunctionValues(j) = m->WorkValues(j);
    return {axialLinesFile(*m), junctionsFile(*m), dataMatrixFile(*m), lineValuesFile(*m),
            junctionValuesFile(*m)};
}

} // namespace

TEST(WindowIdentity, A300LineMapGivesTheWindowsFilesByteForByte)
{
    const std::vector<Segment> lines = tracedMap(300);
    const std::vector<std::string> expected = windowFiles(lines);
    // Over 300 crossings for 300 lines shows the map is well connected, not a scatter of isolated
    // lines.
    ASSERT_GT(findJunctions(lines, 0).crossingCount, 300u); // a map with real structure

    ScratchFolder scratch;
    writeFile(scratch / "traced.txt", expected[0]);
    const RunResult run = analyse({(scratch / "traced.txt").string(), "-o", (scratch / "out").string(),
                                   "--matrix", "--quiet", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The window file is read in single precision, like the model.
    EXPECT_NE(run.out.find("\"arithmetic\": \"single\""), std::string::npos);
    const char* names[] = {"axial-lines.txt", "junctions.txt", "data-matrix.txt", "line-values.txt",
                           "junction-values.txt"};
    for (std::size_t f = 0; f < 5; ++f)
        EXPECT_TRUE(readFile(scratch / "out" / names[f]) == expected[f]) << names[f] << " differs";
}
