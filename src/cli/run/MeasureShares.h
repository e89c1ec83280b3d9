#pragma once

// The axial measures of an MPI job: each process searches its share of the sources, and rank 0 sums
// the shares. A source outside a process's share keeps its start there (itself reached at depth 0,
// nothing else), so the sums over the shares, less those starts, are the measures of the whole map.

#include "cli/run/Processes.h"
#include "core/engine/Crossings.h"
#include "core/engine/Measures.h"

#include <span>

namespace vendral::cli {

enum class MeasureGraph { Primal, Dual };

// On rank 0: the measures summed over every process's share, control recomputed from the whole
// connectivity. Elsewhere the measures are left undefined. Every process must call it.
void sumMeasureShares(engine::Measures& measures, MeasureGraph graph, std::size_t lineCount,
                      std::span<const engine::Crossing> crossings, const Processes& processes);

} // namespace vendral::cli
