/*
 * On runs of more than one process, adds every process's share of the axial measures into rank
 * 0's. Counts are widened to 64 bits for the sum and narrowed back after it. The
 * one-start-per-share overlap in reach is taken out before summing. Optional and three-part values
 * are packed into flat arrays, so each kind of value needs one reduction. Rank 0 then rebuilds
 * control from the summed connectivity.
 */
#include "cli/run/MeasureShares.h"

#include "core/engine/Control.h"
#include "core/engine/Graphs.h"

namespace vendral::cli {

namespace {

// Counts of elements reached: every share counts the element itself once, the whole map once.
void sumReach(std::vector<std::uint32_t>& reach, const Processes& processes)
{
    // Each share counts the element itself, so one is taken off before the sum and added back once
    // after it. With three processes, reach 5, 1 and 1 become 4, 0 and 0, which sum to 4, giving
    // 5.
    std::vector<std::uint64_t> others(reach.begin(), reach.end());
    for (std::uint64_t& n : others)
        n -= 1;
    processes.sumToMain(others);
    for (std::size_t e = 0; e < reach.size(); ++e)
        reach[e] = static_cast<std::uint32_t>(others[e] + 1);
}

void sumCounts(std::vector<std::uint32_t>& counts, const Processes& processes)
{
    // Summed in 64 bits, then narrowed back to 32.
    std::vector<std::uint64_t> wide(counts.begin(), counts.end());
    processes.sumToMain(wide);
    for (std::size_t e = 0; e < counts.size(); ++e)
        counts[e] = static_cast<std::uint32_t>(wide[e]);
}

} // namespace

void sumMeasureShares(engine::Measures& m, MeasureGraph graph, std::size_t lineCount,
                      std::span<const engine::Crossing> crossings, const Processes& processes)
{
    // A single process already holds the measures of the whole map.
    if (processes.count() == 1)
        return;
    const std::size_t n = m.reachN.size();
    sumCounts(m.connectivity, processes);
    sumReach(m.reachN, processes);
    // A start adds depth 0, so total depths need no correction.
    processes.sumToMain(m.totalDepthN);
    for (std::vector<std::uint32_t>& reach : m.reachR)
        sumReach(reach, processes);
    for (std::vector<std::uint64_t>& depth : m.totalDepthR)
        processes.sumToMain(depth);
    // The spread and controllability of an element come from its own process alone; the others add 0.
    std::vector<double> spread(3 * n), controllability(n);
    // Summed as 0 or 1, so rank 0 sees whether the owning process set a value at all.
    std::vector<std::uint64_t> hasControllability(n);
    for (std::size_t e = 0; e < n; ++e) {
        spread[3 * e] = m.spreadN[e].countLogCount;
        spread[3 * e + 1] = m.spreadN[e].countLogFactorial;
        spread[3 * e + 2] = m.spreadN[e].countOverDepth;
        controllability[e] = m.controllability[e].value_or(0.0);
        hasControllability[e] = m.controllability[e].has_value() ? 1 : 0;
    }
    processes.sumToMain(spread);
    processes.sumToMain(controllability);
    processes.sumToMain(hasControllability);
    // Only rank 0 holds the sums, so only it unpacks them.
    if (!processes.isMain())
        return;
    for (std::size_t e = 0; e < n; ++e) {
        m.spreadN[e] = {spread[3 * e], spread[3 * e + 1], spread[3 * e + 2]};
        m.controllability[e] = hasControllability[e] != 0 ? std::optional<double>(controllability[e]) : std::nullopt;
    }
    // Control is recomputed from the summed connectivity, which holds every element's whole count.
    m.control = graph == MeasureGraph::Primal
                    ? engine::primalControl(engine::lineNeighbours(lineCount, crossings), m.connectivity)
                    : engine::dualControl(crossings, engine::crossingsOnLines(lineCount, crossings), m.connectivity);
}

} // namespace vendral::cli
