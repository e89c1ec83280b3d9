/*
 * Checks that a stopped run of vendral-analyse can be resumed from its checkpoint folder and ends
 * with the same bytes as a run that was never stopped. A run is stopped in two ways: inside this
 * process through the VENDRAL_STOP_AT_BLOCK hook, set by ScopedVariable and run through analyse,
 * or with real signals sent to a separate copy of the program that spawnAnalyse starts and
 * waitForFile watches. CityRun makes the input city and builds the argument lists, and all of its
 * checkpointed runs share one "ck" folder. The tests that refuse a folder expect exit status 2, a
 * message that starts with the folder, and no output files.
 */
#include "CliFixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

using namespace vendral::testing;
namespace fs = std::filesystem;

// posix_spawn is given this process's environment, so a spawned run sees the same variables as the
// test.
extern char** environ;

namespace {

// A generated city and the arguments of a segment analysis of it into `out`, checkpointed in `ck`.
struct CityRun {
    // This member must stay declared before city, because members are set up in declaration order
    // and city's initialiser reads scratch.
    ScratchFolder scratch;
    std::string city = (scratch / "city.csv").string();

    // The generator runs through the shell with seed 5, so two CityRuns with the same line count
    // get the same city. Its output is discarded. A failed generator is only a non-fatal
    // expectation, so the object is still built.
    explicit CityRun(int lines)
    {
        const std::string command = std::string(VENDRAL_MAKE_CITY) + " " + std::to_string(lines) + " " + city +
                                    " --seed 5 >/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    // The --quiet and --json options leave stdout with only the JSON summary, which the tests
    // parse. The options in `more` go after the fixed ones.
    std::vector<std::string> arguments(const std::string& out, const std::vector<std::string>& more = {}) const
    {
        std::vector<std::string> words = {city, "-o", (scratch / out).string(), "--segment", "--quiet", "--json"};
        words.insert(words.end(), more.begin(), more.end());
        return words;
    }
    // Every call names the same "ck" folder in scratch. A later run in the same test therefore
    // meets the checkpoint that an earlier run left.
    std::vector<std::string> checkpointed(const std::string& out, const std::vector<std::string>& more = {}) const
    {
        std::vector<std::string> words = {"--checkpoint", (scratch / "ck").string()};
        words.insert(words.end(), more.begin(), more.end());
        return arguments(out, words);
    }
};

// Sets an environment variable for the life of the object.
class ScopedVariable {
public:
    // The value overwrites any existing one, because the last argument of setenv is 1. Only the
    // pointer to the name is kept, so the name must outlive the object. The destructor removes the
    // variable whatever it held before.
    ScopedVariable(const char* name, const std::string& value) : name_(name) { ::setenv(name, value.c_str(), 1); }
    ~ScopedVariable() { ::unsetenv(name_); }

private:
    const char* name_;
};

// A missing folder and an empty folder both count as having no files, so either result passes the
// "nothing was written" checks.
bool folderHasFiles(const fs::path& folder)
{
    return fs::exists(folder) && !fs::is_empty(folder);
}

// Starts the real program; returns its process id.
pid_t spawnAnalyse(const std::vector<std::string>& arguments, const fs::path& log)
{
    // The program path is argv[0]. The char pointers point into `words`, which lives until
    // posix_spawn has copied them, and the list ends with a null pointer as exec requires.
    std::vector<std::string> words = {VENDRAL_ANALYSE};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout is thrown away. Its stderr goes to a log file that is truncated first, so
    // the SIGTERM check reads only this run's messages.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, VENDRAL_ANALYSE, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits until `path` exists (the run has saved once) or the program ended; returns whether it exists.
bool waitForFile(const fs::path& path, pid_t pid)
{
    // The loop checks about once a millisecond for 60000 rounds, so it gives up after roughly a
    // minute.
    for (int i = 0; i < 60000; ++i) {
        if (fs::exists(path))
            return true;
        int status = 0;
        // With WNOHANG, waitpid returns the pid only when the child has already ended, and that
        // call also reaps it. The caller's test then fails before it waits on the pid again.
        if (waitpid(pid, &status, WNOHANG) == pid)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

} // namespace

// The test hook stops the run as Ctrl-C would at a chosen block: nothing is written but the
// checkpoint, the message says how to go on, and --resume finishes with the bytes of a run never
// stopped.
TEST(Checkpoint, AStoppedRunWritesNothingAndItsResumeEqualsAnUnbrokenRun)
{
    // The unbroken run writes into "whole", which the resumed output is compared against.
    const CityRun city(300);
    const RunResult whole = analyse(city.arguments("whole"));
    ASSERT_EQ(whole.status, 0) << whole.err;

    RunResult stopped;
    {
        // The hook is inside its own block, so the variable is removed again before the resume.
        // The resume then runs to the end.
        const ScopedVariable stopAt("VENDRAL_STOP_AT_BLOCK", "20");
        stopped = analyse(city.checkpointed("out"));
    }
    // A status of 130 is 128 plus SIGINT, the status an interrupted program reports.
    EXPECT_EQ(stopped.status, 130);
    EXPECT_NE(stopped.err.find("--resume"), std::string::npos) << stopped.err;
    EXPECT_NE(stopped.err.find((city.scratch / "ck").string()), std::string::npos) << stopped.err;
    EXPECT_FALSE(folderHasFiles(city.scratch / "out"));
    EXPECT_TRUE(fs::exists(city.scratch / "ck" / "state.bin"));

    const RunResult resumed = analyse(city.checkpointed("out", {"--resume"}));
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    const nlohmann::json summary = nlohmann::json::parse(resumed.out);
    // The resume must restore at least 18 blocks and recompute at least one, so the result really
    // is a mix of both.
    EXPECT_GE(summary["checkpoint"]["resumed_blocks"], 18);
    EXPECT_LT(summary["checkpoint"]["resumed_blocks"], summary["checkpoint"]["blocks"]);
    EXPECT_EQ(readFile(city.scratch / "out" / "segment-measures.csv"),
              readFile(city.scratch / "whole" / "segment-measures.csv"));

    // Without a checkpoint a stopped run keeps nothing, and says so.
    const ScopedVariable stopAt("VENDRAL_STOP_AT_BLOCK", "3");
    const RunResult bare = analyse(city.arguments("bare"));
    EXPECT_EQ(bare.status, 130);
    EXPECT_NE(bare.err.find("nothing was written"), std::string::npos) << bare.err;
    EXPECT_FALSE(folderHasFiles(city.scratch / "bare"));
}

// A folder kept for one run is refused for any other, for the same run without --resume and while
// another run uses it; a damaged one is refused too. Each time the message names the folder and nothing is written.
TEST(Checkpoint, AnotherRunsOrADamagedCheckpointIsRefused)
{
    const CityRun city(150);
    // This run builds the checkpoint with radius n,400. The cases below each differ from it in
    // exactly one respect.
    const RunResult first = analyse(city.checkpointed("out", {"--radius", "n,400"}));
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string otherCity = (city.scratch / "other.csv").string();
    fs::copy_file(city.city, otherCity);
    // Adding one more line makes this copy a different input with otherwise equal content.
    std::ofstream(otherCity, std::ios::app) << "9999,0,0,5,5\n";

    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* reason;
    };
    const std::string ck = (city.scratch / "ck").string();
    const std::vector<Case> cases = {
        {"other radii", city.checkpointed("o1", {"--radius", "n,800", "--resume"}), "another run"},
        {"other stubs", city.checkpointed("o2", {"--radius", "n,400", "--stubs", "20", "--resume"}), "another run"},
        {"other input",
         {otherCity, "-o", (city.scratch / "o3").string(), "--segment", "--radius", "n,400", "--checkpoint", ck,
          "--resume"},
         "another run"},
        {"same run without --resume", city.checkpointed("o4", {"--radius", "n,400"}), "add --resume"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult run = analyse(c.arguments);
        // A refused checkpoint gives status 2, unlike the usage error of status 1 in
        // ResumeWithoutAFolderIsAUsageError.
        EXPECT_EQ(run.status, 2);
        // The message must start with the checkpoint folder followed by ": ".
        EXPECT_NE(run.err.find(ck + ": "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
    for (const char* out : {"o1", "o2", "o3", "o4"})
        EXPECT_FALSE(folderHasFiles(city.scratch / out)) << out;

    // A folder that another run holds is not touched.
    {
        // Taking an exclusive, non-blocking flock on the lock file of the first run plays the part
        // of another run. The lock is released by close only after the analysis has been refused.
        const int held = ::open((city.scratch / "ck" / "lock").c_str(), O_RDWR);
        ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
        const RunResult busy = analyse(city.checkpointed("o6", {"--radius", "n,400", "--resume"}));
        ::close(held);
        EXPECT_EQ(busy.status, 2);
        EXPECT_NE(busy.err.find(ck + ": is in use by another run"), std::string::npos) << busy.err;
        EXPECT_FALSE(folderHasFiles(city.scratch / "o6"));
    }

    const std::string state = readFile(city.scratch / "ck" / "state.bin");
    // Only the first half of the saved state is kept, so the checkpoint is damaged.
    writeFile(city.scratch / "ck" / "state.bin", state.substr(0, state.size() / 2));
    const RunResult damaged = analyse(city.checkpointed("o5", {"--radius", "n,400", "--resume"}));
    EXPECT_EQ(damaged.status, 2);
    EXPECT_NE(damaged.err.find("state.bin: damaged checkpoint"), std::string::npos) << damaged.err;
    EXPECT_FALSE(folderHasFiles(city.scratch / "o5"));
}

TEST(Checkpoint, ResumeWithoutAFolderIsAUsageError)
{
    const CityRun city(20);
    const RunResult resume = analyse({city.city, "-o", (city.scratch / "o").string(), "--segment", "--resume"});
    // --resume without --checkpoint is a usage error, status 1, and not a refused folder.
    EXPECT_EQ(resume.status, 1);
    EXPECT_NE(resume.err.find("--resume goes on with"), std::string::npos) << resume.err;
}

// Real signals to the real program, saving after every round: SIGTERM stops it cleanly (nothing but
// the checkpoint written, a message how to go on), SIGKILL gives it no chance at all; either way the
// resumed run writes the bytes of an unbroken one.
TEST(Checkpoint, ARunKilledMidwayResumesToTheBytesOfAnUnbrokenRun)
{
    const CityRun city(300);
    // A single thread is used, and the unbroken run with these options is the reference for both
    // signals.
    const std::vector<std::string> options = {"--radius", "n,400", "--threads", "1"};
    const RunResult whole = analyse(city.arguments("whole", options));
    ASSERT_EQ(whole.status, 0) << whole.err;

    for (const int signal : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGKILL");
        // The checkpoint and output left by the previous signal are removed, so each round starts
        // empty.
        fs::remove_all(city.scratch / "ck");
        fs::remove_all(city.scratch / "out");
        std::vector<std::string> arguments = city.checkpointed("out", options);
        // With an interval of 0 the run saves after every round, so state.bin appears early and a
        // signal lands in the middle of the work.
        arguments.insert(arguments.end(), {"--checkpoint-every", "0"});
        const pid_t pid = spawnAnalyse(arguments, city.scratch / "log");
        // Waiting for state.bin guarantees that at least one save happened before the signal. A
        // run that ends first fails the test.
        ASSERT_TRUE(waitForFile(city.scratch / "ck" / "state.bin", pid)) << "the run ended before it saved";
        ::kill(pid, signal);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (signal == SIGTERM) {
            ASSERT_TRUE(WIFEXITED(status));
            // A status of 128 plus SIGTERM, ending through exit, shows the program caught the
            // signal and stopped by itself.
            EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
            EXPECT_NE(readFile(city.scratch / "log").find("--resume to go on"), std::string::npos);
        } else {
            // SIGKILL cannot be caught, so only an ended-by-signal status is possible.
            EXPECT_TRUE(WIFSIGNALED(status));
        }
        EXPECT_FALSE(fs::exists(city.scratch / "out" / "segment-measures.csv"));

        arguments.push_back("--resume");
        const RunResult resumed = analyse(arguments);
        ASSERT_EQ(resumed.status, 0) << resumed.err;
        const nlohmann::json summary = nlohmann::json::parse(resumed.out);
        EXPECT_GT(summary["checkpoint"]["resumed_blocks"], 0);
        EXPECT_LT(summary["checkpoint"]["resumed_blocks"], summary["checkpoint"]["blocks"]);
        EXPECT_EQ(readFile(city.scratch / "out" / "segment-measures.csv"),
                  readFile(city.scratch / "whole" / "segment-measures.csv"));
    }
}

// The axial analysis with choice, stopped by the test hook (cleanly, between two blocks) or killed
// outright, resumes to the bytes of an unbroken run in every output.
TEST(Checkpoint, AnAxialRunStoppedOrKilledResumesToTheBytesOfAnUnbrokenRun)
{
    const CityRun city(800);
    const std::string ck = (city.scratch / "ck").string();
    // Each axial run uses choice, radii 3 and 5, and one thread. The `more` options are added at
    // the end.
    const auto axial = [&](const std::string& out, const std::vector<std::string>& more) {
        std::vector<std::string> words = {city.city, "-o", (city.scratch / out).string(), "--choice",
                                          "--radius",  "3,5", "--threads", "1", "--quiet", "--json"};
        words.insert(words.end(), more.begin(), more.end());
        return words;
    };
    const RunResult whole = analyse(axial("whole", {}));
    ASSERT_EQ(whole.status, 0) << whole.err;

    for (const bool kill : {false, true}) {
        SCOPED_TRACE(kill ? "SIGKILL" : "stop hook");
        fs::remove_all(ck);
        fs::remove_all(city.scratch / "out");
        const std::vector<std::string> arguments = axial("out", {"--checkpoint", ck});
        if (kill) {
            // Killed in the choice stage, the lines' measures kept.
            const pid_t pid = spawnAnalyse(arguments, city.scratch / "log");
            // The second choice part file shows the run has reached the choice stage, so the kill
            // leaves the saved line measures behind.
            ASSERT_TRUE(waitForFile(fs::path(ck) / "axial-choice-002.part", pid)) << "the run ended before it saved";
            ::kill(pid, SIGKILL);
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFSIGNALED(status));
        } else {
            const ScopedVariable stopAt("VENDRAL_STOP_AT_BLOCK", "70");
            const RunResult stopped = analyse(arguments);
            EXPECT_EQ(stopped.status, 130);
            // The stop hook stops after exactly block 70 of 192, and the message reports this
            // count and the folder.
            EXPECT_NE(stopped.err.find("70 of 192 blocks of roots are done and kept in " + ck), std::string::npos)
                << stopped.err;
            EXPECT_NE(stopped.err.find("--resume"), std::string::npos) << stopped.err;
        }
        EXPECT_FALSE(folderHasFiles(city.scratch / "out"));

        std::vector<std::string> resume = arguments;
        resume.push_back("--resume");
        const RunResult resumed = analyse(resume);
        ASSERT_EQ(resumed.status, 0) << resumed.err;
        const nlohmann::json summary = nlohmann::json::parse(resumed.out);
        EXPECT_EQ(summary["checkpoint"]["blocks"], 192);
        // After the stop hook all 70 finished blocks are restored. A killed run must give back at
        // least 67.
        EXPECT_GE(summary["checkpoint"]["resumed_blocks"], kill ? 67 : 70);
        EXPECT_LT(summary["checkpoint"]["resumed_blocks"], 192);
        // Every file of the unbroken run must exist in "out" with the same bytes. A missing one
        // fails through readFile's own check.
        for (const auto& file : fs::directory_iterator(city.scratch / "whole"))
            EXPECT_EQ(readFile(city.scratch / "out" / file.path().filename()), readFile(file.path()))
                << file.path().filename();
    }
}

// An axial checkpoint is refused for another run's options, and a damaged block is named; nothing is
// written either way.
TEST(Checkpoint, AnotherRunsOrADamagedAxialCheckpointIsRefused)
{
    const CityRun city(60);
    const std::string ck = (city.scratch / "ck").string();
    const auto axial = [&](const std::string& out, const std::vector<std::string>& more) {
        std::vector<std::string> words = {city.city, "-o", (city.scratch / out).string(), "--choice", "--quiet",
                                          "--checkpoint", ck};
        words.insert(words.end(), more.begin(), more.end());
        return words;
    };
    // The first run builds an axial checkpoint with choice. Each case then changes one option and
    // adds --resume.
    ASSERT_EQ(analyse(axial("first", {})).status, 0);

    struct Case {
        const char* name;
        std::vector<std::string> more;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"other radii", {"--radius", "4", "--resume"}, "another run"},
        {"no choice", {"--resume"}, "another run"},
        {"tolerance", {"--tolerance", "2", "--resume"}, "another run"},
        {"segment analysis", {"--segment", "--resume"}, "another run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = axial("o", c.more);
        // The lambda always adds --choice, so the "no choice" case removes it from the finished
        // list.
        if (std::string(c.name) == "no choice")
            arguments.erase(std::find(arguments.begin(), arguments.end(), "--choice"));
        const RunResult run = analyse(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(ck + ": " + "holds the checkpoint of " + c.reason), std::string::npos) << run.err;
        EXPECT_FALSE(folderHasFiles(city.scratch / "o"));
    }

    const fs::path part = fs::path(ck) / "axial-dual-005.part";
    const std::string bytes = readFile(part);
    // Cutting the last three bytes of one dual block damages that block. The error must name that
    // file.
    writeFile(part, bytes.substr(0, bytes.size() - 3));
    const RunResult damaged = analyse(axial("o", {"--resume"}));
    EXPECT_EQ(damaged.status, 2);
    EXPECT_NE(damaged.err.find("axial-dual-005.part: damaged checkpoint"), std::string::npos) << damaged.err;
    EXPECT_FALSE(folderHasFiles(city.scratch / "o"));
}
