#pragma once

// What the angular searches share: the cost of a route, when two costs tie, and the limits a radius
// puts on routes.

#include "core/search/AngularSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace vendral::search {

// Angle first (exact, in turn units), metric length second.
struct RouteCost {
    std::uint64_t angle = 0;
    double length = 0;
};

// Lengths are sums of floating halves added in different orders along different routes, so routes of
// equal angle whose lengths agree to a relative 1e-9 are taken as equally short.
inline constexpr double RelativeLengthTie = 1e-9;

inline bool ties(const RouteCost& a, const RouteCost& b)
{
    return a.angle == b.angle &&
           std::abs(a.length - b.length) <= RelativeLengthTie * std::max(a.length, b.length);
}

// Cheaper and not tied.
inline bool cheaper(const RouteCost& a, const RouteCost& b)
{
    return a.angle < b.angle || (a.angle == b.angle && a.length < b.length && !ties(a, b));
}

// What one radius allows: a route is extended only while it stays within all three.
struct RouteLimit {
    std::optional<double> radius; // as reported; nullopt for radius n
    double maxLength = std::numeric_limits<double>::infinity();
    std::uint64_t maxAngle = std::numeric_limits<std::uint64_t>::max();
    std::uint32_t maxSteps = std::numeric_limits<std::uint32_t>::max();
};

// The limits of the options' radii, radius n first when asked for. Throws std::invalid_argument for a
// radius that is not positive and finite, or a steps radius that is not a whole number below 2^31.
std::vector<RouteLimit> routeLimits(const AngularOptions& options);

// The most steps any of the limits allows, 0 when none limits steps: the searches keep one layer of
// states per step count for steps radii.
std::uint32_t largestStepLimit(const std::vector<RouteLimit>& limits);

// The measures of one radius with every sum at zero, for `segments` segments (choice only when asked).
RadiusMeasures zeroMeasures(const RouteLimit& limit, std::size_t segments, bool choice);

} // namespace vendral::search
