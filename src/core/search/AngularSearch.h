#pragma once

// Angular analysis of a segment graph: from every segment, the least-angle routes to the others (angle
// first, metric length second), and through Brandes' backward pass the exact choice of every segment.

#include "core/network/SegmentGraph.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vendral::search {

// How a radius limits the routes of a search.
enum class RadiusKind {
    // Routes no longer than R map units. The search itself is restricted: a route is never extended
    // beyond R, so a segment is within R when the restricted search reaches it, at the angle by which it
    // reaches it (which may turn more than its least-angle route without a limit, when that route is
    // longer than R).
    Metric,
    // Routes turning at most R right angles in all. Angles only grow along a route, so this equals
    // keeping the segments of the unlimited search whose depth is at most R.
    Angular,
    // Routes of at most R segments after the root (R a whole number): the least (angle, length) route
    // among those routes, and as least routes every route of at most R segments that ties it. A
    // segment's least route of few segments may thus turn more than its least route without a limit.
    Steps,
};

struct AngularOptions {
    std::vector<double> radii; // each positive and finite (whole numbers for Steps)
    bool radiusN = true;       // also the search without a limit, reported first
    RadiusKind kind = RadiusKind::Metric;
    bool choice = true;
    unsigned threads = 0; // 0: every core
    std::function<void(double)> progress;
};

// The raw sums of one radius, per segment in graph order. Depths are in turn units
// (network::TurnUnitsPerRightAngle per right angle).
struct RadiusMeasures {
    std::optional<double> radius;           // nullopt for radius n
    std::vector<std::uint32_t> nodeCount;   // segments reached, the root included
    std::vector<std::uint64_t> totalDepth;  // sum of the reached segments' angular depths
    std::vector<double> totalLength;        // sum of the reached segments' lengths, the root included
    std::vector<double> metricTotal;        // sum of the metric lengths of the least routes
    std::vector<double> weightedTotalDepth; // sum of length x angular depth (map units x turn units)
    std::vector<double> choice;             // empty when choice was not asked for
    std::vector<double> weightedChoice;     // each route weighted by the lengths of its two ends
};

struct AngularMeasures {
    std::vector<RadiusMeasures> radii; // radius n first when asked for, then the radii in order
};

// The measures at every radius asked for. Two routes tie when they turn by the same angle and their
// lengths differ by at most a relative 1e-9; the results do not depend on the number of threads.
// Throws std::invalid_argument for a radius that is not positive and finite (or not whole for Steps).
AngularMeasures angularMeasures(const network::SegmentGraph& graph, const AngularOptions& options);

} // namespace vendral::search
