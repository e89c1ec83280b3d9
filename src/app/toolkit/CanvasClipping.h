#pragma once

#include <QLineF>
#include <QPolygonF>
#include <QRectF>

#include <optional>

namespace vendral {

// Geometry cut down to the part that can show on a canvas, in floating point, before the painter
// or an update rectangle turns it into integers: a coordinate from a file or a typed threshold can
// be far beyond the range of int.

// The part of a segment inside the area, the segment unchanged when both ends lie inside; nothing
// when no part of it is inside or an end is not a finite number.
std::optional<QLineF> clipSegment(const QLineF& segment, const QRectF& area);

// How a circle (an outline of some width, possibly filled) meets an area.
enum class CircleReach {
    Misses,     // no part of the outline or the inside is in the area
    Covers,     // the area lies wholly inside the circle: only a fill shows, the outline does not
    Crosses,    // the outline passes through the area; small enough for the painter as it is
    CrossesFar, // the outline passes through the area, centre and radius far beyond it
};
// margin: how far the outline's pen reaches to either side of the circle.
CircleReach circleReach(QPointF centre, double radius, const QRectF& area, double margin);

// For a circle that crosses the area from far away: the band of its inside along the outline,
// wide enough to cover the whole area where the inside reaches it, as a polygon whose first
// `arcPoints` points are the outline itself. All points lie near the area.
QPolygonF farCircleBand(QPointF centre, double radius, const QRectF& area, double margin, int arcPoints);

// A rectangle cut to the area, empty when they do not meet.
QRectF clipRect(const QRectF& rect, const QRectF& area);

} // namespace vendral
