#pragma once

#include "core/engine/Graphs.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vendral::engine {

// Control of every line: the sum over its neighbours of 1 / their connectivity.
std::vector<double> primalControl(const CompressedRows& neighbours,
                                  std::span<const std::uint32_t> connectivity);

// Control of every crossing. Its neighbours are the other crossings on its two lines, and no crossing
// lies on both (a pair of lines crosses once), so per line the sum is taken once.
std::vector<double> dualControl(std::span<const Crossing> crossings, const CompressedRows& crossingsOnLines,
                                std::span<const std::uint32_t> connectivity);

} // namespace vendral::engine
