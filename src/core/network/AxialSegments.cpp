#include "core/network/SegmentBuild.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace vendral::network {

namespace {

constexpr std::uint32_t None = std::numeric_limits<std::uint32_t>::max();

// Where along the line (0 at its start, 1 at its end) a point projects.
double positionAlong(const engine::Line& l, double x, double y)
{
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    const double t = ((x - l.x1) * dx + (y - l.y1) * dy) / (dx * dx + dy * dy);
    return std::clamp(t, 0.0, 1.0);
}

std::pair<double, double> pointAt(const engine::Line& l, double t)
{
    if (t == 1)
        return {l.x2, l.y2};
    return {l.x1 + t * (l.x2 - l.x1), l.y1 + t * (l.y2 - l.y1)};
}

// One crossing seen from one of its two lines.
struct CrossingOnLine {
    double t;
    std::uint32_t slot; // 2 * crossing + (0 on its first line, 1 on its second)
};

// A place where a line is cut, with the pieces of that line that end there (None where there is no
// piece, or it was dropped).
struct Cut {
    double t;
    double x, y;
    std::uint32_t before = None, after = None;
};

} // namespace

SegmentMap segmentsFromAxialLines(std::span<const engine::Line> lines,
                                  std::span<const engine::Crossing> crossings,
                                  const AxialSegmentOptions& options)
{
    SegmentMap map;
    SegmentMapReport& report = map.report;
    const std::size_t n = lines.size();
    for (const engine::Crossing& c : crossings)
        if (c.first >= n || c.second >= n)
            throw std::invalid_argument("a crossing names a line that is not in the map");
    const std::vector<bool> usable = usableLines(lines, report);

    // The crossings on each line, as compressed rows.
    std::vector<std::size_t> rowStart(n + 1, 0);
    const auto counts = [&](const engine::Crossing& c) {
        return c.first != c.second && usable[c.first] && usable[c.second];
    };
    for (const engine::Crossing& c : crossings) {
        if (counts(c)) {
            ++rowStart[c.first + 1];
            ++rowStart[c.second + 1];
        }
    }
    for (std::size_t l = 0; l < n; ++l)
        rowStart[l + 1] += rowStart[l];
    std::vector<CrossingOnLine> onLines(rowStart[n]);
    {
        std::vector<std::size_t> next(rowStart.begin(), rowStart.end() - 1);
        for (std::uint32_t k = 0; k < crossings.size(); ++k) {
            const engine::Crossing& c = crossings[k];
            if (!counts(c))
                continue;
            onLines[next[c.first]++] = {positionAlong(lines[c.first], c.x, c.y), 2 * k};
            onLines[next[c.second]++] = {positionAlong(lines[c.second], c.x, c.y), 2 * k + 1};
        }
    }

    std::vector<Segment> segments;
    std::vector<Direction> directions;
    std::vector<SegmentJoin> joins;
    std::vector<Cut> cuts;
    std::vector<std::uint32_t> cutOfSlot(2 * crossings.size(), None);
    const double stubFraction = options.stubPercent / 100;
    for (std::uint32_t l = 0; l < n; ++l) {
        if (!usable[l])
            continue;
        const engine::Line& line = lines[l];
        const Direction direction{line.x2 - line.x1, line.y2 - line.y1};

        // Cuts along the line; crossings at the same place share one, so no piece has zero length.
        const auto row = std::span(onLines).subspan(rowStart[l], rowStart[l + 1] - rowStart[l]);
        std::sort(row.begin(), row.end(),
                  [](const CrossingOnLine& a, const CrossingOnLine& b) { return a.t < b.t; });
        const std::size_t firstCut = cuts.size();
        for (const CrossingOnLine& c : row) {
            const auto [x, y] = pointAt(line, c.t);
            if (cuts.size() == firstCut ||
                (c.t != cuts.back().t && (x != cuts.back().x || y != cuts.back().y)))
                cuts.push_back({c.t, x, y});
            cutOfSlot[c.slot] = static_cast<std::uint32_t>(cuts.size() - 1);
        }
        const std::size_t cutCount = cuts.size() - firstCut;

        // Piece k runs from boundary k to boundary k + 1: the line's start, its cuts, its end.
        const auto boundary = [&](std::size_t k) -> std::pair<double, double> {
            if (k == 0)
                return {line.x1, line.y1};
            if (k == cutCount + 1)
                return {line.x2, line.y2};
            return {cuts[firstCut + k - 1].x, cuts[firstCut + k - 1].y};
        };
        for (std::size_t k = 0; k <= cutCount; ++k) {
            const auto [x1, y1] = boundary(k);
            const auto [x2, y2] = boundary(k + 1);
            if (x1 == x2 && y1 == y2)
                continue;
            // An end piece beyond the first or last cut; a line with no cut is kept whole.
            const bool stub = cutCount > 0 && (k == 0 || k == cutCount);
            if (stub && (k == 0 ? cuts[firstCut].t : 1 - cuts.back().t) < stubFraction) {
                ++report.stubsDropped;
                continue;
            }
            const auto id = static_cast<std::uint32_t>(segments.size());
            segments.push_back({x1, y1, x2, y2, l});
            directions.push_back(direction);
            if (k > 0)
                cuts[firstCut + k - 1].after = id;
            if (k < cutCount)
                cuts[firstCut + k].before = id;
        }
        for (std::size_t k = firstCut; k < cuts.size(); ++k)
            if (cuts[k].before != None && cuts[k].after != None)
                joins.push_back({cuts[k].before, cuts[k].after, 1, 0});
    }

    // At a crossing, each piece of one line that ends there meets each piece of the other.
    for (std::size_t k = 0; k < crossings.size(); ++k) {
        if (!counts(crossings[k]))
            continue;
        const Cut& onFirst = cuts[cutOfSlot[2 * k]];
        const Cut& onSecond = cuts[cutOfSlot[2 * k + 1]];
        using PieceEnd = std::pair<std::uint32_t, std::uint8_t>;
        for (const auto& [a, endA] : {PieceEnd{onFirst.before, 1}, PieceEnd{onFirst.after, 0}})
            for (const auto& [b, endB] : {PieceEnd{onSecond.before, 1}, PieceEnd{onSecond.after, 0}})
                if (a != None && b != None)
                    joins.push_back({a, b, endA, endB});
    }

    map.graph = assembleSegmentGraph(segments, directions, joins);
    report.segments = segments.size();
    report.joins = joins.size();
    return map;
}

} // namespace vendral::network
