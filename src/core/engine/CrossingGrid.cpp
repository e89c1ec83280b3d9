#include "core/engine/CrossingPairs.h"
#include "core/engine/Crossings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vendral::engine {

namespace {

struct Box {
    double minX, minY, maxX, maxY;
};

// The box each line is filed under: its bounding box as the test sees it, widened by the tolerance and
// by a millionth of its coordinates' magnitude (rounding in the tolerance's distances), and for the
// window's test by a sixteenth of its length (its rounding can join ends a little beyond a box). The
// exact test joins only lines whose boxes share a point, and such boxes share a cell: the cell of a
// coordinate never decreases as the coordinate grows, so the cell of a common point lies in both ranges.
template <typename Prepared>
std::vector<Box> searchBoxes(const Prepared& prepared, std::size_t count, double tolerance)
{
    std::vector<Box> boxes(count);
    for (std::size_t k = 0; k < count; ++k) {
        const Line l = prepared.tested(static_cast<std::uint32_t>(k));
        const double length = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
        const double magnitude = std::max({std::abs(l.x1), std::abs(l.y1), std::abs(l.x2), std::abs(l.y2)});
        const double reach = Prepared::exact ? 0.0 : length / 16;
        const double pad = reach + tolerance + magnitude * 1e-6;
        boxes[k] = {std::min(l.x1, l.x2) - pad, std::min(l.y1, l.y2) - pad, std::max(l.x1, l.x2) + pad,
                    std::max(l.y1, l.y2) + pad};
    }
    return boxes;
}

// A uniform grid over the boxes, each cell listing the lines whose box touches it, in line order.
class LineGrid {
public:
    explicit LineGrid(const std::vector<Box>& boxes) : boxes_(boxes)
    {
        Box extent{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
        double lengthSum = 0;
        for (const Box& b : boxes) {
            extent = {std::min(extent.minX, b.minX), std::min(extent.minY, b.minY),
                      std::max(extent.maxX, b.maxX), std::max(extent.maxY, b.maxY)};
            lengthSum += std::max(b.maxX - b.minX, b.maxY - b.minY);
        }
        originX_ = extent.minX;
        originY_ = extent.minY;
        const double width = std::max(extent.maxX - extent.minX, 1e-300);
        const double height = std::max(extent.maxY - extent.minY, 1e-300);
        // Cells about as large as a typical line, but never many more cells than lines.
        const double n = static_cast<double>(boxes.size());
        cell_ = std::max(lengthSum / n, std::sqrt(width * height / (4 * n + 16)));
        columns_ = static_cast<std::size_t>(std::clamp(std::ceil(width / cell_), 1.0, 32768.0));
        rows_ = static_cast<std::size_t>(std::clamp(std::ceil(height / cell_), 1.0, 32768.0));
        cell_ = std::max(width / static_cast<double>(columns_), height / static_cast<double>(rows_));

        std::vector<std::uint32_t> counts(columns_ * rows_ + 1, 0);
        forEachCell(boxes, [&](std::size_t c, std::uint32_t) { ++counts[c + 1]; });
        for (std::size_t c = 1; c < counts.size(); ++c)
            counts[c] += counts[c - 1];
        start_ = counts;
        members_.resize(counts.back());
        forEachCell(boxes, [&](std::size_t c, std::uint32_t line) { members_[counts[c]++] = line; });
    }

    // Calls visit(j) once for every line j > i whose box shares a cell with line i's, in no fixed order.
    template <typename Visit>
    void forEachLaterNeighbour(std::uint32_t i, std::vector<std::uint32_t>& mark, Visit&& visit) const
    {
        forCellsOf(boxes_[i], [&](std::size_t c) {
            const auto first = members_.begin() + start_[c];
            const auto last = members_.begin() + start_[c + 1];
            for (auto it = std::upper_bound(first, last, i); it != last; ++it) {
                if (mark[*it] != i + 1) {
                    mark[*it] = i + 1;
                    visit(*it);
                }
            }
        });
    }

private:
    std::size_t cellIndex(double v, double origin, std::size_t limit) const
    {
        const double k = std::floor((v - origin) / cell_);
        if (!(k > 0)) // also not a number
            return 0;
        return static_cast<std::size_t>(std::clamp(k, 0.0, static_cast<double>(limit - 1)));
    }

    template <typename Visit>
    void forCellsOf(const Box& b, Visit&& visit) const
    {
        const std::size_t c0 = cellIndex(b.minX, originX_, columns_),
                          c1 = cellIndex(b.maxX, originX_, columns_);
        const std::size_t r0 = cellIndex(b.minY, originY_, rows_), r1 = cellIndex(b.maxY, originY_, rows_);
        for (std::size_t r = r0; r <= r1; ++r)
            for (std::size_t c = c0; c <= c1; ++c)
                visit(r * columns_ + c);
    }

    template <typename Visit>
    void forEachCell(const std::vector<Box>& boxes, Visit&& visit) const
    {
        for (std::size_t k = 0; k < boxes.size(); ++k)
            forCellsOf(boxes[k], [&](std::size_t c) { visit(c, static_cast<std::uint32_t>(k)); });
    }

    const std::vector<Box>& boxes_;
    double originX_ = 0, originY_ = 0, cell_ = 1;
    std::size_t columns_ = 1, rows_ = 1;
    std::vector<std::uint32_t> start_;   // per cell, into members_; one more than cells
    std::vector<std::uint32_t> members_; // line indices, ascending within a cell
};

template <typename Prepared>
std::vector<Crossing> searchGrid(const Prepared& prepared, std::size_t count, double tolerance)
{
    std::vector<Crossing> found;
    if (count < 2)
        return found;
    const std::vector<Box> boxes = searchBoxes(prepared, count, tolerance);
    const LineGrid grid(boxes);
    std::vector<std::uint32_t> mark(count, 0);
    for (std::uint32_t i = 0; i + 1 < count; ++i) {
        const std::size_t before = found.size();
        grid.forEachLaterNeighbour(i, mark, [&](std::uint32_t j) {
            if (const auto crossing = prepared.test(i, j))
                found.push_back(*crossing);
        });
        std::sort(found.begin() + static_cast<std::ptrdiff_t>(before), found.end(),
                  [](const Crossing& a, const Crossing& b) { return a.second < b.second; });
    }
    return found;
}

} // namespace

std::vector<Crossing> findCrossings(std::span<const Line> lines, const CrossingOptions& options)
{
    if (options.arithmetic == Arithmetic::Single)
        return searchGrid(PreparedLines<float>(lines, options.tolerance), lines.size(), options.tolerance);
    return searchGrid(PreparedLines<double>(lines, options.tolerance), lines.size(), options.tolerance);
}

} // namespace vendral::engine
