/*
 * Keeps a run's finished work in a folder so that a later run can resume it. The constructor takes
 * an exclusive lock on the folder's lock file, then writes the file 'run' if it is missing, or
 * checks it byte for byte against this run. load() reads state.bin and then each roots file it
 * counts, and checks that those files hold exactly the blocks the state lists. save() writes a new
 * roots file before the state that counts it. has(), read() and write() keep named parts as
 * separate files beside these.
 */
#include "cli/run/Checkpoint.h"

#include "cli/AtomicFile.h"
#include "cli/Errors.h"
#include "cli/run/RootSums.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <unistd.h>
#include <iterator>
#include <sstream>

namespace vendral::cli {

namespace fs = std::filesystem;

namespace {

// The first line of 'run'. A prefix test on it tells a folder of another run apart from a folder
// that is no checkpoint at all.
constexpr char RunHeader[] = "vendral-analyse checkpoint 1";
// Tags at the start of state.bin and of each roots file. load() checks them before it trusts the
// rest of the bytes.
constexpr std::uint64_t StateMagic = 0x31'54'41'54'53'44'4e'56; // "VNDSTAT1"
constexpr std::uint64_t RootsMagic = 0x31'53'54'4f'4f'52'44'4e; // "NDROOTS1"

// Three lines, compared whole. For example, run "ab" over 4 blocks gives the header, then "run
// ab", then "blocks 4". A change in the run id or in the block count makes it another run.
std::string runText(const std::string& runId, std::size_t blocks)
{
    return std::string(RunHeader) + "\nrun " + runId + "\nblocks " + std::to_string(blocks) + "\n";
}

std::string rootsName(std::size_t n)
{
    char name[32];
    // The number is zero-padded to six digits so that names sort in save order: n = 7 gives
    // roots-000007.bin.
    std::snprintf(name, sizeof name, "roots-%06zu.bin", n);
    return name;
}

std::vector<char> readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw InputError(path.string(), "cannot be read");
    // Reads the whole file into memory. Failing to open it is an InputError, which load() passes
    // on unchanged.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

Checkpoint::Checkpoint(fs::path folder, std::string runId, std::size_t blocks, bool resume)
    : folder_(std::move(folder)), runId_(std::move(runId)), blocks_(blocks)
{
    std::error_code error;
    // The error_code form does not throw, and an existing folder is no error. The is_directory
    // test still catches a path that already names a file.
    fs::create_directories(folder_, error);
    if (error || !fs::is_directory(folder_))
        throw OutputError(folder_.string() + ": cannot make the checkpoint folder (" +
                          (error ? error.message() : "not a folder") + ")");
    // O_CREAT makes the lock file on first use, and O_CLOEXEC keeps it out of any child process.
    lock_.descriptor = ::open((folder_ / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock_.descriptor < 0)
        throw OutputError(folder_.string() + ": cannot write in the checkpoint folder");
    // LOCK_NB makes a second run fail at once instead of waiting. The lock lasts until lock_
    // closes the descriptor, which happens even when a later step of this constructor throws.
    if (::flock(lock_.descriptor, LOCK_EX | LOCK_NB) != 0)
        throw InputError(folder_.string(), "is in use by another run of vendral-analyse: wait for it to end, "
                                           "or give another folder");
    const fs::path runFile = folder_ / "run";
    // A new folder: it gets its 'run' file, and rootFiles_ stays 0 until the first save.
    if (!fs::exists(runFile)) {
        writeFileAtomically(runFile, runText(runId_, blocks_));
        return;
    }
    const std::vector<char> text = readBytes(runFile);
    const std::string found(text.begin(), text.end());
    // rfind from position 0 only matches at the start, so this is a prefix test.
    if (found.rfind(RunHeader, 0) != 0)
        throw InputError(folder_.string(), "is not a checkpoint folder of vendral-analyse (its file 'run' is "
                                           "something else): give another folder");
    if (found != runText(runId_, blocks_))
        throw InputError(folder_.string(),
                         "holds the checkpoint of another run (another input, other options or another "
                         "version of the map): give another folder, or remove this one to start again");
    // The same run without --resume is refused, so earlier work is never mixed in by accident.
    if (!resume)
        throw InputError(folder_.string(), "holds the checkpoint of this run: add --resume to go on with it, "
                                           "or remove the folder to start again");
}

Checkpoint::LockFile::~LockFile()
{
    if (descriptor >= 0)
        ::close(descriptor);
}

std::vector<bool> Checkpoint::load(search::AngularMeasures& measures, search::ChoiceTotals& choice)
{
    // With no state.bin (no save ever finished) no block is done.
    std::vector<bool> done(blocks_, false);
    const fs::path statePath = folder_ / "state.bin";
    if (!fs::exists(statePath))
        return done;
    // Follows the file being read, so that a damage message names state.bin or the roots file at
    // fault.
    fs::path reading = statePath;
    try {
        const std::vector<char> state = readBytes(statePath);
        BytesReader in(state);
        // The short-circuit reads the block count only when the tag matches.
        if (in.get<std::uint64_t>() != StateMagic || in.get<std::uint64_t>() != blocks_)
            throw std::runtime_error("is not a state of this run");
        // Restored so that the next save() numbers its roots file after the ones already counted.
        rootFiles_ = in.get<std::uint64_t>();
        std::vector<bool> listed(blocks_, false);
        for (std::size_t b = 0; b < blocks_; ++b)
            listed[b] = in.get<std::uint8_t>() != 0;
        unpackChoice(in, choice);
        if (!in.atEnd())
            throw std::runtime_error("has bytes beyond its end");
        // Only the roots files the state counts are read. One left by a save cut short is ignored,
        // and the next save writes over it.
        for (std::size_t n = 1; n <= rootFiles_; ++n) {
            reading = folder_ / rootsName(n);
            const std::vector<char> roots = readBytes(reading);
            BytesReader rootsIn(roots);
            if (rootsIn.get<std::uint64_t>() != RootsMagic)
                throw std::runtime_error("is not a file of root sums");
            for (const std::size_t b : unpackRoots(rootsIn, measures))
                done[b] = true;
            if (!rootsIn.atEnd())
                throw std::runtime_error("has bytes beyond its end");
        }
        // A block listed but found in no roots file, or found but not listed, makes the whole
        // checkpoint damaged.
        if (done != listed)
            throw std::runtime_error("does not match the blocks its roots files hold");
    } catch (const std::runtime_error& e) {
        // An InputError caught here already names its file and is passed on. Any other error is
        // wrapped with the file being read.
        if (dynamic_cast<const InputError*>(&e) != nullptr)
            throw;
        throw InputError(reading.string(), std::string("damaged checkpoint: ") + e.what() +
                                               "; remove the folder to start again");
    }
    return done;
}

void Checkpoint::save(std::span<const std::size_t> newBlocks, const search::AngularMeasures& measures,
                      const search::ChoiceTotals& choice, const std::vector<bool>& done)
{
    // With no new blocks no roots file is written, and only the state is rewritten.
    if (!newBlocks.empty()) {
        Bytes roots;
        roots.put(RootsMagic);
        packRoots(roots, newBlocks, measures);
        // Written before rootFiles_ grows and before the state. If the save stops here, the old
        // state still counts only the earlier files.
        writeFileAtomically(folder_ / rootsName(rootFiles_ + 1), {roots.data.data(), roots.data.size()});
        ++rootFiles_;
    }
    Bytes state;
    state.put(StateMagic);
    state.put<std::uint64_t>(blocks_);
    state.put<std::uint64_t>(rootFiles_);
    for (std::size_t b = 0; b < blocks_; ++b)
        state.put<std::uint8_t>(done[b] ? 1 : 0);
    packChoice(state, choice);
    // Written last: its roots-file count is what makes the new roots file part of the checkpoint.
    writeFileAtomically(folder_ / "state.bin", {state.data.data(), state.data.size()});
}

} // namespace vendral::cli

namespace vendral::cli {

// A named part is the file NAME.part in the folder. It exists only once write() has renamed it
// into place whole.
bool Checkpoint::has(const std::string& part) const
{
    return fs::exists(folder_ / (part + ".part"));
}

std::vector<char> Checkpoint::read(const std::string& part) const
{
    return readBytes(folder_ / (part + ".part"));
}

void Checkpoint::write(const std::string& part, std::span<const char> bytes)
{
    writeFileAtomically(folder_ / (part + ".part"), {bytes.data(), bytes.size()});
}

} // namespace vendral::cli
