#pragma once

#include "core/engine/Measures.h"

#include <vector>

namespace vendral::cli {

// The values the window shows and saves for each element: 1 / total depth at radius n, scaled from
// 0 (lowest) to 1 (highest) by the window's own functions. The window analyses nothing with a single
// element and keeps the value it had, 0 in a fresh project; so does this.
std::vector<float> windowValues(const engine::Measures& measures);

} // namespace vendral::cli
