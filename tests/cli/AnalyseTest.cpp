/*
 * Runs the vendral-analyse command through the fixture's analyse helper and checks its exit
 * status, standard output, standard error and the files written into the folder named by -o.
 * Status 0 is a finished run, 1 a usage error that prints the usage, and 2 an input that cannot be
 * read or parsed or an output folder that cannot be made; the checks show such failures create no
 * output folder and leave an existing one's files unchanged. Inputs are small hand-made maps
 * written into a ScratchFolder. Results are read back from the --json summary, from the text
 * summary, or from the measure tables, where column() finds a column by its heading.
 */
#include "CliFixture.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>

using namespace vendral::testing;
namespace fs = std::filesystem;

namespace {

// Heading line of the plain line-per-row form, with each row giving the two end points of one
// line.
const std::string Header = "x1,y1,x2,y2\n";

// The files a full run leaves in its output folder.
const std::vector<std::string> OutputFiles = {"axial-lines.txt",   "junctions.txt",
                                              "line-values.txt",   "junction-values.txt",
                                              "line-measures.csv", "junction-measures.csv"};

// One column of a measure table, as text, by its name.
std::vector<std::string> column(const std::string& table, const std::string& name)
{
    // tableCells splits the text into rows of cells with the headings in row 0, and the heading's
    // index there picks the cell of every later row; a missing name records a failure, after which
    // at() throws std::out_of_range for any data row.
    const auto rows = tableCells(table);
    const auto at = std::find(rows.at(0).begin(), rows.at(0).end(), name);
    EXPECT_NE(at, rows[0].end()) << "no column " << name;
    std::vector<std::string> cells;
    for (std::size_t r = 1; r < rows.size(); ++r)
        cells.push_back(rows[r].at(static_cast<std::size_t>(at - rows[0].begin())));
    return cells;
}

} // namespace

