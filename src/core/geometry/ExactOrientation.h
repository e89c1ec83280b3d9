#pragma once

namespace vendral {

// The sign of the exact determinant (a - c) x (b - c) for the fallback below: +1, -1 or 0.
int exactOrientation(double ax, double ay, double bx, double by, double cx, double cy);

// Which side of the directed line from a to b the point c lies on: +1 left (counter-clockwise), -1
// right, 0 exactly on the line. Exact for any finite coordinates whose products neither overflow nor
// fall among the subnormals: the double estimate decides whenever it exceeds its own error bound
// (Shewchuk's orient2d filter, which covers the rounded differences as well), and only nearly collinear
// points pay for the exact sum.
inline int orientation(double ax, double ay, double bx, double by, double cx, double cy)
{
    const double left = (ax - cx) * (by - cy);
    const double right = (ay - cy) * (bx - cx);
    const double det = left - right;
    double magnitude = 0;
    if (left > 0) {
        if (right <= 0)
            return det > 0 ? 1 : (det < 0 ? -1 : 0);
        magnitude = left + right;
    } else if (left < 0) {
        if (right >= 0)
            return det > 0 ? 1 : (det < 0 ? -1 : 0);
        magnitude = -left - right;
    } else {
        // A product is 0 only when a difference is, and then so is the true product: det = -right.
        return det > 0 ? 1 : (det < 0 ? -1 : 0);
    }
    constexpr double epsilon = 0x1p-53; // half a unit in the last place of 1
    constexpr double bound = (3.0 + 16.0 * epsilon) * epsilon;
    const double error = bound * magnitude;
    if (det > error)
        return 1;
    if (-det > error)
        return -1;
    return exactOrientation(ax, ay, bx, by, cx, cy);
}

} // namespace vendral
