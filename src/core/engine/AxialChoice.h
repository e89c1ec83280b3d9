#pragma once

#include "core/engine/Crossings.h"
#include "core/engine/ExactSum.h"
#include "core/engine/RootShare.h"

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

namespace vendral::engine {

struct ChoiceOptions {
    unsigned threads = 0; // 0 = every core
    // As MeasureOptions::progress: the share of the work done, one call at a time. May be left empty.
    std::function<void(double fractionDone)> progress;
    // Only this process's share of the roots (blocks of RootsPerChoiceBlock lines in Hilbert order).
    RootShare share{};
};

// Roots of the axial choice are dealt to processes in blocks of this many.
constexpr std::size_t RootsPerChoiceBlock = 16;

// Choice of every line: over every ordered pair (a, b) of distinct lines a route connects, the share
// sigma_ab(line) / sigma_ab of the least-step routes from a to b that pass through the line (a and b
// themselves get nothing). Each unordered pair counts twice, once each way. Lines are adjacent as in
// primalMeasures. One breadth-first search per line with route counts, then the dependencies summed
// back along it (Brandes); the sums are kept in fixed point, so the result is the same for every
// thread count. Throws std::invalid_argument for a line index out of range.
std::vector<double> axialChoice(std::size_t lineCount, std::span<const Crossing> crossings,
                                const ChoiceOptions& options = {});

// The same sums before they are rounded to doubles, over the roots of options.share only: the sums of
// every process's share add up exactly to the whole.
std::vector<ExactSum> axialChoiceSums(std::size_t lineCount, std::span<const Crossing> crossings,
                                      const ChoiceOptions& options = {});

} // namespace vendral::engine
