#include "core/network/SegmentBuild.h"

#include "core/engine/HilbertOrder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <tuple>
#include <unordered_set>
#include <utility>

namespace vendral::network {

namespace {

// The state of segment s that travels towards end e, and the one that enters it at end e.
std::uint32_t travellingTowards(std::uint32_t s, std::uint8_t e)
{
    return 2 * s + (e == 1 ? 0 : 1);
}
std::uint32_t enteringAt(std::uint32_t s, std::uint8_t e)
{
    return 2 * s + (e == 0 ? 0 : 1);
}

struct EndsHash {
    std::size_t operator()(const std::array<double, 4>& ends) const
    {
        std::uint64_t h = 0;
        for (const double v : ends)
            h = (h ^ std::bit_cast<std::uint64_t>(v)) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

// The two end points in a fixed order, so that a line and its reverse give the same key; + 0.0 turns
// -0.0 into 0.0, which compares equal but hashes differently.
std::array<double, 4> endsKey(const engine::Line& l)
{
    std::array<double, 4> key{l.x1 + 0.0, l.y1 + 0.0, l.x2 + 0.0, l.y2 + 0.0};
    if (std::pair(key[2], key[3]) < std::pair(key[0], key[1]))
        key = {key[2], key[3], key[0], key[1]};
    return key;
}

} // namespace

std::vector<bool> usableLines(std::span<const engine::Line> lines, SegmentMapReport& report)
{
    std::vector<bool> usable(lines.size(), false);
    std::unordered_set<std::array<double, 4>, EndsHash> seen;
    seen.reserve(lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const engine::Line& l = lines[k];
        if (l.x1 == l.x2 && l.y1 == l.y2)
            ++report.zeroLengthDropped;
        else if (!seen.insert(endsKey(l)).second)
            ++report.duplicatesDropped;
        else
            usable[k] = true;
    }
    return usable;
}

SegmentGraph assembleSegmentGraph(std::span<const Segment> segments, std::span<const Direction> directions,
                                  std::span<const SegmentJoin> joins)
{
    const std::size_t n = segments.size();
    constexpr auto limit = std::numeric_limits<std::uint32_t>::max();
    if (n >= limit / 2 || joins.size() >= limit / 2)
        throw std::length_error("too many segments or joins for 32-bit state numbers");

    std::vector<std::pair<double, double>> midpoints(n);
    for (std::size_t k = 0; k < n; ++k)
        midpoints[k] = {(segments[k].x1 + segments[k].x2) / 2, (segments[k].y1 + segments[k].y2) / 2};
    const std::vector<std::uint32_t> newIndex = engine::hilbertOrder(midpoints);

    SegmentGraph graph;
    graph.segments.resize(n);
    graph.length.resize(n);
    graph.buildOrder.resize(n);
    for (std::uint32_t k = 0; k < n; ++k) {
        const Segment& s = segments[k];
        graph.segments[newIndex[k]] = s;
        graph.length[newIndex[k]] = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
        graph.buildOrder[newIndex[k]] = k;
    }

    // Rows filled by counting (the edges are placed straight into their state's row), then each short
    // row sorted by target so that the graph does not depend on the order of the joins.
    const auto edgeTurn = [&](const SegmentJoin& j) {
        const Direction& da = directions[j.a];
        const Direction& db = directions[j.b];
        // Travel along a into the shared end, then along b away from it.
        const double inX = j.endA == 1 ? da.dx : -da.dx, inY = j.endA == 1 ? da.dy : -da.dy;
        const double outX = j.endB == 0 ? db.dx : -db.dx, outY = j.endB == 0 ? db.dy : -db.dy;
        return turnUnits(inX, inY, outX, outY);
    };
    graph.offsets.assign(2 * n + 1, 0);
    for (const SegmentJoin& j : joins) {
        ++graph.offsets[travellingTowards(newIndex[j.a], j.endA) + 1];
        ++graph.offsets[travellingTowards(newIndex[j.b], j.endB) + 1];
    }
    for (std::size_t state = 0; state < 2 * n; ++state)
        graph.offsets[state + 1] += graph.offsets[state];
    graph.targets.resize(2 * joins.size());
    graph.turns.resize(2 * joins.size());
    std::vector<std::uint32_t> next(graph.offsets.begin(), graph.offsets.end() - 1);
    const auto place = [&](std::uint32_t from, std::uint32_t to, std::uint32_t turn) {
        graph.targets[next[from]] = to;
        graph.turns[next[from]++] = turn;
    };
    for (const SegmentJoin& j : joins) {
        const std::uint32_t a = newIndex[j.a], b = newIndex[j.b];
        // The way back turns through the same angle: one value keeps the two edges equal exactly.
        const std::uint32_t turn = edgeTurn(j);
        place(travellingTowards(a, j.endA), enteringAt(b, j.endB), turn);
        place(travellingTowards(b, j.endB), enteringAt(a, j.endA), turn);
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> row;
    for (std::size_t state = 0; state < 2 * n; ++state) {
        const std::uint32_t first = graph.offsets[state], last = graph.offsets[state + 1];
        row.clear();
        for (std::uint32_t e = first; e < last; ++e)
            row.emplace_back(graph.targets[e], graph.turns[e]);
        std::sort(row.begin(), row.end());
        for (std::uint32_t e = first; e < last; ++e)
            std::tie(graph.targets[e], graph.turns[e]) = row[e - first];
    }
    return graph;
}

} // namespace vendral::network
