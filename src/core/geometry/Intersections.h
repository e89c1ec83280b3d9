#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace vendral {

struct ProjectModel;

// An axial line from its start point (where the mouse button went down) to its end point.
struct Segment {
    float x1, y1, x2, y2;
    friend bool operator==(const Segment&, const Segment&) = default;
};

// A crossing of two lines: their 1-based numbers, first < second, and the crossing point.
struct Junction {
    int first, second;
    float x, y;
};

struct JunctionSearch {
    std::vector<Junction> junctions; // at most the cap, in pair order
    std::size_t crossingCount = 0;   // every crossing found, also those beyond the cap
    std::vector<int> lineCrossings;  // per line (index 0 for line 1): its crossings, also beyond the cap
};

// Tests every pair of lines once, in the order (1,2), (1,3), ..., (2,3), ... and keeps the first
// maxJunctions crossings. Every working value of the pair test is rounded to float when it is formed:
// parallel, collinear and zero-length lines (denominator exactly 0) never cross, and both parameters
// must lie in [0, 1], bounds included, so that touching lines cross.
JunctionSearch findJunctions(std::span<const Segment> lines, std::size_t maxJunctions);

// Rows 1..lineCount of the model's LineTable.
std::vector<Segment> segmentsOf(const ProjectModel& model);

// Stores the junctions in JunctionTable (line numbers as floats), rebuilds the incidence block of lines
// 1..lineCount and junctions 1..junctionCount, keeps the crossing counts (all of them and each line's)
// and marks the intersections as current. The search must
// have been made on the model's current lines; junctions beyond MaxJunctions are not stored.
void applyJunctions(ProjectModel& model, const JunctionSearch& search);

// The whole computation on the model: search its lines with the table's capacity as cap, then apply.
JunctionSearch computeJunctions(ProjectModel& model);

} // namespace vendral
