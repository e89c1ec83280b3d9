#pragma once

namespace vendral {

// The crossing test of line i (start xi, yi; difference dxi, dyi) with line j, shared by every search
// for junctions. Every working value is stored in Real before the next step, so with Real = float the
// result is the same bit for bit wherever the test runs, scalar or vectorised. Parallel, collinear and
// zero-length lines (denominator exactly 0) never cross; both parameters must lie in [0, 1], bounds
// included, so that touching lines cross. The parameters are products with the rounded reciprocal of
// the denominator, not quotients: that rounding decides some touching ends. `t` receives the parameter
// along line i, which places the crossing (see crossingCoordinate).
//
// Branch-free on purpose: the window's search runs it over arrays of lines as one vector loop.
template <typename Real>
inline bool linesCross(Real xi, Real yi, Real dxi, Real dyi, Real xj, Real yj, Real dxj, Real dyj, Real& t)
{
    const Real rx = xj - xi;
    const Real ry = yj - yi;
    const Real denLeft = dxj * dyi;
    const Real denRight = dyj * dxi;
    const Real den = denLeft - denRight;
    const Real inv = Real(1) / den; // infinite when den == 0; such a pair is rejected below
    const Real tLeft = dxj * ry;
    const Real tRight = dyj * rx;
    const Real tNum = tLeft - tRight;
    const Real tj = tNum * inv;
    const Real sLeft = dxi * ry;
    const Real sRight = dyi * rx;
    const Real sNum = sLeft - sRight;
    const Real sj = sNum * inv;
    t = tj;
    return static_cast<bool>((den != Real(0)) & (tj >= Real(0)) & (tj <= Real(1)) & (sj >= Real(0)) &
                             (sj <= Real(1)));
}

// One coordinate of the crossing: start + t * difference along line i, rounded at each step.
template <typename Real>
inline Real crossingCoordinate(Real start, Real difference, Real t)
{
    const Real offset = t * difference;
    return start + offset;
}

} // namespace vendral
