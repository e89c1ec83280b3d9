/*
 * Renumbers 2-D points along a Hilbert curve. The bounding box is scaled onto a Side x Side grid,
 * and each point's cell gets its curve distance as a key. A stable sort by key gives each point's
 * rank, which becomes its new index.
 */
#include "core/engine/HilbertOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace vendral::engine {

namespace {

constexpr std::uint32_t Side = 1u << 16;

// The distance along the Hilbert curve of cell (x, y) of a Side x Side grid.
std::uint64_t hilbertDistance(std::uint32_t x, std::uint32_t y)
{
    std::uint64_t distance = 0;
    // Takes the bits from the top: each level adds s*s times the quadrant's place on the curve,
    // then rotates the coordinates into that quadrant's frame. For cell (Side-1, 0) every level
    // picks quadrant 3, and the total is Side*Side - 1, the curve's last cell.
    for (std::uint32_t s = Side / 2; s > 0; s /= 2) {
        const std::uint32_t rx = (x & s) ? 1 : 0;
        const std::uint32_t ry = (y & s) ? 1 : 0;
        distance += std::uint64_t{s} * s * ((3 * rx) ^ ry);
        if (ry == 0) {
            if (rx == 1) {
                x = Side - 1 - x;
                y = Side - 1 - y;
            }
            std::swap(x, y);
        }
    }
    return distance;
}

std::uint32_t cellOf(double v, double origin, double scale)
{
    const double cell = std::floor((v - origin) * scale);
    // A NaN coordinate lands in cell 0, so an all-NaN point gets key 0, the least. The box's
    // maximum maps to exactly Side and is clamped to Side - 1.
    if (!(cell > 0))
        return 0;
    return static_cast<std::uint32_t>(std::min(cell, double{Side - 1}));
}

} // namespace

std::vector<std::uint32_t> hilbertOrder(std::span<const std::pair<double, double>> points)
{
    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    double maxX = -minX, maxY = -minX;
    for (const auto& [x, y] : points) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    const double extent = std::max(maxX - minX, maxY - minY);
    const double scale = extent > 0 ? Side / extent : 0;
    std::vector<std::uint64_t> keys(points.size());
    for (std::size_t k = 0; k < points.size(); ++k)
        keys[k] =
            hilbertDistance(cellOf(points[k].first, minX, scale), cellOf(points[k].second, minY, scale));

    std::vector<std::uint32_t> byKey(points.size());
    std::iota(byKey.begin(), byKey.end(), 0u);
    // Stable, so equal keys keep their input order; this covers every point when the box is a
    // single point and scale is 0.
    std::stable_sort(byKey.begin(), byKey.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    std::vector<std::uint32_t> newIndex(points.size());
    for (std::size_t rank = 0; rank < byKey.size(); ++rank)
        newIndex[byKey[rank]] = static_cast<std::uint32_t>(rank);
    return newIndex;
}

} // namespace vendral::engine
