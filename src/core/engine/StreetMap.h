#pragma once

#include "core/engine/Crossings.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vendral::engine {

// A street-like axial map of lineCount lines: a
// gently warped and jittered grid of blocks whose streets are drawn as short lines of one to a few
// blocks, joined end to end, with long through-routes every so often and a few diagonal avenues. Lines
// that meet at a street corner cross there, so the map is connected apart from a few lines. The same
// seed gives the same map. Mean depth grows slowly with size, about 20 at 100,000 lines.
std::vector<Line> generateStreetMap(std::size_t lineCount, std::uint64_t seed);

} // namespace vendral::engine
