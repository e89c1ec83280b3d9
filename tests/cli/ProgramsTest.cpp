/*
 * Runs the built city generator and analyser as separate processes in a scratch folder, then
 * checks their exit statuses, their stdout and stderr text, and the files they leave. A readable
 * run gives status 0, a malformed table gives 2 with no output folder, and missing or bad
 * arguments give 1.
 */
#include "CliFixture.h"

using namespace vendral::testing;
namespace fs = std::filesystem;

TEST(Programs, AGeneratedCityIsAnalysedByTheRealPrograms)
{
    ScratchFolder scratch;
    const std::string city = (scratch / "city.csv").string();
    // A fixed seed makes the generated city the same on every run, and the generator reports the
    // line count it wrote on stdout.
    const RunResult made = runProgram(VENDRAL_MAKE_CITY, "200 " + city + " --seed 7", scratch);
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, city + ": 200 lines\n");

    const RunResult run = runProgram(VENDRAL_ANALYSE, city + " -o " + (scratch / "out").string(), scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, ""); // no terminal, no progress bar
    EXPECT_NE(run.out.find("lines                 200\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("arithmetic            double precision"), std::string::npos) << run.out;
    EXPECT_TRUE(fs::exists(scratch / "out" / "junction-measures.csv"));
}

TEST(Programs, ExitStatusesOfTheRealProgram)
{
    ScratchFolder scratch;
    writeFile(scratch / "bad.csv", "x1,y1,x2,y2\n0,0,1,1\n0,1,1\n");
    const RunResult bad = runProgram(
        VENDRAL_ANALYSE, (scratch / "bad.csv").string() + " -o " + (scratch / "out").string(), scratch);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, (scratch / "bad.csv").string() + ":3: 3 fields where the header names 4\n");
    EXPECT_FALSE(fs::exists(scratch / "out"));

    const RunResult usage = runProgram(VENDRAL_ANALYSE, "", scratch);
    EXPECT_EQ(usage.status, 1);
    EXPECT_NE(usage.err.find("Usage:"), std::string::npos);

    // A line count of zero is a usage error; the check looks for city.csv relative to the test
    // process's own working directory.
    const RunResult makeUsage = runProgram(VENDRAL_MAKE_CITY, "0 city.csv", scratch);
    EXPECT_EQ(makeUsage.status, 1);
    EXPECT_FALSE(fs::exists("city.csv"));
}
