/*
 * Drives the analyser in segment mode on tiny maps whose measures can be worked out by hand,
 * through the fixture's in-process analyse call. analyseSegments writes a four-column map, adds
 * the segment and JSON switches and any extra options, and on success parses stdout as the JSON
 * summary and reads segment-measures.csv into a SegmentTable. The table's column and number look
 * cells up by header name. The tests check summary counts, per-segment measures at each radius,
 * stub dropping, join modes, the text summary and the refusal of bad options.
 */
#include "CliFixture.h"

#include <nlohmann/json.hpp>

#include <cmath>

using namespace vendral::testing;
namespace fs = std::filesystem;

namespace {

// A segment table by column name: the cells of one column, as text.
struct SegmentTable {
    // Row 0 is the header and each later row is one segment; cells stay text so an empty cell, an
    // undefined measure, can be told from zero.
    std::vector<std::vector<std::string>> rows;

    std::vector<std::string> column(const std::string& name) const
    {
        // A missing column records a non-fatal failure and yields an empty list, so a later at()
        // on it throws rather than reading a wrong column.
        const auto at = std::find(rows.at(0).begin(), rows.at(0).end(), name);
        EXPECT_NE(at, rows[0].end()) << "no column " << name;
        std::vector<std::string> cells;
        if (at == rows[0].end())
            return cells;
        for (std::size_t r = 1; r < rows.size(); ++r)
            cells.push_back(rows[r].at(static_cast<std::size_t>(at - rows[0].begin())));
        return cells;
    }
    // row counts data rows from 0, so row 1 is the second segment; an empty cell makes std::stod
    // throw.
    double number(const std::string& name, std::size_t row) const { return std::stod(column(name).at(row)); }
};

struct SegmentRun {
    RunResult run;
    nlohmann::json summary;
    SegmentTable table;
};

SegmentRun analyseSegments(const ScratchFolder& scratch, const std::string& csv,
                           const std::vector<std::string>& options)
{
    // The header is prepended here, so callers pass only the data rows.
    writeFile(scratch / "map.csv", "x1,y1,x2,y2\n" + csv);
    std::vector<std::string> arguments = {(scratch / "map.csv").string(), "-o", (scratch / "out").string(),
                                          "--segment", "--json"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    SegmentRun result;
    result.run = analyse(arguments);
    // Only a successful run is parsed, so a failing case reaches the status assertion in the test
    // instead of a JSON parse exception.
    if (result.run.status == 0) {
        result.summary = nlohmann::json::parse(result.run.out);
        result.table.rows = tableCells(readFile(scratch / "out" / "segment-measures.csv"));
    }
    return result;
}

} // namespace

TEST(SegmentAnalyse, ThreePiecesOfOneRoadInARowGiveTheMiddleAllTheChoice)
{
    ScratchFolder scratch;
    const SegmentRun r =
        analyseSegments(scratch, "0,0,10,0\n10,0,20,0\n20,0,30,0\n", {"--join", "ends", "--radius", "n"});
    ASSERT_EQ(r.run.status, 0) << r.run.err;
    EXPECT_EQ(r.summary["segments"]["segments"], 3);
    EXPECT_EQ(r.summary["segments"]["joins"], 2);
    EXPECT_EQ(r.table.column("segment"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(r.table.column("connectivity"), (std::vector<std::string>{"1", "2", "1"}));
    EXPECT_EQ(r.table.column("node_count_rn"), (std::vector<std::string>{"3", "3", "3"}));
    // Straight on throughout: no depth, so integration is undefined and the mean depth is 0.
    EXPECT_EQ(r.table.column("total_depth_rn"), (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_EQ(r.table.column("integration_rn"), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(r.table.column("mean_depth_rn"), (std::vector<std::string>{"0", "0", "0"}));
    // The routes 1 -> 3 and 3 -> 1 pass the middle.
    EXPECT_EQ(r.table.column("choice_rn"), (std::vector<std::string>{"0", "2", "0"}));
    EXPECT_DOUBLE_EQ(r.table.number("nach_rn", 1), 1.0); // log 3 / log 3
    EXPECT_DOUBLE_EQ(r.table.number("nach_rn", 0), 0.0);
    // For an end segment, node count 3 and total depth 0 give the expected 3^1.2 / (0 + 2).
    EXPECT_DOUBLE_EQ(r.table.number("nain_rn", 0), std::pow(3.0, 1.2) / 2);
    EXPECT_DOUBLE_EQ(r.table.number("weighted_choice_rn", 1), 200.0); // two routes, 10 x 10 each
    EXPECT_DOUBLE_EQ(r.table.number("total_length_rn", 0), 30.0);
    EXPECT_DOUBLE_EQ(r.table.number("metric_mean_depth_rn", 0), 15.0); // (10 + 20) / 2
    EXPECT_DOUBLE_EQ(r.table.number("metric_mean_depth_rn", 1), 10.0);
}

TEST(SegmentAnalyse, ACrossTurnsARightAngleAndAShortRadiusReachesNothing)
{
    ScratchFolder scratch;
    // The default join cuts both lines where they cross, giving four halves of length 10 that all
    // meet at one point, so every pair of halves is joined: six joins.
    const SegmentRun r = analyseSegments(scratch, "0,0,20,0\n10,-10,10,10\n", {"--radius", "n,9"});
    ASSERT_EQ(r.run.status, 0) << r.run.err;
    EXPECT_EQ(r.summary["segments"]["crossings"], 1);
    EXPECT_EQ(r.summary["segments"]["segments"], 4);
    EXPECT_EQ(r.summary["segments"]["joins"], 6);
    for (std::size_t row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        // Straight on to the other half of its line, a right angle onto either half of the other.
        EXPECT_EQ(r.table.column("node_count_rn")[row], "4");
        // Going straight on adds 0 and each of the two right angles adds 1, so the total depth is
        // 0 + 1 + 1 = 2 over three other segments: a mean of 2/3. Integration 8 equals node count
        // squared over total depth, 16 / 2.
        EXPECT_DOUBLE_EQ(r.table.number("total_depth_rn", row), 2.0);
        EXPECT_DOUBLE_EQ(r.table.number("mean_depth_rn", row), 2.0 / 3);
        EXPECT_DOUBLE_EQ(r.table.number("integration_rn", row), 8.0);
        EXPECT_DOUBLE_EQ(r.table.number("angular_connectivity", row), 2.0);
        EXPECT_EQ(r.table.column("choice_rn")[row], "0");
        // Every route is 10 long, beyond a radius of 9.
        EXPECT_EQ(r.table.column("node_count_r9")[row], "1");
        EXPECT_EQ(r.table.column("mean_depth_r9")[row], "");
    }
}

TEST(SegmentAnalyse, ShortStubsAreDroppedUnlessTheyAreKept)
{
    // The long line meets two others at 30% and 95% of its length: both its end pieces are stubs
    // under 40%; the other lines are cut in their middles, into halves of 50%.
    const std::string map = "0,0,100,0\n30,-50,30,50\n95,-50,95,50\n";
    const struct {
        std::vector<std::string> options;
        int segments, stubsDropped;
    } cases[] = {{{}, 5, 2}, {{"--stubs", "0"}, 7, 0}, {{"--stubs", "60"}, 1, 6}};
    for (const auto& c : cases) {
        // The expected segment counts differ between cases, so they label the trace.
        SCOPED_TRACE(c.segments);
        ScratchFolder scratch;
        std::vector<std::string> options = c.options;
        options.insert(options.end(), {"--radius", "n"});
        const SegmentRun r = analyseSegments(scratch, map, options);
        ASSERT_EQ(r.run.status, 0) << r.run.err;
        EXPECT_EQ(r.summary["segments"]["segments"], c.segments);
        EXPECT_EQ(r.summary["segments"]["stubs_dropped"], c.stubsDropped);
        // One header row plus one row for each segment kept.
        EXPECT_EQ(r.table.rows.size(), static_cast<std::size_t>(c.segments) + 1);
    }
}

TEST(SegmentAnalyse, RoadsThatCrossWithoutSharingAPointStayApart)
{
    ScratchFolder scratch;
    // With --join ends, two lines that cross mid-span share no end point, so each stays whole,
    // unjoined and in its own component, reaching only itself.
    const SegmentRun r = analyseSegments(scratch, "0,0,20,0\n10,-10,10,10\n", {"--join", "ends", "--radius", "n"});
    ASSERT_EQ(r.run.status, 0) << r.run.err;
    EXPECT_EQ(r.summary["segments"]["segments"], 2);
    EXPECT_EQ(r.summary["segments"]["joins"], 0);
    EXPECT_EQ(r.summary["segments"]["components"], 2);
    EXPECT_EQ(r.table.column("node_count_rn"), (std::vector<std::string>{"1", "1"}));
}

TEST(SegmentAnalyse, TheSummaryNamesTheJoinAndTheRadii)
{
    ScratchFolder scratch;
    writeFile(scratch / "map.csv", "x1,y1,x2,y2\n0,0,20,0\n10,-10,10,10\n");
    // Without --json the text summary is printed, and with no join, stub or radius option it
    // spells out the join, stub rule and radii it used.
    const RunResult run =
        analyse({(scratch / "map.csv").string(), "-o", (scratch / "out").string(), "--segment"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* expected :
         {"axial lines cut at their crossings; stubs shorter than 40% of their line dropped",
          "n, 400, 800, 1200, 2000 (metric: map units of route length)", "segments              4"})
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
}

TEST(SegmentAnalyse, BadOptionsAreRefusedAndNothingIsWritten)
{
    // Each set of bad options must exit with status 1, name the problem on stderr and leave no
    // output folder; join and radius-type options are refused without --segment.
    const struct {
        std::vector<std::string> options;
        const char* message;
    } cases[] = {
        {{"--segment", "--radius", "40O"}, "'40O' is not a radius"},
        {{"--segment", "--radius", "n,0"}, "'0' is not a radius"},
        {{"--segment", "--radius=-400"}, "'-400' is not a radius"},
        {{"--segment", "--radius", "inf"}, "'inf' is not a radius"},
        {{"--segment", "--radius-type", "steps", "--radius", "2.5"}, "'2.5' is not a radius"},
        {{"--join", "ends"}, "add --segment"},
        {{"--radius-type", "angular"}, "add --segment"},
        {{"--radius", "2.5"}, "'2.5' is not a radius"},
        {{"--segment", "--stubs", "120"}, "--stubs"},
        {{"--segment", "--join", "corners"}, "--join"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ScratchFolder scratch;
        writeFile(scratch / "map.csv", "x1,y1,x2,y2\n0,0,20,0\n10,-10,10,10\n");
        std::vector<std::string> arguments = {(scratch / "map.csv").string(), "-o", (scratch / "out").string()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const RunResult run = analyse(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(scratch / "out"));
    }
}

TEST(SegmentAnalyse, TheWindowsOwnFileIsCutWhereTheWindowJoinsItsLines)
{
    ScratchFolder scratch;
    // The layout the window writes itself: a quoted title, blank lines, a quoted header, numbered
    // lines and CRLF line ends; the two 2000-long lines cross at both their midpoints, (1000, 0).
    writeFile(scratch / "lines.txt",
              "\"Number and Position of Axial Lines\"\r\n\r\n\"Line Number\",\"Start X Coord\",\"Start Y Coord\","
              "\"End X Coord\",\"End Y Coord\"\r\n\r\n1,0,0,2000,0\r\n2,1000,-1000,1000,1000\r\n");
    const RunResult run = analyse(
        {(scratch / "lines.txt").string(), "-o", (scratch / "out").string(), "--segment", "--radius", "n", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto summary = nlohmann::json::parse(run.out);
    // Reading this layout switches the analysis to single precision, which the summary reports.
    EXPECT_EQ(summary["arithmetic"], "single");
    // Cut at the crossing, the two lines give four segments and six joins, as in the cross test.
    EXPECT_EQ(summary["segments"]["segments"], 4);
    EXPECT_EQ(summary["segments"]["joins"], 6);
}
