#pragma once

#include "core/engine/Crossings.h"
#include "core/engine/Formulas.h"
#include "core/engine/RootShare.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace vendral::engine {

struct MeasureOptions {
    // Radii (in steps, each at least 1) computed besides radius n, in this order.
    std::vector<int> radii{3};
    unsigned threads = 0; // 0 = every core
    // Called now and then with the share of the work done, 0 to 1, from the worker threads but never
    // two calls at once. May be left empty.
    std::function<void(double fractionDone)> progress;
    // Only this process's share of the sources (batches of SourceSet::Bits in Hilbert order); the other
    // sources keep their start: reaching only themselves, connectivity 0, no controllability. Control is
    // computed from the connectivity of this share alone, so a shared run recomputes it once the shares
    // are summed.
    RootShare share{};
};

// The measures of every element (a line in the primal, a junction in the dual), by element index.
// Depths are step counts; an element reaches itself at depth 0. Elements that cannot be reached do
// not count at radius n either: each element is measured within its own connected component.
struct Measures {
    std::vector<std::uint32_t> connectivity;        // distinct neighbours
    std::vector<std::uint32_t> reachN;              // k at radius n: elements reachable, the element included
    std::vector<std::uint64_t> totalDepthN;         // sum of the depths of those elements
    std::vector<DepthSpread> spreadN;               // their depth distribution, for the entropies
    std::vector<int> radii;                         // MeasureOptions::radii
    std::vector<std::vector<std::uint32_t>> reachR; // [radius index][element]: k within the radius
    std::vector<std::vector<std::uint64_t>> totalDepthR; // [radius index][element]
    std::vector<double> control;                         // sum over the neighbours of 1 / their connectivity
    // connectivity / (elements within two steps, the element left out); undefined for an element with
    // no neighbour.
    std::vector<std::optional<double>> controllability;
    // Choice of the lines (axialChoice), when asked for: a second, slower search.
    std::optional<std::vector<double>> choice;
};

// Lines are adjacent when they share a crossing. Crossings name lines below lineCount; a pair named
// twice counts once. Throws std::invalid_argument for a radius below 1 or a line index out of range.
Measures primalMeasures(std::size_t lineCount, std::span<const Crossing> crossings,
                        const MeasureOptions& options = {});

// Elements are the crossings, in the given order (junction numbers = index + 1); two crossings are
// adjacent when they lie on a common line. The search runs over the lines and counts each crossing
// where the nearer of its two lines is reached, so a line with k crossings costs k per step, not k^2.
// A pair of lines named by two crossings gives two crossings, adjacent to each other.
Measures dualMeasures(std::size_t lineCount, std::span<const Crossing> crossings,
                      const MeasureOptions& options = {});

// The same measures by one ordinary breadth-first search per element: the reference for the above.
Measures primalMeasuresPlain(std::size_t lineCount, std::span<const Crossing> crossings,
                             const MeasureOptions& options = {});
Measures dualMeasuresPlain(std::size_t lineCount, std::span<const Crossing> crossings,
                           const MeasureOptions& options = {});

} // namespace vendral::engine
