#pragma once

// The pair test of the engine's crossing searches, on lines prepared once for the chosen arithmetic.

#include "core/engine/Crossings.h"
#include "core/geometry/CrossingTest.h"
#include "core/geometry/SegmentContact.h"

#include <algorithm>
#include <optional>
#include <type_traits>

namespace vendral::engine {

// Where an end of one line lies within the tolerance of the other line: the nearest such end, or none.
// In double, on coordinates shifted by (originX, originY).
std::optional<Crossing> joinByTolerance(const Line& a, const Line& b, double originX, double originY,
                                        double tolerance);

// Lines prepared for the chosen arithmetic. In float: start points and differences as the window's
// table stores them, tested with the window's test. In double: whether two lines meet is decided
// exactly on the coordinates as given (shifting them would round); a proper crossing is placed on
// coordinates shifted to the minimum corner, formed when needed, so the test reads only the lines.
template <typename Real>
class PreparedLines {
public:
    // Joins decided exactly, so a pair can only meet where both lines' boxes do.
    static constexpr bool exact = std::is_same_v<Real, double>;

    PreparedLines(std::span<const Line> lines, double tolerance);

    // The crossing of lines i < j, if they cross or are joined by the tolerance.
    std::optional<Crossing> test(std::uint32_t i, std::uint32_t j) const
    {
        if constexpr (exact) {
            if (auto met = meet(i, j))
                return met;
        } else {
            Real t{};
            if (linesCross(x_[i], y_[i], dx_[i], dy_[i], x_[j], y_[j], dx_[j], dy_[j], t))
                return crossingAlong(i, j, x_[i], y_[i], dx_[i], dy_[i], t);
        }
        if (tolerance_ > 0) {
            if (auto joined = joinByTolerance(lines_[i], lines_[j], originX_, originY_, tolerance_)) {
                joined->first = i;
                joined->second = j;
                return joined;
            }
        }
        return std::nullopt;
    }

    // The line as the test sees it (start and end in the test's arithmetic), in map coordinates.
    Line tested(std::uint32_t i) const
    {
        if constexpr (exact) {
            return lines_[i];
        } else {
            const double x = static_cast<double>(x_[i]);
            const double y = static_cast<double>(y_[i]);
            const Real x2 = x_[i] + dx_[i];
            const Real y2 = y_[i] + dy_[i];
            return {x + shiftX_, y + shiftY_, static_cast<double>(x2) + shiftX_,
                    static_cast<double>(y2) + shiftY_};
        }
    }

private:
    struct Shifted {
        Real x, y, dx, dy;
    };

    // Start and difference in Real, relative to the shift.
    Shifted shifted(const Line& l) const
    {
        const Real x1 = static_cast<Real>(l.x1 - shiftX_);
        const Real y1 = static_cast<Real>(l.y1 - shiftY_);
        const Real x2 = static_cast<Real>(l.x2 - shiftX_);
        const Real y2 = static_cast<Real>(l.y2 - shiftY_);
        return {x1, y1, x2 - x1, y2 - y1};
    }

    Crossing crossingAlong(std::uint32_t i, std::uint32_t j, Real x, Real y, Real dx, Real dy, Real t) const
    {
        const double cx = static_cast<double>(crossingCoordinate(x, dx, t)) + shiftX_;
        const double cy = static_cast<double>(crossingCoordinate(y, dy, t)) + shiftY_;
        return Crossing{i, j, cx, cy, false};
    }

    // The exact test: a touching end is the crossing, with its coordinates as given; a proper crossing
    // is placed along line i as the double test places it, kept on the line where rounding strays.
    std::optional<Crossing> meet(std::uint32_t i, std::uint32_t j) const
    {
        const Line& a = lines_[i];
        const Line& b = lines_[j];
        // Most candidates from the grid have boxes apart: one branch, well predicted, rejects them.
        const bool apart =
            (std::max(a.x1, a.x2) < std::min(b.x1, b.x2)) | (std::max(b.x1, b.x2) < std::min(a.x1, a.x2)) |
            (std::max(a.y1, a.y2) < std::min(b.y1, b.y2)) | (std::max(b.y1, b.y2) < std::min(a.y1, a.y2));
        if (apart)
            return std::nullopt;
        switch (segmentContact({a.x1, a.y1}, {a.x2, a.y2}, {b.x1, b.y1}, {b.x2, b.y2})) {
        case Contact::None:
            return std::nullopt;
        case Contact::FirstStart:
            return Crossing{i, j, a.x1, a.y1, false};
        case Contact::FirstEnd:
            return Crossing{i, j, a.x2, a.y2, false};
        case Contact::SecondStart:
            return Crossing{i, j, b.x1, b.y1, false};
        case Contact::SecondEnd:
            return Crossing{i, j, b.x2, b.y2, false};
        case Contact::Proper:
            break;
        }
        const Shifted p = shifted(a);
        const Shifted q = shifted(b);
        Real t{};
        linesCross(p.x, p.y, p.dx, p.dy, q.x, q.y, q.dx, q.dy, t);
        if (!(t >= Real(0))) // also not a number, from a denominator rounded to 0
            t = Real(0);
        else if (t > Real(1))
            t = Real(1);
        return crossingAlong(i, j, p.x, p.y, p.dx, p.dy, t);
    }

    std::span<const Line> lines_;
    std::vector<Real> x_, y_, dx_, dy_; // the window's table; empty in double
    double shiftX_ = 0, shiftY_ = 0;    // added back to the crossing points
    double originX_ = 0, originY_ = 0;  // of the tolerance test
    double tolerance_ = 0;
};

} // namespace vendral::engine
