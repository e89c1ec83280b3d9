#pragma once

// What the segment-map tests read off a graph: its joins in build numbering, and the invariants every
// segment graph must keep.

#include "core/network/SegmentGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <tuple>
#include <vector>

namespace vendral::network::testing {

inline constexpr std::uint32_t R = TurnUnitsPerRightAngle;

// An undirected join between segments a < b (build numbers) with its turn.
struct Join {
    std::uint32_t a, b, turn;
    auto operator<=>(const Join&) const = default;
};

// A directed edge in build numbers: leaving segment `from` through end `exitEnd`, entering `to` at
// `entryEnd` (end 0 is (x1, y1)).
struct Move {
    std::uint32_t from, exitEnd, to, entryEnd, turn;
    auto operator<=>(const Move&) const = default;
};

inline std::vector<Move> movesOf(const SegmentGraph& g)
{
    std::vector<Move> moves;
    for (std::uint32_t state = 0; state < g.stateCount(); ++state) {
        const auto targets = g.targetsOf(state);
        const auto turns = g.turnsOf(state);
        for (std::size_t e = 0; e < targets.size(); ++e)
            moves.push_back({g.buildOrder[state / 2], state % 2 == 0 ? 1u : 0u, g.buildOrder[targets[e] / 2],
                             targets[e] % 2 == 0 ? 0u : 1u, turns[e]});
    }
    std::sort(moves.begin(), moves.end());
    return moves;
}

inline std::vector<Join> joinsOf(const SegmentGraph& g)
{
    std::vector<Join> joins;
    for (const Move& m : movesOf(g))
        if (m.from < m.to)
            joins.push_back({m.from, m.to, m.turn});
    std::sort(joins.begin(), joins.end());
    return joins;
}

// Segments in build order, so that fixtures can name them the way they were made.
inline std::vector<Segment> segmentsInBuildOrder(const SegmentGraph& g)
{
    std::vector<Segment> built(g.segmentCount());
    for (std::size_t s = 0; s < g.segmentCount(); ++s)
        built[g.buildOrder[s]] = g.segments[s];
    return built;
}

// buildOrder is a permutation, rows are well formed, lengths match the geometry, no segment leads into
// itself, and every edge has its mirror: from the target's reverse state back into the source's reverse
// state, with the same turn.
inline void expectWellFormed(const SegmentGraph& g)
{
    const std::size_t n = g.segmentCount();
    std::vector<std::uint32_t> order = g.buildOrder;
    std::sort(order.begin(), order.end());
    std::vector<std::uint32_t> identity(n);
    std::iota(identity.begin(), identity.end(), 0u);
    EXPECT_EQ(order, identity);
    ASSERT_EQ(g.offsets.size(), 2 * n + 1);
    ASSERT_EQ(g.length.size(), n);
    EXPECT_EQ(g.offsets.front(), 0u);
    EXPECT_EQ(g.offsets.back(), g.targets.size());
    ASSERT_EQ(g.turns.size(), g.targets.size());
    for (std::size_t s = 0; s < n; ++s) {
        const Segment& seg = g.segments[s];
        EXPECT_DOUBLE_EQ(g.length[s], std::hypot(seg.x2 - seg.x1, seg.y2 - seg.y1));
        EXPECT_GT(g.length[s], 0);
    }
    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> edges, mirrors;
    for (std::uint32_t state = 0; state < g.stateCount(); ++state) {
        ASSERT_LE(g.offsets[state], g.offsets[state + 1]);
        const auto targets = g.targetsOf(state);
        const auto turns = g.turnsOf(state);
        for (std::size_t e = 0; e < targets.size(); ++e) {
            ASSERT_LT(targets[e], g.stateCount());
            EXPECT_NE(targets[e] / 2, state / 2);
            EXPECT_LE(turns[e], 2 * R);
            edges.emplace_back(state, targets[e], turns[e]);
            mirrors.emplace_back(targets[e] ^ 1u, state ^ 1u, turns[e]);
        }
    }
    std::sort(edges.begin(), edges.end());
    std::sort(mirrors.begin(), mirrors.end());
    EXPECT_EQ(edges, mirrors);
}

} // namespace vendral::network::testing
