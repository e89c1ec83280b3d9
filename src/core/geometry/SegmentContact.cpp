#include "core/geometry/SegmentContact.h"

#include "core/geometry/ExactOrientation.h"

#include <algorithm>

namespace vendral {

namespace {

int side(ExactPoint a, ExactPoint b, ExactPoint c)
{
    return orientation(a.x, a.y, b.x, b.y, c.x, c.y);
}

// Points on one line are ordered along it by x, then y.
bool before(ExactPoint a, ExactPoint b)
{
    return a.x < b.x || (a.x == b.x && a.y < b.y);
}

bool same(ExactPoint a, ExactPoint b)
{
    return a.x == b.x && a.y == b.y;
}

// Collinear lines whose boxes share a point: the end of the common part nearest p1.
Contact collinearContact(ExactPoint p1, ExactPoint p2, ExactPoint q1, ExactPoint q2)
{
    const bool forward = before(p1, p2);
    // Walking from p1 towards p2, the common part begins at p1 or at the nearer end of q1-q2 past it.
    const ExactPoint nearQ = (before(q1, q2) == forward) ? q1 : q2;
    const bool qBeyond = forward ? before(p1, nearQ) : before(nearQ, p1);
    if (!qBeyond)
        return Contact::FirstStart;
    return same(nearQ, q1) ? Contact::SecondStart : Contact::SecondEnd;
}

} // namespace

Contact segmentContact(ExactPoint p1, ExactPoint p2, ExactPoint q1, ExactPoint q2)
{
    if (same(p1, p2) || same(q1, q2))
        return Contact::None;
    // Boxes apart: nothing to meet. Exact comparisons, and the cheap answer for most candidate pairs.
    if (std::max(p1.x, p2.x) < std::min(q1.x, q2.x) || std::max(q1.x, q2.x) < std::min(p1.x, p2.x) ||
        std::max(p1.y, p2.y) < std::min(q1.y, q2.y) || std::max(q1.y, q2.y) < std::min(p1.y, p2.y))
        return Contact::None;
    const int q1Side = side(p1, p2, q1);
    const int q2Side = side(p1, p2, q2);
    if (q1Side * q2Side > 0)
        return Contact::None;
    if (q1Side == 0 && q2Side == 0) // collinear; the boxes touching means the lines do
        return collinearContact(p1, p2, q1, q2);
    const int p1Side = side(q1, q2, p1);
    const int p2Side = side(q1, q2, p2);
    if (p1Side * p2Side > 0)
        return Contact::None;
    // Not collinear, so the lines meet at one point; an end on the other's line is that point.
    if (p1Side == 0)
        return Contact::FirstStart;
    if (p2Side == 0)
        return Contact::FirstEnd;
    if (q1Side == 0)
        return Contact::SecondStart;
    if (q2Side == 0)
        return Contact::SecondEnd;
    return Contact::Proper;
}

} // namespace vendral
