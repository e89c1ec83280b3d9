#pragma once

// The pair test of the engine's crossing searches, on lines prepared once for the chosen arithmetic.

#include "core/engine/Crossings.h"
#include "core/geometry/CrossingTest.h"

#include <optional>

namespace vendral::engine {

// Where an end of one line lies within the tolerance of the other line: the nearest such end, or none.
// In double, on coordinates shifted by (originX, originY).
std::optional<Crossing> joinByTolerance(const Line& a, const Line& b, double originX, double originY,
                                        double tolerance);

// Lines as start points and differences in Real: float as the window's table stores them, or double on
// coordinates shifted to the minimum corner.
template <typename Real>
class PreparedLines {
public:
    PreparedLines(std::span<const Line> lines, double tolerance);

    // The crossing of lines i < j, if they cross or are joined by the tolerance.
    std::optional<Crossing> test(std::uint32_t i, std::uint32_t j) const
    {
        Real t{};
        if (linesCross(x_[i], y_[i], dx_[i], dy_[i], x_[j], y_[j], dx_[j], dy_[j], t)) {
            const double x = static_cast<double>(crossingCoordinate(x_[i], dx_[i], t)) + shiftX_;
            const double y = static_cast<double>(crossingCoordinate(y_[i], dy_[i], t)) + shiftY_;
            return Crossing{i, j, x, y, false};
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
        const double x = static_cast<double>(x_[i]);
        const double y = static_cast<double>(y_[i]);
        const Real x2 = x_[i] + dx_[i];
        const Real y2 = y_[i] + dy_[i];
        return {x + shiftX_, y + shiftY_, static_cast<double>(x2) + shiftX_,
                static_cast<double>(y2) + shiftY_};
    }

private:
    std::span<const Line> lines_;
    std::vector<Real> x_, y_, dx_, dy_;
    double shiftX_ = 0, shiftY_ = 0;   // added back to the crossing points
    double originX_ = 0, originY_ = 0; // of the tolerance test
    double tolerance_ = 0;
};

} // namespace vendral::engine
