#pragma once

// Segment maps: the segment graph built from axial lines (cut at their crossings) or from road-centre
// lines (joined where their ends meet).

#include "core/engine/Crossings.h"
#include "core/network/SegmentGraph.h"

#include <cstddef>
#include <span>

namespace vendral::network {

// What a build made and what it left out.
struct SegmentMapReport {
    std::size_t segments = 0;
    std::size_t joins = 0;             // meetings of two segments: each gives an edge in both directions
    std::size_t stubsDropped = 0;      // axial lines only
    std::size_t zeroLengthDropped = 0; // input lines with both ends equal
    std::size_t duplicatesDropped = 0; // input lines with the same two ends as an earlier one, either way
    std::size_t collapsedDropped = 0;  // road pieces whose two ends fall within the tolerance of each other
    // Road-centre lines only, counted by meeting point: where three or more segments meet, and where a
    // segment ends meeting none.
    std::size_t junctions = 0;
    std::size_t deadEnds = 0;
};

struct SegmentMap {
    SegmentGraph graph;
    SegmentMapReport report;
};

struct AxialSegmentOptions {
    // An end piece beyond a line's first or last crossing shorter than this percentage of its line is
    // dropped: the overshoot of a line drawn past the street it meets. 0 keeps every piece.
    double stubPercent = 40;
};

// Each line cut at its crossings (findCrossings gives them, each pair once). Pieces of one line join
// straight on; at a crossing every piece of one line that ends there joins every piece of the other that
// ends there, at the angle between them. Segment::line is the index into lines. Throws
// std::invalid_argument for a crossing with a line index out of range.
SegmentMap segmentsFromAxialLines(std::span<const engine::Line> lines,
                                  std::span<const engine::Crossing> crossings,
                                  const AxialSegmentOptions& options = {});

// Each straight piece of a road-centre line is one segment. Pieces join only where their ends meet,
// never where they cross, so bridges and tunnels stay apart: ends that are exactly equal, or with a
// tolerance > 0 (map units), ends linked by a chain of distances within it. Every two segments with an
// end at one meeting point join at the angle between them. Segment::line is the index into pieces.
SegmentMap segmentsFromRoadLines(std::span<const engine::Line> pieces, double tolerance = 0);

} // namespace vendral::network
