#pragma once

#include "core/engine/Crossings.h"

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace vendral::engine::testing {

// Crossings named by their line pairs; the position plays no part in the measures.
inline std::vector<Crossing> pairs(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> list)
{
    std::vector<Crossing> crossings;
    for (const auto& [a, b] : list)
        crossings.push_back({a, b, 0, 0, false});
    return crossings;
}

} // namespace vendral::engine::testing
