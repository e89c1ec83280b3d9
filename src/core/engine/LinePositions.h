#pragma once

#include "core/engine/Crossings.h"

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace vendral::engine {

// Where each line lies for ordering the searches: the mean of its crossings, NaN for a line without
// any (hilbertOrder puts those first).
std::vector<std::pair<double, double>> linePositions(std::size_t lineCount,
                                                     std::span<const Crossing> crossings);

} // namespace vendral::engine
