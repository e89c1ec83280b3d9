#pragma once

// Segment graphs made by hand for the search tests: segments, and joins naming which end of one meets
// which end of the other. Turns come from the segments' directions, so a join need not lie where the
// two ends are drawn.

#include "core/network/SegmentGraph.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace vendral::search::testing {

inline constexpr std::uint64_t RightAngle = network::TurnUnitsPerRightAngle;

// A route leaving segment a through its end endA (0 = (x1, y1), 1 = (x2, y2)) can enter segment b at
// its end endB, and the other way round.
struct Join {
    std::uint32_t a, endA, b, endB;
};

inline std::uint32_t turnBetween(double dx1, double dy1, double dx2, double dy2)
{
    const double angle = std::atan2(std::abs(dx1 * dy2 - dy1 * dx2), dx1 * dx2 + dy1 * dy2);
    return static_cast<std::uint32_t>(std::nearbyint(angle / (std::numbers::pi / 2) * RightAngle));
}

inline network::SegmentGraph makeGraph(const std::vector<network::Segment>& segments,
                                       const std::vector<Join>& joins)
{
    network::SegmentGraph g;
    g.segments = segments;
    for (std::uint32_t s = 0; s < segments.size(); ++s) {
        const auto& seg = segments[s];
        g.length.push_back(std::hypot(seg.x2 - seg.x1, seg.y2 - seg.y1));
        g.buildOrder.push_back(s);
    }
    const auto direction = [&](std::uint32_t state) {
        const auto& seg = segments[state / 2];
        const double sign = state % 2 == 0 ? 1 : -1;
        return std::pair{sign * (seg.x2 - seg.x1), sign * (seg.y2 - seg.y1)};
    };
    struct Edge {
        std::uint32_t from, to, turn;
    };
    std::vector<Edge> edges;
    const auto add = [&](std::uint32_t from, std::uint32_t to) {
        const auto [dx1, dy1] = direction(from);
        const auto [dx2, dy2] = direction(to);
        edges.push_back({from, to, turnBetween(dx1, dy1, dx2, dy2)});
    };
    for (const Join& j : joins) {
        const std::uint32_t leaveA = j.endA == 1 ? 2 * j.a : 2 * j.a + 1;
        const std::uint32_t enterB = j.endB == 0 ? 2 * j.b : 2 * j.b + 1;
        add(leaveA, enterB);
        add(enterB ^ 1, leaveA ^ 1);
    }
    std::stable_sort(edges.begin(), edges.end(),
                     [](const Edge& x, const Edge& y) { return x.from < y.from; });
    g.offsets.assign(2 * segments.size() + 1, 0);
    for (const Edge& e : edges) {
        ++g.offsets[e.from + 1];
        g.targets.push_back(e.to);
        g.turns.push_back(e.turn);
    }
    for (std::size_t i = 1; i < g.offsets.size(); ++i)
        g.offsets[i] += g.offsets[i - 1];
    return g;
}

// A k x k lattice of points (jittered unless `exact`, where unit lengths and right angles make many
// routes tie exactly), with each lattice side and some diagonals kept at random, in random directions,
// and every two segments meeting at a point joined there.
inline network::SegmentGraph randomLatticeMap(std::mt19937& random, int k, double keep, bool exact)
{
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<std::pair<double, double>> points;
    for (int y = 0; y < k; ++y)
        for (int x = 0; x < k; ++x)
            points.emplace_back(x + (exact ? 0 : 0.3 * (unit(random) - 0.5)),
                                y + (exact ? 0 : 0.3 * (unit(random) - 0.5)));
    std::vector<std::pair<int, int>> sides;
    for (int y = 0; y < k; ++y)
        for (int x = 0; x < k; ++x) {
            const int p = y * k + x;
            if (x + 1 < k && unit(random) < keep)
                sides.emplace_back(p, p + 1);
            if (y + 1 < k && unit(random) < keep)
                sides.emplace_back(p, p + k);
            if (x + 1 < k && y + 1 < k && unit(random) < keep / 5)
                sides.emplace_back(p, p + k + 1);
        }
    std::vector<network::Segment> segments;
    std::vector<std::pair<int, int>> ends; // lattice point of end 0 and end 1
    for (auto [p, q] : sides) {
        if (unit(random) < 0.5)
            std::swap(p, q);
        segments.push_back({points[p].first, points[p].second, points[q].first, points[q].second, 0});
        ends.emplace_back(p, q);
    }
    std::vector<Join> joins;
    for (std::uint32_t a = 0; a < segments.size(); ++a)
        for (std::uint32_t b = a + 1; b < segments.size(); ++b)
            for (std::uint32_t ea = 0; ea < 2; ++ea)
                for (std::uint32_t eb = 0; eb < 2; ++eb)
                    if ((ea == 0 ? ends[a].first : ends[a].second) ==
                        (eb == 0 ? ends[b].first : ends[b].second))
                        joins.push_back({a, ea, b, eb});
    return makeGraph(segments, joins);
}

} // namespace vendral::search::testing
