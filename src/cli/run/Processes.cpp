/*
 * Wraps the run's processes. When MPI is built in and a launcher started the program, it joins the
 * MPI job. Otherwise it stays a single process of rank 0, and every collective returns at once.
 * Each collective is a matched call: every process must make it in the same order, or the job
 * waits. Long arrays move in pieces of at most MaxPiece elements, because MPI counts are ints.
 * ExactSum values need a custom datatype and operation, so that their sums stay exact across
 * processes.
 */
#include "cli/run/Processes.h"

#include <cstdlib>

#ifdef VENDRAL_WITH_MPI
// The C interface only: the C++ bindings are deprecated and warn.
#define OMPI_SKIP_MPICXX 1
#define MPICH_SKIP_MPICXX 1
#include <mpi.h>
#endif

namespace vendral::cli {

namespace {

// Whether an MPI launcher started this process: Open MPI's mpirun, a PMI or PMIx launcher such as
// Slurm's srun. Without one the program runs alone and never touches MPI, which keeps a plain run
// free of the library's start-up.
bool startedByLauncher()
{
    // Any one of these environment variables is taken as proof that a launcher started the
    // process.
    for (const char* name : {"OMPI_COMM_WORLD_SIZE", "PMIX_RANK", "PMI_RANK", "PMI_SIZE"})
        if (std::getenv(name) != nullptr)
            return true;
    return false;
}

#ifdef VENDRAL_WITH_MPI
// A custom MPI reduction. *length counts ExactSums of three words each, and each one from `in` is
// added exactly into the one at the same place in `inout`.
void addExactSums(void* in, void* inout, int* length, MPI_Datatype*)
{
    const auto* from = static_cast<const std::uint64_t*>(in);
    auto* to = static_cast<std::uint64_t*>(inout);
    for (int i = 0; i < *length; ++i, from += 3, to += 3) {
        engine::ExactSum sum(to[0], to[1], to[2]);
        sum.add(engine::ExactSum(from[0], from[1], from[2]));
        to[0] = sum.fraction();
        to[1] = sum.low();
        to[2] = sum.high();
    }
}

// MPI counts are ints: long arrays go in pieces.
constexpr std::size_t MaxPiece = std::size_t{1} << 26;

// Sums `values` over the processes into rank 0's, in pieces MPI's int counts can hold.
template <typename T>
void sumPiecesToMain(std::span<T> values, MPI_Datatype type, bool main)
{
    // Every process walks the same pieces, so their reductions pair up. Rank 0 reduces in place,
    // and the others send their values and receive nothing.
    for (std::size_t at = 0; at < values.size(); at += MaxPiece) {
        const int n = static_cast<int>(std::min(MaxPiece, values.size() - at));
        if (main)
            MPI_Reduce(MPI_IN_PLACE, values.data() + at, n, type, MPI_SUM, 0, MPI_COMM_WORLD);
        else
            MPI_Reduce(values.data() + at, nullptr, n, type, MPI_SUM, 0, MPI_COMM_WORLD);
    }
}
#endif

} // namespace

Processes::Processes([[maybe_unused]] int& argc, [[maybe_unused]] char**& argv)
{
#ifdef VENDRAL_WITH_MPI
    // Without a launcher MPI is never initialised, so rank 0 of 1 stays in place.
    if (!startedByLauncher())
        return;
    int provided = 0;
    // FUNNELED allows other threads to exist as long as only the main thread calls MPI.
    MPI_Init_thread(&argc, &argv, MPI_THREAD_FUNNELED, &provided);
    initialised_ = true;
    int rank = 0, size = 1;
    MPI_Comm_rank(MPI_COMM_WORLD, &rank);
    MPI_Comm_size(MPI_COMM_WORLD, &size);
    rank_ = static_cast<unsigned>(rank);
    count_ = static_cast<unsigned>(size);
#else
    (void)startedByLauncher;
#endif
}

Processes::~Processes()
{
#ifdef VENDRAL_WITH_MPI
    if (initialised_)
        MPI_Finalize();
#endif
}

std::string Processes::library()
{
#ifdef VENDRAL_WITH_MPI
    char version[MPI_MAX_LIBRARY_VERSION_STRING];
    int length = 0;
    MPI_Get_library_version(version, &length);
    std::string text(version, static_cast<std::size_t>(length));
    // Keeps only the text before the first comma: "X 1.2, more" becomes "X 1.2".
    if (const std::size_t comma = text.find(','); comma != std::string::npos)
        text.resize(comma);
    return text;
#else
    return "none (built without MPI)";
#endif
}

std::uint64_t Processes::largest(std::uint64_t value) const
{
#ifdef VENDRAL_WITH_MPI
    // Allreduce, so every process, not only rank 0, gets the largest value.
    if (count_ > 1)
        MPI_Allreduce(MPI_IN_PLACE, &value, 1, MPI_UINT64_T, MPI_MAX, MPI_COMM_WORLD);
#endif
    return value;
}

std::uint64_t Processes::sum(std::uint64_t value) const
{
#ifdef VENDRAL_WITH_MPI
    if (count_ > 1)
        MPI_Allreduce(MPI_IN_PLACE, &value, 1, MPI_UINT64_T, MPI_SUM, MPI_COMM_WORLD);
#endif
    return value;
}

void Processes::broadcast([[maybe_unused]] std::vector<char>& bytes) const
{
#ifdef VENDRAL_WITH_MPI
    if (count_ == 1)
        return;
    // The size goes first so that other ranks can resize their buffer before the bytes arrive.
    std::uint64_t size = bytes.size();
    MPI_Bcast(&size, 1, MPI_UINT64_T, 0, MPI_COMM_WORLD);
    bytes.resize(size);
    for (std::size_t at = 0; at < size; at += MaxPiece)
        MPI_Bcast(bytes.data() + at, static_cast<int>(std::min(MaxPiece, size - at)), MPI_CHAR, 0, MPI_COMM_WORLD);
#endif
}

std::vector<std::vector<char>> Processes::gather(const std::vector<char>& bytes) const
{
    std::vector<std::vector<char>> all;
    // One process: its own bytes are the whole gather.
    if (count_ == 1) {
        all.push_back(bytes);
        return all;
    }
#ifdef VENDRAL_WITH_MPI
    // One message per process to rank 0, in rank order: sizes first, then the bytes in pieces.
    if (!isMain()) {
        std::uint64_t size = bytes.size();
        // Tags 1 for the size and 2 for the bytes keep the two kinds of message apart.
        MPI_Send(&size, 1, MPI_UINT64_T, 0, 1, MPI_COMM_WORLD);
        for (std::size_t at = 0; at < size; at += MaxPiece)
            MPI_Send(bytes.data() + at, static_cast<int>(std::min(MaxPiece, size - at)), MPI_CHAR, 0, 2,
                     MPI_COMM_WORLD);
        return all;
    }
    all.push_back(bytes);
    // Receives from each rank in turn, so the result is in rank order whatever order the messages
    // arrive in.
    for (unsigned from = 1; from < count_; ++from) {
        std::uint64_t size = 0;
        MPI_Recv(&size, 1, MPI_UINT64_T, static_cast<int>(from), 1, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
        std::vector<char>& received = all.emplace_back(size);
        for (std::size_t at = 0; at < size; at += MaxPiece)
            MPI_Recv(received.data() + at, static_cast<int>(std::min(MaxPiece, size - at)), MPI_CHAR,
                     static_cast<int>(from), 2, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
    }
#endif
    return all;
}

void Processes::sumToMain([[maybe_unused]] std::span<engine::ExactSum> sums) const
{
#ifdef VENDRAL_WITH_MPI
    if (count_ == 1)
        return;
    // The contiguous three-word type relies on this layout.
    static_assert(sizeof(engine::ExactSum) == 3 * sizeof(std::uint64_t));
    MPI_Datatype type;
    MPI_Type_contiguous(3, MPI_UINT64_T, &type);
    MPI_Type_commit(&type);
    MPI_Op op;
    // The 1 declares the operation commutative, so MPI may add the shares in any order. The exact
    // sum gives the same result either way.
    MPI_Op_create(&addExactSums, 1, &op);
    // The words of an ExactSum in memory are its fraction, low and high parts, as addExactSums reads them.
    std::vector<std::uint64_t> words(3 * std::min(MaxPiece, sums.size()));
    std::vector<std::uint64_t> result(words.size());
    for (std::size_t at = 0; at < sums.size(); at += MaxPiece) {
        const std::size_t n = std::min(MaxPiece, sums.size() - at);
        for (std::size_t i = 0; i < n; ++i) {
            words[3 * i] = sums[at + i].fraction();
            words[3 * i + 1] = sums[at + i].low();
            words[3 * i + 2] = sums[at + i].high();
        }
        // n counts three-word elements, so one piece moves up to 3 × MaxPiece words.
        MPI_Reduce(words.data(), result.data(), static_cast<int>(n), type, op, 0, MPI_COMM_WORLD);
        if (isMain())
            for (std::size_t i = 0; i < n; ++i)
                sums[at + i] = engine::ExactSum(result[3 * i], result[3 * i + 1], result[3 * i + 2]);
    }
    // The type and the operation are made on each call and freed here.
    MPI_Op_free(&op);
    MPI_Type_free(&type);
#endif
}

void Processes::sumToMain([[maybe_unused]] std::span<std::uint64_t> values) const
{
#ifdef VENDRAL_WITH_MPI
    if (count_ > 1)
        sumPiecesToMain(values, MPI_UINT64_T, isMain());
#endif
}

void Processes::sumToMain([[maybe_unused]] std::span<double> values) const
{
#ifdef VENDRAL_WITH_MPI
    if (count_ > 1)
        sumPiecesToMain(values, MPI_DOUBLE, isMain());
#endif
}

void Processes::abort(int status) const
{
#ifdef VENDRAL_WITH_MPI
    if (count_ > 1)
        MPI_Abort(MPI_COMM_WORLD, status);
#endif
    // Reached when there is a single process, or if MPI_Abort returns.
    std::exit(status);
}

} // namespace vendral::cli
