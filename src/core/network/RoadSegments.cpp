#include "core/network/SegmentBuild.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <tuple>
#include <unordered_map>

namespace vendral::network {

namespace {

struct PointHash {
    std::size_t operator()(const std::pair<double, double>& p) const
    {
        const std::uint64_t h = (std::bit_cast<std::uint64_t>(p.first) * 0x9E3779B97F4A7C15ull) ^
                                std::bit_cast<std::uint64_t>(p.second);
        return static_cast<std::size_t>((h ^ (h >> 31)) * 0xBF58476D1CE4E5B9ull);
    }
};

// End points numbered by the point they lie on: equal points, equal numbers. + 0.0 makes -0.0 hash as 0.0.
std::vector<std::uint32_t> exactMeetings(std::span<const std::pair<double, double>> ends)
{
    std::unordered_map<std::pair<double, double>, std::uint32_t, PointHash> numbers;
    numbers.reserve(ends.size());
    std::vector<std::uint32_t> meeting(ends.size());
    for (std::size_t k = 0; k < ends.size(); ++k) {
        const std::pair<double, double> p{ends[k].first + 0.0, ends[k].second + 0.0};
        meeting[k] = numbers.try_emplace(p, static_cast<std::uint32_t>(numbers.size())).first->second;
    }
    return meeting;
}

std::uint32_t findRoot(std::vector<std::uint32_t>& parent, std::uint32_t k)
{
    while (parent[k] != k) {
        parent[k] = parent[parent[k]];
        k = parent[k];
    }
    return k;
}

// The grid cell of a coordinate; clamped so that the conversion is defined, which keeps two cells at most
// one apart whenever they were before.
std::int64_t cellOf(double v, double cell)
{
    constexpr double limit = 4.0e18;
    return static_cast<std::int64_t>(std::clamp(std::floor(v / cell), -limit, limit));
}

// End points numbered by the cluster they fall in: ends within the tolerance of each other share a
// cluster, and so do ends linked through a chain of such ends. Candidates come from a grid of cells as
// wide as the tolerance, so only the eight neighbouring cells need looking at.
std::vector<std::uint32_t> clusteredMeetings(std::span<const std::pair<double, double>> ends,
                                             double tolerance)
{
    using Cell = std::tuple<std::int64_t, std::int64_t, std::uint32_t>;
    std::vector<Cell> byCell(ends.size());
    for (std::uint32_t k = 0; k < ends.size(); ++k)
        byCell[k] = {cellOf(ends[k].first, tolerance), cellOf(ends[k].second, tolerance), k};
    std::sort(byCell.begin(), byCell.end());

    std::vector<std::uint32_t> parent(ends.size());
    std::iota(parent.begin(), parent.end(), 0u);
    const double reach = tolerance * tolerance;
    for (const auto& [cx, cy, k] : byCell) {
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            // Cells are sorted by x then y: the three cells of one column are one run.
            const auto from = std::lower_bound(byCell.begin(), byCell.end(), Cell{cx + dx, cy - 1, 0});
            const auto to = std::lower_bound(from, byCell.end(), Cell{cx + dx, cy + 2, 0});
            for (auto it = from; it != to; ++it) {
                const std::uint32_t other = std::get<2>(*it);
                if (other <= k)
                    continue;
                const double ex = ends[k].first - ends[other].first, ey = ends[k].second - ends[other].second;
                if (ex * ex + ey * ey <= reach)
                    parent[findRoot(parent, other)] = findRoot(parent, k);
            }
        }
    }
    std::vector<std::uint32_t> meeting(ends.size());
    for (std::uint32_t k = 0; k < ends.size(); ++k)
        meeting[k] = findRoot(parent, k);
    return meeting;
}

} // namespace

SegmentMap segmentsFromRoadLines(std::span<const engine::Line> pieces, double tolerance)
{
    SegmentMap map;
    SegmentMapReport& report = map.report;
    const std::vector<bool> usable = usableLines(pieces, report);

    std::vector<std::uint32_t> candidates;
    std::vector<std::pair<double, double>> ends;
    for (std::uint32_t k = 0; k < pieces.size(); ++k) {
        if (!usable[k])
            continue;
        candidates.push_back(k);
        ends.emplace_back(pieces[k].x1, pieces[k].y1);
        ends.emplace_back(pieces[k].x2, pieces[k].y2);
    }
    const std::vector<std::uint32_t> meeting =
        tolerance > 0 ? clusteredMeetings(ends, tolerance) : exactMeetings(ends);

    std::vector<Segment> segments;
    std::vector<Direction> directions;
    struct EndAt {
        std::uint32_t meeting, segment;
        std::uint8_t end;
        auto operator<=>(const EndAt&) const = default;
    };
    std::vector<EndAt> endsAt;
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        if (meeting[2 * c] == meeting[2 * c + 1]) {
            ++report.collapsedDropped;
            continue;
        }
        const engine::Line& p = pieces[candidates[c]];
        const auto id = static_cast<std::uint32_t>(segments.size());
        segments.push_back({p.x1, p.y1, p.x2, p.y2, candidates[c]});
        directions.push_back({p.x2 - p.x1, p.y2 - p.y1});
        endsAt.push_back({meeting[2 * c], id, 0});
        endsAt.push_back({meeting[2 * c + 1], id, 1});
    }

    // Every two segments with an end at one meeting point join there.
    std::sort(endsAt.begin(), endsAt.end());
    std::vector<SegmentJoin> joins;
    for (std::size_t first = 0; first < endsAt.size();) {
        std::size_t last = first + 1;
        while (last < endsAt.size() && endsAt[last].meeting == endsAt[first].meeting)
            ++last;
        report.deadEnds += last - first == 1;
        report.junctions += last - first >= 3;
        for (std::size_t i = first; i < last; ++i)
            for (std::size_t j = i + 1; j < last; ++j)
                joins.push_back({endsAt[i].segment, endsAt[j].segment, endsAt[i].end, endsAt[j].end});
        first = last;
    }

    map.graph = assembleSegmentGraph(segments, directions, joins);
    report.segments = segments.size();
    report.joins = joins.size();
    return map;
}

} // namespace vendral::network
