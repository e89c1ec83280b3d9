#include "app/toolkit/CanvasClipping.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vendral {

namespace {

// Beyond this many pixels from the area a circle is not handed to the painter as a circle: it
// approximates it with curves whose points it converts to fixed point.
constexpr double FarCircle = 1 << 20;

bool finite(QPointF p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

double distanceToArea(QPointF p, const QRectF& area)
{
    const double dx = std::max({area.left() - p.x(), 0.0, p.x() - area.right()});
    const double dy = std::max({area.top() - p.y(), 0.0, p.y() - area.bottom()});
    return std::hypot(dx, dy);
}

double distanceToFarthestCorner(QPointF p, const QRectF& area)
{
    const double dx = std::max(std::fabs(p.x() - area.left()), std::fabs(p.x() - area.right()));
    const double dy = std::max(std::fabs(p.y() - area.top()), std::fabs(p.y() - area.bottom()));
    return std::hypot(dx, dy);
}

} // namespace

std::optional<QLineF> clipSegment(const QLineF& segment, const QRectF& area)
{
    const QPointF a = segment.p1();
    const QPointF b = segment.p2();
    if (!finite(a) || !finite(b))
        return std::nullopt;
    if (area.contains(a) && area.contains(b))
        return segment;
    // Liang-Barsky: the segment is a + t (b - a) for t in [0, 1]; each side of the area narrows t.
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x() - area.left(), area.right() - a.x(), a.y() - area.top(), area.bottom() - a.y()};
    const double side[] = {area.left(), area.right(), area.top(), area.bottom()};
    double t0 = 0;
    double t1 = 1;
    int enter = -1; // the side that cut each end, or -1 for an end kept as it was
    int leave = -1;
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return std::nullopt;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0 && t > t0) {
            t0 = t;
            enter = k;
        } else if (p[k] > 0 && t < t1) {
            t1 = t;
            leave = k;
        }
        if (t0 > t1)
            return std::nullopt;
    }
    // A cut end lies on its side exactly; the other coordinate follows the slope from that side,
    // not a + t (b - a), which loses every digit when the ends are far apart.
    const auto cut = [&](int k, QPointF kept) {
        if (k < 0)
            return kept;
        const QPointF onSide = k < 2 ? QPointF(side[k], a.y() + (side[k] - a.x()) * (dy / dx))
                                     : QPointF(a.x() + (side[k] - a.y()) * (dx / dy), side[k]);
        return QPointF(std::clamp(onSide.x(), area.left(), area.right()),
                       std::clamp(onSide.y(), area.top(), area.bottom()));
    };
    return QLineF(cut(enter, a), cut(leave, b));
}

CircleReach circleReach(QPointF centre, double radius, const QRectF& area, double margin)
{
    if (!finite(centre) || !std::isfinite(radius) || radius + margin < distanceToArea(centre, area))
        return CircleReach::Misses;
    const double farthest = distanceToFarthestCorner(centre, area);
    if (radius - margin > farthest)
        return CircleReach::Covers;
    return farthest + margin > FarCircle ? CircleReach::CrossesFar : CircleReach::Crosses;
}

QPolygonF farCircleBand(QPointF centre, double radius, const QRectF& area, double margin, int arcPoints)
{
    // The area, with the pen's reach, lies in a disc about its centre; seen from the circle's centre
    // that disc spans the angles [towards - spread, towards + spread].
    const QPointF middle = area.center();
    const double reach = std::hypot(area.width(), area.height()) / 2 + margin;
    const double distance = std::hypot(middle.x() - centre.x(), middle.y() - centre.y());
    const double towards = std::atan2(middle.y() - centre.y(), middle.x() - centre.x());
    const double spread = distance > reach ? std::asin(reach / distance) : std::numbers::pi;
    // The band reaches inwards past the nearest point of the area.
    const double inner = std::max(0.0, distanceToArea(centre, area) - 2 * margin);
    // Far beyond double's precision the points come out anywhere: keep them near the area.
    const QRectF keep = area.adjusted(-2 * reach, -2 * reach, 2 * reach, 2 * reach);
    const auto at = [&](double r, double angle) {
        const double x = centre.x() + r * std::cos(angle);
        const double y = centre.y() + r * std::sin(angle);
        return QPointF(std::clamp(x, keep.left(), keep.right()), std::clamp(y, keep.top(), keep.bottom()));
    };
    QPolygonF band;
    const int steps = std::max(arcPoints, 2) - 1;
    for (int k = 0; k <= steps; ++k)
        band << at(radius, towards - spread + 2 * spread * k / steps);
    for (int k = steps; k >= 0; --k)
        band << at(inner, towards - spread + 2 * spread * k / steps);
    return band;
}

QRectF clipRect(const QRectF& rect, const QRectF& area)
{
    const QRectF r = rect.normalized();
    if (!finite(r.topLeft()) || !finite(r.bottomRight()))
        return {};
    const double left = std::max(r.left(), area.left());
    const double top = std::max(r.top(), area.top());
    const double right = std::min(r.right(), area.right());
    const double bottom = std::min(r.bottom(), area.bottom());
    if (left > right || top > bottom)
        return {};
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

} // namespace vendral
