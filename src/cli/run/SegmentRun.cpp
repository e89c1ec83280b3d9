/*
 * Runs the angular search over every block of roots, shared among the processes of a job, with an
 * optional checkpoint and a stop on request. Rank 0 loads the checkpoint and broadcasts which
 * blocks are done. Each process then takes every ranks-th missing block and searches them in
 * rounds. After each round all processes agree on a stop signal, on the blocks finished, and on
 * whether to gather. A gathering brings each process's finished roots and choice sums to rank 0,
 * which saves them, and a stop then throws Interrupted once the finished work is kept.
 */
#include "cli/run/SegmentRun.h"

#include "cli/run/Checkpoint.h"
#include "cli/run/Processes.h"
#include "cli/run/RootSums.h"
#include "cli/run/RunIdentity.h"
#include "cli/run/StopRequest.h"
#include "core/engine/Parallel.h"
#include "core/search/RootBlocks.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>

namespace vendral::cli {

namespace {

using Clock = std::chrono::steady_clock;

// Elapsed seconds on the steady clock, which wall-clock changes cannot move; used for the save
// interval and for timing the gatherings.
double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Rank 0 opens the checkpoint and reads what it holds; every process then learns which blocks are
// done. A failure on rank 0 (another run's folder, a damaged file) ends the other processes quietly.
std::vector<bool> loadCheckpoint(std::optional<Checkpoint>& checkpoint, const network::SegmentGraph& graph,
                                 const RunControl& control, const Processes* processes, std::size_t blocks,
                                 search::AngularMeasures& measures, search::ChoiceTotals& choice)
{
    // With no job the lone process acts as rank 0.
    const bool main = processes == nullptr || processes->isMain();
    std::vector<bool> done(blocks, false);
    if (!control.checkpoint)
        return done;
    // The failure is a number so that largest() can combine it over all processes. Every process
    // makes that call before any of them throws, so none is left waiting in a collective call.
    std::uint64_t failed = 0;
    std::exception_ptr failure;
    if (main) {
        try {
            checkpoint.emplace(*control.checkpoint, runIdentity(control.input, control.options, graph), blocks,
                               control.resume);
            done = checkpoint->load(measures, choice);
        } catch (...) {
            failed = 1;
            failure = std::current_exception();
        }
    }
    if (processes != nullptr && processes->largest(failed) != 0) {
        // Rank 0 rethrows its own error; the others throw PeerFailed, since rank 0 reports the
        // reason.
        if (failure)
            std::rethrow_exception(failure);
        throw PeerFailed{};
    }
    // Reached only by a process alone, which has no largest() call to pass through.
    if (failure)
        std::rethrow_exception(failure);
    if (processes != nullptr && processes->count() > 1) {
        // A vector<bool> has no contiguous bytes, so the flags travel as chars and are copied back
        // after the broadcast.
        std::vector<char> bytes(done.begin(), done.end());
        processes->broadcast(bytes);
        done.assign(bytes.begin(), bytes.end());
    }
    return done;
}

} // namespace

search::AngularMeasures runAngular(const network::SegmentGraph& graph, const search::AngularOptions& options,
                                   const RunControl& control, RunReport& report)
{
    const Processes* processes = control.processes;
    const unsigned ranks = processes != nullptr ? processes->count() : 1;
    const unsigned rank = processes != nullptr ? processes->rank() : 0;
    const bool main = rank == 0;
    search::AngularBlocks blocks(graph, options);
    search::AngularMeasures& measures = blocks.measures();
    const std::size_t total = blocks.blockCount(), segments = graph.segmentCount();
    // Choice totals are sized by radius count and segment count only when choice is asked for;
    // otherwise they stay empty.
    const auto emptyTotals = [&] {
        return options.choice ? search::ChoiceTotals(measures.radii.size(), segments) : search::ChoiceTotals{};
    };
    // Rank 0 sums the whole run's choice in `choice`; with several processes each sums its share since
    // the last gathering in `pending`, which the gathering adds up on rank 0.
    search::ChoiceTotals choice = emptyTotals();
    // `pending` is used only with several processes; a process alone adds straight into `choice`.
    search::ChoiceTotals pending = ranks > 1 ? emptyTotals() : search::ChoiceTotals{};

    std::optional<Checkpoint> checkpoint;
    // On rank 0, `measures` and `choice` may already hold the checkpoint's finished blocks at this
    // point.
    std::vector<bool> done = loadCheckpoint(checkpoint, graph, control, processes, total, measures, choice);
    std::vector<std::size_t> missing;
    for (std::size_t b = 0; b < total; ++b)
        if (!done[b])
            missing.push_back(b);
    report.processes = ranks;
    report.blocks = total;
    report.resumedBlocks = total - missing.size();

    // The missing blocks, in Hilbert order, dealt round: near and far roots alike to every process.
    std::vector<std::size_t> mine;
    // Example: with 10 missing blocks and 3 ranks, rank 0 takes missing[0, 3, 6, 9], rank 1 takes
    // [1, 4, 7] and rank 2 takes [2, 5, 8].
    for (std::size_t i = rank; i < missing.size(); i += ranks)
        mine.push_back(missing[i]);
    // Searched in rounds, each ending with a word between the processes (stop, progress, save). One
    // round when there is nothing to say between them; otherwise about fifty, each long enough that
    // the threads' wait for the round's last block costs little.
    const std::size_t mostMine = (missing.size() + ranks - 1) / ranks;
    // mostMine is the largest share any process has, for example ceil(10 / 3) = 4. Threads are
    // sized for it, and it is at least 1 so the thread count is never asked for zero work.
    const unsigned threads = engine::threadCount(options.threads, std::max<std::size_t>(mostMine, 1));
    const bool oneRound = ranks == 1 && !control.checkpoint;
    // Example: with 8 threads and mostMine 10000, the round size is max(128, 200) = 200, giving 50
    // rounds. With mostMine 500 it is max(128, 11) = 128, giving 4 rounds.
    const std::size_t perRound =
        oneRound ? std::max<std::size_t>(mostMine, 1)
                 : std::max<std::size_t>(16 * std::size_t{threads}, (mostMine + 49) / 50);
    // When nothing is missing, rounds is 0: no search, gathering or save takes place, and rank 0
    // returns what the checkpoint loaded.
    const std::size_t rounds = (mostMine + perRound - 1) / perRound;

    // Each call counts one root with rootStarted() before asking, so the test hook's count
    // advances with the searches.
    const auto stop = [&control] {
        if (control.stop == nullptr)
            return false;
        control.stop->rootStarted();
        return control.stop->requested();
    };
    std::size_t doneAll = 0; // blocks finished this run, over every process
    double reported = 0;
    // Example: with 1000 missing blocks, 200 done over all processes, a round of 300 and fraction
    // 0.5, the share is (200 + 150) / 1000 = 0.35. The max keeps the reported value from going
    // back, and the min caps it at 1.
    const auto progressOfRound = [&](std::size_t roundBlocks) {
        return [&, roundBlocks](double fraction) {
            if (!options.progress || missing.empty())
                return;
            const double share = (static_cast<double>(doneAll) + fraction * static_cast<double>(roundBlocks)) /
                                 static_cast<double>(missing.size());
            reported = std::max(reported, std::min(share, 1.0));
            options.progress(reported);
        };
    };

    std::vector<std::size_t> unsent; // finished on this process since the last gathering
    Clock::time_point lastSave = Clock::now();
    for (std::size_t round = 0; round < rounds; ++round) {
        // `first` is clamped so that a process holding fewer blocks than the others gets an empty
        // span in its last rounds. It still takes part in each round's collective calls.
        const std::size_t first = std::min(mine.size(), round * perRound);
        const std::span<const std::size_t> these(mine.data() + first, std::min(mine.size(), first + perRound) - first);
        const std::vector<std::size_t> finished =
            blocks.run(these, ranks > 1 ? pending : choice, progressOfRound(these.size() * ranks), stop);
        unsent.insert(unsent.end(), finished.begin(), finished.end());

        const Clock::time_point gatherStart = Clock::now();
        // Every process offers its own signal and takes the largest, so all of them agree on
        // whether to stop.
        const int localSignal = control.stop != nullptr ? control.stop->signal() : 0;
        const auto stopSignal = static_cast<int>(
            processes != nullptr ? processes->largest(static_cast<std::uint64_t>(localSignal)) : localSignal);
        doneAll += processes != nullptr ? processes->sum(finished.size()) : finished.size();
        const bool last = round + 1 == rounds;
        // Only the clock of each process decides saveDue; the largest() below makes the decision
        // common, so all processes enter the gathering's collective calls together.
        const bool saveDue = checkpoint && secondsSince(lastSave) >= control.checkpointSeconds;
        const bool gather = last || stopSignal != 0 ||
                            (processes != nullptr ? processes->largest(saveDue ? 1 : 0) != 0 : saveDue);
        if (gather) {
            std::vector<std::size_t> arrived = unsent;
            if (ranks > 1) {
                Bytes bytes;
                // Each process packs the measures of its unsent blocks. The entries from index 1
                // onward are the other ranks' packs, and unpacking them writes their measures into
                // this process's `measures`.
                packRoots(bytes, unsent, measures);
                const std::vector<std::vector<char>> all = processes->gather(bytes.data);
                for (std::size_t from = 1; from < all.size(); ++from) {
                    BytesReader in(all[from]);
                    const std::vector<std::size_t> theirs = unpackRoots(in, measures);
                    arrived.insert(arrived.end(), theirs.begin(), theirs.end());
                }
                // The choice sums of each radius, plain and weighted, are summed onto rank 0. Only
                // rank 0 adds them to the run's total, and every rank clears its share for the
                // next interval.
                for (std::size_t r = 0; r < pending.choice.size(); ++r) {
                    processes->sumToMain(pending.choice[r]);
                    processes->sumToMain(pending.weighted[r]);
                }
                if (main)
                    choice.add(pending);
                pending.clear();
            }
            // The blocks are sorted so that the checkpoint receives them in block order, whatever
            // order the processes reported them in.
            std::sort(arrived.begin(), arrived.end());
            for (const std::size_t b : arrived)
                done[b] = true;
            if (checkpoint) {
                // The save gets the newly arrived blocks together with the complete done flags and
                // the choice totals.
                checkpoint->save(arrived, measures, choice, done);
                lastSave = Clock::now();
            }
            unsent.clear();
        }
        // The time is counted in every round, including rounds without a gathering, where it
        // covers only the agreement calls.
        report.gatherSeconds += secondsSince(gatherStart);
        if (stopSignal != 0) {
            // `kept` counts every done block, including those resumed from the checkpoint. The
            // stop comes after the gathering, so the blocks finished this round are already saved.
            const std::size_t kept = static_cast<std::size_t>(std::count(done.begin(), done.end(), true));
            std::string message = "stopped by " + signalName(stopSignal) + ": ";
            if (checkpoint)
                message += std::to_string(kept) + " of " + std::to_string(total) + " blocks of roots are done and kept in " +
                           checkpoint->folder().string() + "; run the same command with --resume to go on";
            else if (!main || !control.checkpoint)
                message += "nothing was written (with --checkpoint DIR a stopped run keeps its finished work)";
            // Every process throws with the agreed signal, so the whole job ends the same way.
            throw Interrupted(message, stopSignal);
        }
    }
    // Only rank 0 holds the whole run's choice; the other ranks leave their measures without it.
    if (main && options.choice)
        search::setChoice(measures.radii, choice);
    return std::move(measures);
}

} // namespace vendral::cli
