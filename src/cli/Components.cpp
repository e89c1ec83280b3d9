/*
 * Counts the connected components of lines joined by crossings with a union-find over line
 * indices: the count starts at lineCount and drops by one for each crossing that joins two
 * different roots.
 */
#include "cli/Components.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace vendral::cli {

std::size_t connectedComponents(std::size_t lineCount, std::span<const engine::Crossing> crossings)
{
    // Union-find with path halving.
    std::vector<std::uint32_t> parent(lineCount);
    std::iota(parent.begin(), parent.end(), 0u);
    const auto root = [&](std::uint32_t i) {
        while (parent[i] != i) {
            parent[i] = parent[parent[i]];
            i = parent[i];
        }
        return i;
    };
    std::size_t components = lineCount;
    for (const engine::Crossing& c : crossings) {
        const std::uint32_t a = root(c.first);
        const std::uint32_t b = root(c.second);
        if (a != b) {
            // The larger root goes under the smaller, so a parent index never exceeds its child's;
            // for example, a crossing (5, 2) between two roots sets parent[5] = 2.
            parent[std::max(a, b)] = std::min(a, b);
            --components;
        }
    }
    return components;
}

} // namespace vendral::cli
