#pragma once

// The field's angular measures of one segment at one radius, from the sums of the search. Each is
// undefined (nullopt) where its formula divides by zero.

#include "core/search/AngularSearch.h"

#include <cstdint>
#include <optional>

namespace vendral::search {

// What the search summed for one segment at one radius.
struct SegmentSums {
    std::uint32_t nodeCount = 0;   // NC: segments reached, the segment itself included
    std::uint64_t totalDepth = 0;  // TD in turn units
    double totalLength = 0;        // of the segments reached, the segment itself included
    double metricTotal = 0;        // sum of the metric lengths of the least-angle routes
    double weightedTotalDepth = 0; // sum of length x depth, in map units x turn units
};
SegmentSums sumsOf(const RadiusMeasures& measures, std::uint32_t segment);

// Turn units as right angles (exact: a power of two apart).
double rightAngles(std::uint64_t turnUnits);

// Mean depth TD / (NC - 1), in right angles; defined for NC >= 2.
std::optional<double> angularMeanDepth(const SegmentSums& sums);
// Integration NC^2 / TD (TD in right angles); defined for TD > 0.
std::optional<double> angularIntegration(const SegmentSums& sums);
// Normalised angular integration NAIN = NC^1.2 / (TD + 2).
std::optional<double> nain(const SegmentSums& sums);
// Normalised angular choice NACH = log(CH + 1) / log(TD + 3).
std::optional<double> nach(double choice, const SegmentSums& sums);
// Mean metric length of the least-angle routes, metric total / (NC - 1); defined for NC >= 2.
std::optional<double> metricMeanDepth(const SegmentSums& sums);
// Weighted TD: sum of length x depth (depth in right angles).
double weightedTotalDepth(const SegmentSums& sums);
// Weighted integration (total length)^2 / weighted TD; defined for weighted TD > 0.
std::optional<double> weightedIntegration(const SegmentSums& sums);

} // namespace vendral::search
