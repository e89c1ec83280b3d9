#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace vendral::engine {

// A new index for every point, following the Hilbert curve over their bounding box: points with
// nearby indices lie close together. newIndex[k] is the new index of point k.
std::vector<std::uint32_t> hilbertOrder(std::span<const std::pair<double, double>> points);

} // namespace vendral::engine
