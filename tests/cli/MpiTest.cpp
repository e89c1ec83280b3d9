#include "CliFixture.h"

#include <nlohmann/json.hpp>

#include <map>

using namespace vendral::testing;
namespace fs = std::filesystem;

#ifdef VENDRAL_MPIEXEC

namespace {

// Runs vendral-analyse alone (processes = 0) or as an MPI job of that many processes on this machine,
// one thread each; `environment` is passed to every process. In the sanitizer build the processes of a
// job check memory errors but not leaks: Open MPI leaves thousands of its own allocations at the end
// of a job, in plug-ins it has unloaded by then, which cannot be told from ours at a bearable cost.
// The same code is checked for leaks by the tests of single processes.
RunResult runJob(unsigned processes, const std::string& arguments, const ScratchFolder& scratch,
                 const std::string& environment = {})
{
    const std::string command =
        processes == 0 ? std::string(VENDRAL_ANALYSE)
                       : std::string(VENDRAL_MPIEXEC) + " --oversubscribe --allow-run-as-root " +
                             "--bind-to none --mca btl self,vader -np " + std::to_string(processes) + " " +
                             environment + " -x ASAN_OPTIONS=detect_leaks=0 " + VENDRAL_ANALYSE;
    return runProgram(command, arguments + " --threads 1 --quiet --json", scratch);
}

std::string makeCity(const ScratchFolder& scratch, int lines)
{
    const std::string city = (scratch / "city.csv").string();
    const std::string command =
        std::string(VENDRAL_MAKE_CITY) + " " + std::to_string(lines) + " " + city + " --seed 3 >/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return city;
}

// Every file of `folder`, by name.
std::map<std::string, std::string> filesOf(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = readFile(entry.path());
    return files;
}

// The files of a single process and of jobs of 1, 2 and 3 processes on a generated city, compared.
void expectJobsWriteTheFilesOfOneProcess(int lines, const std::string& options)
{
    ScratchFolder scratch;
    const std::string city = makeCity(scratch, lines);
    const RunResult alone = runJob(0, city + " -o " + (scratch / "alone").string() + " " + options, scratch);
    ASSERT_EQ(alone.status, 0) << alone.err;
    const auto expected = filesOf(scratch / "alone");
    for (const unsigned k : {1u, 2u, 3u}) {
        SCOPED_TRACE(std::to_string(k) + " processes");
        const fs::path out = scratch / ("job" + std::to_string(k));
        const RunResult job = runJob(k, city + " -o " + out.string() + " " + options, scratch);
        ASSERT_EQ(job.status, 0) << job.err;
        EXPECT_EQ(nlohmann::json::parse(job.out)["processes"], k);
        EXPECT_TRUE(filesOf(out) == expected);
    }
}

} // namespace

// The processes of a job share the roots and rank 0 sums them; counts are integers and choice is
// summed exactly, so every output file is the single process's, byte for byte, whatever the number
// of processes.
TEST(Mpi, AxialJobsWithChoiceWriteTheFilesOfOneProcess)
{
    expectJobsWriteTheFilesOfOneProcess(700, "--choice --radius 2,3");
}

TEST(Mpi, SegmentJobsWriteTheFilesOfOneProcess)
{
    expectJobsWriteTheFilesOfOneProcess(150, "--segment --radius n,400");
}

// A job stopped part-way keeps its finished blocks on rank 0's checkpoint, whichever process saw the
// stop; the checkpoint belongs to the run, not to the job, so a job of another size goes on with it.
TEST(Mpi, AStoppedJobGoesOnWithAnotherNumberOfProcesses)
{
    ScratchFolder scratch;
    const std::string city = makeCity(scratch, 120);
    const std::string options = " --segment --radius n,400 --checkpoint " + (scratch / "ck").string();
    const RunResult alone =
        runJob(0, city + " -o " + (scratch / "alone").string() + " --segment --radius n,400", scratch);
    ASSERT_EQ(alone.status, 0) << alone.err;

    const RunResult stopped = runJob(2, city + " -o " + (scratch / "out").string() + options, scratch,
                                     "-x VENDRAL_STOP_AT_BLOCK=10");
    EXPECT_NE(stopped.status, 0);
    EXPECT_NE(stopped.err.find("--resume to go on"), std::string::npos) << stopped.err;
    EXPECT_FALSE(fs::exists(scratch / "out" / "segment-measures.csv"));

    const RunResult resumed =
        runJob(3, city + " -o " + (scratch / "out").string() + options + " --resume", scratch);
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    EXPECT_GT(nlohmann::json::parse(resumed.out)["checkpoint"]["resumed_blocks"], 0);
    EXPECT_EQ(readFile(scratch / "out" / "segment-measures.csv"),
              readFile(scratch / "alone" / "segment-measures.csv"));
}

#endif
