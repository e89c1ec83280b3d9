#pragma once

// The graph angular analysis runs over: segments (straight pieces of street) and the turns between
// them, stored as compressed rows over directed segment states.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vendral::network {

// Turns are whole numbers of turn units, so that routes add up exactly and ties are true ties: a right
// angle is 2^20 units (about 0.0001 degree each), a reversal twice that.
inline constexpr std::uint32_t TurnUnitsPerRightAngle = 1u << 20;

// The turn from travelling along (dx1, dy1) to travelling along (dx2, dy2), in turn units: the angle
// between the two directions rounded to the nearest unit; 0 straight on, 2 * TurnUnitsPerRightAngle for
// a reversal. Both vectors must be non-zero.
std::uint32_t turnUnits(double dx1, double dy1, double dx2, double dy2);

// A segment in map coordinates, with the input line (a straight piece of a feature) it was cut from.
struct Segment {
    double x1, y1, x2, y2;
    std::uint32_t line;
};

// Segments are numbered in Hilbert order of their midpoints, so that a search touches memory that lies
// close together. Segment s has two directed states: 2s travels from (x1, y1) to (x2, y2), 2s + 1 the
// other way. The edges of a state lead to the states a route can go on in after leaving the segment
// through the end it travels towards: a route enters a segment at one end and leaves it at the other.
struct SegmentGraph {
    std::vector<Segment> segments;
    std::vector<double> length;            // per segment, in map units
    std::vector<std::uint32_t> offsets;    // per state, into targets and turns; 2 * segments + 1 entries
    std::vector<std::uint32_t> targets;    // the state each edge leads to
    std::vector<std::uint32_t> turns;      // the turn of each edge, in turn units
    std::vector<std::uint32_t> buildOrder; // segment s was built as the buildOrder[s]-th segment

    std::size_t segmentCount() const { return segments.size(); }
    std::size_t stateCount() const { return offsets.empty() ? 0 : offsets.size() - 1; }
    std::span<const std::uint32_t> targetsOf(std::uint32_t state) const
    {
        return {targets.data() + offsets[state], targets.data() + offsets[state + 1]};
    }
    std::span<const std::uint32_t> turnsOf(std::uint32_t state) const
    {
        return {turns.data() + offsets[state], turns.data() + offsets[state + 1]};
    }
};

// Per segment, what its joins give without any search: the distinct segments joined to it at either end,
// and the sum of the turns onto them over its joins (in turn units).
struct SegmentConnectivity {
    std::vector<std::uint32_t> connectivity;
    std::vector<std::uint64_t> angularConnectivity;
};
SegmentConnectivity segmentConnectivity(const SegmentGraph& graph);

// The connected parts of the map: how many, and the number of segments in the largest.
struct SegmentComponents {
    std::size_t count = 0;
    std::size_t largest = 0;
};
SegmentComponents segmentComponents(const SegmentGraph& graph);

} // namespace vendral::network