TEST(Analyse, SmallMapsGiveTheirCountsAndEveryFile)
{
    // In the chain of three, the vertical line meets the first at (8, 0) and the third at (8, 8)
    // while those two never meet, giving connectivity 1, 2, 1; in the triangle each line crosses
    // both others; the line at y 50 touches nothing, making a second component and one isolated
    // line.
    const struct {
        const char* name;
        std::string csv;
        int lines, junctions, components, isolated;
        std::vector<std::string> connectivity;
    } cases[] = {
        {"two crossing lines", "0,0,10,10\n0,10,10,0\n", 2, 1, 1, 0, {"1", "1"}},
        {"chain of three", "0,0,10,0\n8,-2,8,10\n6,8,20,8\n", 3, 2, 1, 0, {"1", "2", "1"}},
        {"triangle", "-1,0,11,0\n0,-1,6,11\n10,-1,4,11\n", 3, 3, 1, 0, {"2", "2", "2"}},
        {"isolated line", "0,0,10,10\n0,10,10,0\n50,50,60,50\n", 3, 1, 2, 1, {"1", "1", "0"}},
        {"empty map", "", 0, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        writeFile(scratch / "map.csv", Header + c.csv);
        const RunResult run =
            analyse({(scratch / "map.csv").string(), "-o", (scratch / "out").string(), "--json"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const auto summary = nlohmann::json::parse(run.out);
        EXPECT_EQ(summary["lines"], c.lines);
        EXPECT_EQ(summary["junctions"], c.junctions);
        EXPECT_EQ(summary["connected_components"], c.components);
        EXPECT_EQ(summary["isolated_lines"], c.isolated);
        // The summary names the arithmetic the measures used.
        EXPECT_EQ(summary["arithmetic"], "exact-double");
        for (const std::string& name : OutputFiles)
            EXPECT_TRUE(fs::exists(scratch / "out" / name)) << name;
        // data-matrix.txt appears only with --matrix.
        EXPECT_FALSE(fs::exists(scratch / "out" / "data-matrix.txt"));
        EXPECT_EQ(column(readFile(scratch / "out" / "line-measures.csv"), "connectivity"), c.connectivity);
    }
}

TEST(Analyse, TriangleJunctionsAreAllAdjacentInTheDual)
{
    ScratchFolder scratch;
    // Extra id and name columns are accepted, and the id values label the lines and each
    // junction's two lines.
    writeFile(scratch / "map.csv", "id,x1,y1,x2,y2,name\na,-1,0,11,0,x\nb,0,-1,6,11,y\nc,10,-1,4,11,z\n");
    const RunResult run =
        analyse({(scratch / "map.csv").string(), "-o", (scratch / "out").string(), "--quiet"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string junctions = readFile(scratch / "out" / "junction-measures.csv");
    EXPECT_EQ(column(junctions, "connectivity"), (std::vector<std::string>{"2", "2", "2"}));
    // Junction rows follow their line pairs: a with b, a with c, then b with c.
    EXPECT_EQ(column(junctions, "first_id"), (std::vector<std::string>{"a", "a", "b"}));
    EXPECT_EQ(column(junctions, "second_id"), (std::vector<std::string>{"b", "c", "c"}));
    EXPECT_EQ(column(readFile(scratch / "out" / "line-measures.csv"), "id"),
              (std::vector<std::string>{"a", "b", "c"}));
    // Every element reaches the other two in one step: mean depth 1, RA 0, so integration is undefined.
    EXPECT_EQ(column(junctions, "mean_depth"), (std::vector<std::string>{"1", "1", "1"}));
    // An undefined value is written as an empty cell.
    EXPECT_EQ(column(junctions, "integration_hh"), (std::vector<std::string>{"", "", ""}));
    // --quiet still prints the text summary to standard output.
    EXPECT_NE(run.out.find("intelligibility       undefined (lines), undefined (junctions)"),
              std::string::npos)
        << run.out;
}

TEST(Analyse, BadInputIsToldByFileAndLineAndNothingIsWritten)
{
    const struct {
        const char* name;
        std::string content;
        std::string reason; // after "FILE:"
    } cases[] = {
        {"empty file", "", "1: the file is empty"},
        {"unknown heading", "a,b,c\n1,2,3\n", "1: neither an axial-lines file"},
        {"header without y2", "x1,y1,x2,y\n1,2,3,4\n", "1: neither an axial-lines file"},
        {"column named twice", "x1,y1,x2,y2,X1\n", "1: the header names column 'X1' twice"},
        {"too few fields", Header + "0,0,10,10\n0,10,10\n", "3: 3 fields where the header names 4"},
        {"text for a number", Header + "0,0,10,ten\n", "2: y2 'ten' is not a finite number"},
        {"NaN", Header + "0,0,10,10\nnan,0,1,1\n", "3: x1 'nan' is not a finite number"},
        {"infinity", Header + "0,inf,10,10\n", "2: y1 'inf' is not a finite number"},
        {"beyond double", Header + "0,1e999,10,10\n", "2: y1 '1e999' is not a finite number"},
        {"open quote", Header + "\"0,0,10,10\n", "2: a quote is left open"},
        {"axial record too short",
         "\"Number and Position of Axial Lines\"\r\n\r\n\"Line Number\",\"Start X Coord\",\"Start Y Coord\","
         "\"End X Coord\",\"End Y Coord\"\r\n\r\n1,0,0,10,10\r\n2,0,10,10\r\n",
         "6: 5 fields expected"},
        {"axial NaN",
         "\"Number and Position of Axial Lines\"\r\n\r\n\"Line Number\",\"Start X Coord\",\"Start Y Coord\","
         "\"End X Coord\",\"End Y Coord\"\r\n\r\n1,0,NaN,10,10\r\n",
         "5: the start Y coordinate \"NaN\" is not a finite number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        const std::string input = (scratch / "map.csv").string();
        writeFile(input, c.content);
        const RunResult run = analyse({input, "-o", (scratch / "out").string()});
        EXPECT_EQ(run.status, 2);
        // rfind from position 0 matches only at the start, so the error must begin with the path,
        // a colon and the line number.
        EXPECT_EQ(run.err.rfind(input + ":" + c.reason, 0), 0u) << run.err;
        EXPECT_EQ(run.out, "");
        // A failed input creates not even the output folder.
        EXPECT_FALSE(fs::exists(scratch / "out"));
    }
}

TEST(Analyse, UnreadableInputAndUnwritableOutputExitWithTwo)
{
    ScratchFolder scratch;
    writeFile(scratch / "map.csv", Header + "0,0,10,10\n0,10,10,0\n");
    writeFile(scratch / "file", "not a folder");
    // 'file' is an ordinary file, so no folder can be made under it or in its place.
    const struct {
        const char* name;
        std::string input, output, message;
    } cases[] = {
        {"missing input", (scratch / "none.csv").string(), (scratch / "out").string(),
         (scratch / "none.csv").string() + ": cannot open the file: No such file or directory"},
        {"folder as input", scratch.path().string(), (scratch / "out").string(),
         scratch.path().string() + ": is a folder"},
        {"output under a file", (scratch / "map.csv").string(), (scratch / "file" / "out").string(),
         (scratch / "file" / "out").string() + ": cannot create the output folder"},
        {"output is a file", (scratch / "map.csv").string(), (scratch / "file").string(),
         (scratch / "file").string() + ": cannot create the output folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult run = analyse({c.input, "-o", c.output});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
        EXPECT_FALSE(fs::exists(scratch / "out"));
    }
}

TEST(Analyse, UsageErrorsExitWithOneAndShowTheUsage)
{
    // Missing input, missing -o, radius 0, a radius list with a non-number, a negative thread
    // count and an unknown option.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"map.csv"},
        {"map.csv", "-o", "out", "--radius", "0"},
        {"map.csv", "-o", "out", "--radius", "3,x"},
        {"map.csv", "-o", "out", "--threads", "-2"},
        {"map.csv", "-o", "out", "--colour"},
    };
    for (const auto& arguments : cases) {
        const RunResult run = analyse(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("Usage: vendral-analyse"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // --help is not an error: it exits 0 and prints the usage to standard output.
    const RunResult help = analyse({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--no-dual"), std::string::npos);
}

TEST(Analyse, OptionsShapeTheOutputs)
{
    ScratchFolder scratch;
    writeFile(scratch / "map.csv", Header + "0,0,10,0\n8,-2,8,10\n6,8,20,8\n");
    const RunResult run =
        analyse({(scratch / "map.csv").string(), "-o", (scratch / "out").string(), "--radius", "2,1,2",
                 "--no-dual", "--matrix", "--threads", "1", "--quiet"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(scratch / "out" / "data-matrix.txt"));
    EXPECT_FALSE(fs::exists(scratch / "out" / "junction-values.txt"));
    EXPECT_FALSE(fs::exists(scratch / "out" / "junction-measures.csv"));
    const std::string lines = readFile(scratch / "out" / "line-measures.csv");
    EXPECT_EQ(lines.substr(0, lines.find('\n')),
              "line,x1,y1,x2,y2,length,connectivity,total_depth,node_count,mean_depth,relative_asymmetry,"
              "real_relative_asymmetry,integration_hh,nain,harmonic_mean_depth,entropy,relativised_entropy,"
              "node_count_r2,total_depth_r2,mean_depth_r2,integration_hh_r2,"
              "node_count_r1,total_depth_r1,mean_depth_r1,integration_hh_r1,"
              "control,controllability,normalised_value");
}

// Choice is a second search: its columns and its stage only with --choice, and the summary says which.
TEST(Analyse, ChoiceOnlyWhenAsked)
{
    ScratchFolder scratch;
    // Three lines in a row and a pair apart: the middle line of the row is between its ends both ways.
    writeFile(scratch / "map.csv", Header + "0,0,10,0\n8,-2,8,10\n6,8,20,8\n50,50,60,50\n55,45,55,55\n");
    const std::string input = (scratch / "map.csv").string();
    for (const bool choice : {false, true}) {
        SCOPED_TRACE(choice ? "with --choice" : "without");
        // The same output folder is reused, so the second run replaces the first one's files.
        std::vector<std::string> arguments = {input, "-o", (scratch / "out").string(), "--json"};
        if (choice)
            arguments.push_back("--choice");
        const RunResult run = analyse(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        const auto summary = nlohmann::json::parse(run.out);
        EXPECT_EQ(summary["choice"], choice);
        // The timings hold a choice entry only when choice was computed.
        EXPECT_EQ(summary["seconds"].contains("choice"), choice);
        const std::string lines = readFile(scratch / "out" / "line-measures.csv");
        const std::string header = lines.substr(0, lines.find('\n'));
        EXPECT_EQ(header.find("choice") != std::string::npos, choice) << header;
        EXPECT_EQ(header.find("nach") != std::string::npos, choice) << header;
        // The vertical line runs from y -2 to 10, 12 units, and the third from x 6 to 20, 14
        // units.
        EXPECT_EQ(column(lines, "length"), (std::vector<std::string>{"10", "12", "14", "10", "10"}));
        if (choice) {
            // Only the row's middle line lies between other lines; its two ends, counted in both
            // directions, give 2.
            EXPECT_EQ(column(lines, "choice"), (std::vector<std::string>{"0", "2", "0", "0", "0"}));
            // 2 CH / ((k - 1)(k - 2)): 2 x 2 / (2 x 1) on the row, undefined for the pair (k = 2).
            EXPECT_EQ(column(lines, "normalised_choice"), (std::vector<std::string>{"0", "2", "0", "", ""}));
            // log(CH + 1) / log(TD + 3), TD 2 in the middle of the row.
            EXPECT_NEAR(std::stod(column(lines, "nach")[1]), std::log(3.0) / std::log(5.0), 1e-15);
        }
    }
    // Without --json the text summary says choice was not computed and names the option that turns
    // it on.
    const RunResult text = analyse({input, "-o", (scratch / "out").string(), "--quiet"});
    EXPECT_NE(text.out.find("choice                not computed (--choice)"), std::string::npos) << text.out;
}

TEST(Analyse, ProgressBarOnlyOnATerminalAndNotWhenQuiet)
{
    ScratchFolder scratch;
    writeFile(scratch / "map.csv", Header + "0,0,10,10\n0,10,10,0\n");
    const std::string input = (scratch / "map.csv").string();
    const std::string output = (scratch / "out").string();
    // The second argument says whether standard error is a terminal: off a terminal, and with
    // --quiet on one, nothing reaches standard error.
    EXPECT_EQ(analyse({input, "-o", output}, false).err, "");
    EXPECT_EQ(analyse({input, "-o", output, "--quiet"}, true).err, "");
    const RunResult shown = analyse({input, "-o", output}, true);
    // The bar goes to standard error, so standard output carries no carriage return.
    EXPECT_NE(shown.err.find("primal    ["), std::string::npos);
    EXPECT_EQ(shown.out.find('\r'), std::string::npos);
}

TEST(Analyse, ProgressLinesForAProgramThatReadsThemThroughAPipe)
{
    ScratchFolder scratch;
    writeFile(scratch / "map.csv", Header + "0,0,10,10\n0,10,10,0\n0,5,10,5\n");
    const std::string input = (scratch / "map.csv").string();
    const std::string output = (scratch / "out").string();
    // On a terminal too: the lines replace the bar.
    for (const bool terminal : {false, true}) {
        for (const std::vector<std::string>& extra :
             {std::vector<std::string>{}, std::vector<std::string>{"--segment", "--radius", "n,10"}}) {
            // With --progress-lines, standard error holds only 'progress STAGE PERCENT' lines,
            // with no carriage returns or escape sequences.
            std::vector<std::string> arguments{input, "-o", output, "--progress-lines"};
            arguments.insert(arguments.end(), extra.begin(), extra.end());
            const RunResult run = analyse(arguments, terminal);
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err.find_first_of("\r\x1b"), std::string::npos);
            std::istringstream lines(run.err);
            std::string word, stage, last;
            // previous starts at 100 so that the first line must open a stage at 0.
            int percent = 0, previous = 100;
            std::vector<std::string> stages;
            // Reading stops at the first text that is not a word, a stage and a number.
            while (lines >> word >> stage >> percent) {
                EXPECT_EQ(word, "progress");
                // Each stage runs from 0 to 100, rising, before the next starts.
                if (previous == 100) {
                    EXPECT_EQ(percent, 0) << stage;
                    stages.push_back(stage);
                } else {
                    EXPECT_EQ(stage, stages.back());
                    EXPECT_GT(percent, previous) << stage;
                }
                previous = percent;
            }
            // Reaching end of file shows every line of standard error matched that form.
            EXPECT_TRUE(lines.eof()) << run.err;
            EXPECT_EQ(previous, 100);
            // --segment with a radius list puts the segments and angular stages where primal and
            // dual stand.
            const std::vector<std::string> expected =
                extra.empty() ? std::vector<std::string>{"read", "crossings", "primal", "dual", "write"}
                              : std::vector<std::string>{"read", "crossings", "segments", "angular", "write"};
            EXPECT_EQ(stages, expected) << run.err;
        }
    }
    // A failed run ends its stage before the message, which stands on a line of its own.
    writeFile(scratch / "map.csv", Header + "0,0,10,10\n0,10,10\n");
    const RunResult failed = analyse({input, "-o", output, "--progress-lines"});
    EXPECT_EQ(failed.status, 2);
    EXPECT_NE(failed.err.find("progress read 100\n" + input + ":3: "), std::string::npos) << failed.err;
}

TEST(Analyse, AFailedRunLeavesEarlierResultsAsTheyWere)
{
    ScratchFolder scratch;
    writeFile(scratch / "map.csv", Header + "0,0,10,10\n0,10,10,0\n");
    const std::string output = (scratch / "out").string();
    ASSERT_EQ(analyse({(scratch / "map.csv").string(), "-o", output}).status, 0);
    const std::string before = readFile(scratch / "out" / "line-measures.csv");
    writeFile(scratch / "map.csv", Header + "0,0,10,10\n0,10,10\n");
    EXPECT_EQ(analyse({(scratch / "map.csv").string(), "-o", output}).status, 2);
    EXPECT_EQ(readFile(scratch / "out" / "line-measures.csv"), before);
    // Six entries, the six default output files, so the failed run leaves nothing extra in the
    // folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch / "out"), fs::directory_iterator()), 6);
}
