/*
 * Turns pairs of directions into whole turn units, and derives two summaries of a built graph from
 * its compressed rows: per-segment connectivity and the connected components. Both summaries read
 * segment s through its two states 2s and 2s + 1 and turn each target state back into its segment
 * by halving it.
 */
#include "core/network/SegmentGraph.h"

#include "core/text/Conversions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vendral::network {

std::uint32_t turnUnits(double dx1, double dy1, double dx2, double dy2)
{
    // atan2 of the cross and dot products keeps its precision near 0 and near a reversal, where acos of
    // a normalised dot product loses it; identical directions give a cross product of exactly 0.
    const double cross = dx1 * dy2 - dy1 * dx2;
    const double dot = dx1 * dx2 + dy1 * dy2;
    // The absolute cross product makes left and right turns equal and keeps the angle in 0..pi;
    // for example (1, 0) then (0, 1) gives atan2(1, 0) = pi / 2, which is 2^20 units, and (1, 0)
    // then (-1, 0) gives atan2(0, -1) = pi, which is 2^21.
    const double angle = std::atan2(std::abs(cross), dot);
    return static_cast<std::uint32_t>(
        roundHalfEven(angle / (std::numbers::pi / 2) * double{TurnUnitsPerRightAngle}));
}

SegmentConnectivity segmentConnectivity(const SegmentGraph& graph)
{
    const std::size_t n = graph.segmentCount();
    SegmentConnectivity result;
    result.connectivity.assign(n, 0);
    result.angularConnectivity.assign(n, 0);
    std::vector<std::uint32_t> neighbours;
    for (std::uint32_t s = 0; s < n; ++s) {
        // Every join of s leaves it through one of its two states exactly once.
        neighbours.clear();
        std::uint64_t turnSum = 0;
        for (const std::uint32_t state : {2 * s, 2 * s + 1}) {
            for (const std::uint32_t target : graph.targetsOf(state))
                neighbours.push_back(target / 2);
            for (const std::uint32_t turn : graph.turnsOf(state))
                turnSum += turn;
        }
        // Sorting and then removing duplicates counts each neighbour once, even when it is reached
        // through both states or by several joins.
        std::sort(neighbours.begin(), neighbours.end());
        result.connectivity[s] = static_cast<std::uint32_t>(
            std::unique(neighbours.begin(), neighbours.end()) - neighbours.begin());
        // The sum is 64-bit because each turn can be as large as 2^21, so a segment with many
        // joins could overflow 32 bits.
        result.angularConnectivity[s] = turnSum;
    }
    return result;
}

SegmentComponents segmentComponents(const SegmentGraph& graph)
{
    const std::size_t n = graph.segmentCount();
    SegmentComponents result;
    std::vector<bool> seen(n, false);
    std::vector<std::uint32_t> pending;
    // This is a flood fill with an explicit stack. Each segment is marked when it is pushed, so it
    // is counted in exactly one component, and a segment with no joins makes a component of size
    // 1.
    for (std::uint32_t root = 0; root < n; ++root) {
        if (seen[root])
            continue;
        seen[root] = true;
        pending.assign(1, root);
        std::size_t size = 0;
        while (!pending.empty()) {
            const std::uint32_t s = pending.back();
            pending.pop_back();
            ++size;
            for (const std::uint32_t state : {2 * s, 2 * s + 1}) {
                for (const std::uint32_t target : graph.targetsOf(state)) {
                    if (!seen[target / 2]) {
                        seen[target / 2] = true;
                        pending.push_back(target / 2);
                    }
                }
            }
        }
        ++result.count;
        result.largest = std::max(result.largest, size);
    }
    return result;
}

} // namespace vendral::network
