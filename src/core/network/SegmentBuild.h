#pragma once

// The steps every segment map shares: leaving out unusable input lines, and turning segments and
// their joins, in build order, into the Hilbert-ordered graph of directed states.

#include "core/engine/Crossings.h"
#include "core/network/SegmentGraph.h"
#include "core/network/SegmentMaps.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vendral::network {

// Which input lines can make segments: not those of zero length, nor those with the same two ends as
// an earlier line (in either order). Counts what it leaves out in the report.
std::vector<bool> usableLines(std::span<const engine::Line> lines, SegmentMapReport& report);

// End 0 of a segment is (x1, y1), end 1 is (x2, y2).
struct SegmentJoin {
    std::uint32_t a, b;
    std::uint8_t endA, endB;
};

// The direction from end 0 to end 1 used for turns. Pieces of one axial line all take the line's own,
// so that they join at a turn of exactly 0 whatever rounding their cut points had.
struct Direction {
    double dx, dy;
};

// A join (a, endA, b, endB) gives an edge from a travelling towards endA into b entering at endB, turning
// from a's travel into the end to b's travel out of it, and the mirror edge from b back into a with the
// same turn. Rows are sorted by target.
SegmentGraph assembleSegmentGraph(std::span<const Segment> segments, std::span<const Direction> directions,
                                  std::span<const SegmentJoin> joins);

} // namespace vendral::network
