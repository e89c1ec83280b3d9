#pragma once

#include "core/engine/Crossings.h"

#include <cstddef>
#include <span>

namespace vendral::cli {

// The number of connected components of the lines, two lines being connected when they cross; an
// isolated line is a component of its own.
std::size_t connectedComponents(std::size_t lineCount, std::span<const engine::Crossing> crossings);

} // namespace vendral::cli
