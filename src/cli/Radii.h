#pragma once

#include "core/search/AngularSearch.h"

#include <optional>
#include <string>
#include <vector>

namespace vendral::cli {

// How a segment analysis limits the routes from each segment: by their length in map units, by their
// total turn in right angles, or by their number of segments.
using RadiusKind = search::RadiusKind;

// The radii of a segment analysis: radius n (no limit) when asked, and the finite radii in the order
// given, each once.
struct SegmentRadii {
    bool n = true;
    std::vector<double> finite;
};

// The radii of `--radius` as typed, each item "n" or a number: for a segment analysis, numbers above
// 0 (whole numbers for steps); for an axial analysis, whole numbers of steps from 1, with radius n
// always computed. Each throws std::invalid_argument with the reason for an item that is neither.
SegmentRadii parseSegmentRadii(const std::vector<std::string>& items, RadiusKind kind);
std::vector<int> parseAxialRadii(const std::vector<std::string>& items);

// The ending of a measure column at this radius: "_rn", "_r800", "_r1_5" (a point cannot stand in a
// Shapefile field name).
std::string radiusSuffix(std::optional<double> radius);

// The name of a radius kind for the summary and the options: metric, angular, steps.
const char* radiusKindName(RadiusKind kind);

} // namespace vendral::cli
