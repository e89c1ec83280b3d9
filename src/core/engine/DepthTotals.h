#pragma once

// What every depth search gathers per source, and the measures made from it.

#include "core/engine/Measures.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vendral::engine {

class DepthTotals {
public:
    // Radii checked and kept in order, followed by radii 1 and 2 (for connectivity and controllability).
    // Every source starts having reached itself at depth 0.
    DepthTotals(std::size_t elements, const std::vector<int>& radii);

    // `count` elements are first reached from `source` at depth `level` (at least 1), each depth of a
    // source once.
    void add(std::size_t source, std::uint32_t level, std::uint64_t count)
    {
        reachN_[source] += static_cast<std::uint32_t>(count);
        depthN_[source] += level * count;
        spreadN_[source].add(level, count);
        for (std::size_t r = 0; r < radii_.size(); ++r) {
            if (level <= radii_[r]) {
                reach_[r][source] += static_cast<std::uint32_t>(count);
                depth_[r][source] += level * count;
            }
        }
    }

    // Everything but control, which needs each element's neighbours.
    Measures measures() &&;

private:
    std::size_t asked_ = 0; // radii asked for; then radius 1, then radius 2
    std::vector<std::uint32_t> radii_;
    std::vector<std::uint32_t> reachN_;
    std::vector<std::uint64_t> depthN_;
    std::vector<DepthSpread> spreadN_;
    std::vector<std::vector<std::uint32_t>> reach_;
    std::vector<std::vector<std::uint64_t>> depth_;
};

} // namespace vendral::engine
