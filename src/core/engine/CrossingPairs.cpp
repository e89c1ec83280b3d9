/*
 * Tests line pairs for the engine's crossing searches and prepares lines for that test once, in
 * float or double. The constructor finds the minimum corner of all lines. In double, that corner
 * becomes the shift for placing proper crossings. In float, the shift stays 0, and the constructor
 * fills the start-and-difference table that test reads. The tolerance join measures distances
 * relative to the corner but returns the chosen end's coordinates as given.
 */
#include "core/engine/CrossingPairs.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

// With wider evaluation, such as FLT_EVAL_METHOD 1 or 2, float intermediates would keep extra
// precision, and Single arithmetic would no longer match the window's junctions bit for bit.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must be evaluated in float");

namespace vendral::engine {

namespace {

struct Corner {
    double x, y;
};

// Starts at +infinity and lowers each coordinate over both ends. For example, lines (3,5)-(1,8)
// and (2,4)-(6,9) give the corner (1,4).
Corner minimumCorner(std::span<const Line> lines)
{
    Corner corner{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    for (const Line& l : lines) {
        corner.x = std::min({corner.x, l.x1, l.x2});
        corner.y = std::min({corner.y, l.y1, l.y2});
    }
    // An empty span would leave an infinite corner, so it yields (0,0) instead.
    return lines.empty() ? Corner{0, 0} : corner;
}

// Distance from a point to the segment a-b, all relative to one origin.
double distanceToSegment(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax;
    const double dy = by - ay;
    const double lengthSquared = dx * dx + dy * dy;
    // A zero-length segment keeps t = 0, giving the distance to its single point a.
    double t = 0;
    if (lengthSquared > 0)
        t = std::clamp(((px - ax) * dx + (py - ay) * dy) / lengthSquared, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

} // namespace

std::optional<Crossing> joinByTolerance(const Line& a, const Line& b, double originX, double originY,
                                        double tolerance)
{
    const double ax1 = a.x1 - originX, ay1 = a.y1 - originY, ax2 = a.x2 - originX, ay2 = a.y2 - originY;
    const double bx1 = b.x1 - originX, by1 = b.y1 - originY, bx2 = b.x2 - originX, by2 = b.y2 - originY;
    struct End {
        double distance, x, y;
    };
    // In this order, so that of two ends at the same distance the first line's start wins.
    const End ends[] = {{distanceToSegment(ax1, ay1, bx1, by1, bx2, by2), a.x1, a.y1},
                        {distanceToSegment(ax2, ay2, bx1, by1, bx2, by2), a.x2, a.y2},
                        {distanceToSegment(bx1, by1, ax1, ay1, ax2, ay2), b.x1, b.y1},
                        {distanceToSegment(bx2, by2, ax1, ay1, ax2, ay2), b.x2, b.y2}};
    // min_element returns the first of equal minima, which is why the order of ends matters.
    const End* nearest = std::min_element(std::begin(ends), std::end(ends),
                                          [](const End& l, const End& r) { return l.distance < r.distance; });
    // Written negated so that a NaN distance is also rejected.
    if (!(nearest->distance <= tolerance))
        return std::nullopt;
    // The indices are left as 0; test fills them in with i and j.
    return Crossing{0, 0, nearest->x, nearest->y, true};
}

template <typename Real>
PreparedLines<Real>::PreparedLines(std::span<const Line> lines, double tolerance)
    : lines_(lines), tolerance_(tolerance)
{
    const Corner corner = minimumCorner(lines);
    originX_ = corner.x;
    originY_ = corner.y;
    if constexpr (exact) {
        shiftX_ = corner.x;
        shiftY_ = corner.y;
    } else {
        // The window's table holds float coordinates.
        x_.resize(lines.size());
        y_.resize(lines.size());
        dx_.resize(lines.size());
        dy_.resize(lines.size());
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const Shifted s = shifted(lines[k]);
            x_[k] = s.x;
            y_[k] = s.y;
            dx_[k] = s.dx;
            dy_[k] = s.dy;
        }
    }
}

// Explicit instantiation for the two arithmetics, since the constructor is defined only here.
template class PreparedLines<float>;
template class PreparedLines<double>;

} // namespace vendral::engine
