/*
 * Turns the options' radii into route limits in the options' order, with radius n first when
 * requested, and builds the zeroed measures each radius starts from. The options' kind of radius
 * decides which one limit a radius sets.
 */
#include "core/search/RouteCost.h"

#include <stdexcept>
#include <string>

namespace vendral::search {

std::vector<RouteLimit> routeLimits(const AngularOptions& options)
{
    std::vector<RouteLimit> limits;
    // Radius n is a default RouteLimit: no reported radius and every limit at its unlimited value.
    if (options.radiusN)
        limits.push_back({});
    for (const double radius : options.radii) {
        if (!std::isfinite(radius) || radius <= 0)
            throw std::invalid_argument("a radius must be positive and finite, not " +
                                        std::to_string(radius));
        RouteLimit limit;
        limit.radius = radius;
        switch (options.kind) {
        case RadiusKind::Metric:
            limit.maxLength = radius;
            break;
        case RadiusKind::Angular: {
            // The radius in right angles is converted to turn units and rounded down.
            const double units = std::floor(radius * network::TurnUnitsPerRightAngle);
            // A count that does not fit in 64 bits leaves maxAngle at its maximum, which is
            // unlimited.
            if (units < 18446744073709551616.0) // 2^64
                limit.maxAngle = static_cast<std::uint64_t>(units);
            break;
        }
        case RadiusKind::Steps:
            // A steps radius of 3 sets maxSteps to 3; 2.5 or 2^31 throws.
            if (radius != std::floor(radius) || radius >= 2147483648.0)
                throw std::invalid_argument("a steps radius must be a whole number, not " +
                                            std::to_string(radius));
            limit.maxSteps = static_cast<std::uint32_t>(radius);
            break;
        }
        limits.push_back(limit);
    }
    return limits;
}

std::uint32_t largestStepLimit(const std::vector<RouteLimit>& limits)
{
    std::uint32_t largest = 0;
    // The unlimited value is skipped so that it never counts as the largest; the result is 0 when
    // no radius limits steps.
    for (const RouteLimit& limit : limits)
        if (limit.maxSteps != std::numeric_limits<std::uint32_t>::max())
            largest = std::max(largest, limit.maxSteps);
    return largest;
}

RadiusMeasures zeroMeasures(const RouteLimit& limit, std::size_t segments, bool choice)
{
    RadiusMeasures m;
    m.radius = limit.radius;
    m.nodeCount.assign(segments, 0);
    m.totalDepth.assign(segments, 0);
    m.totalLength.assign(segments, 0);
    m.metricTotal.assign(segments, 0);
    m.weightedTotalDepth.assign(segments, 0);
    // Choice columns stay empty unless choice is requested.
    if (choice) {
        m.choice.assign(segments, 0);
        m.weightedChoice.assign(segments, 0);
    }
    return m;
}

} // namespace vendral::search
