#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The engine: the analysis of whole towns and cities, without the window's 500-line tables. Lines and
// crossings are numbered from 0 here; front ends add 1 where the window's files number from 1.
namespace vendral::engine {

// An axial line in map coordinates.
struct Line {
    double x1, y1, x2, y2;
};

enum class Arithmetic {
    // Exactly the window's crossing test: coordinates stored as float (as the window's line table holds
    // them) and every working value rounded to float. A map traced in the window gets the window's
    // junctions, bit for bit.
    Single,
    // The same test in double, on coordinates shifted to the map's minimum corner, so that national-grid
    // coordinates with six or seven digits keep their precision; crossing points are shifted back.
    ShiftedDouble,
};

struct CrossingOptions {
    Arithmetic arithmetic = Arithmetic::Single;
    // In map units; 0 = off. Two lines that do not cross are also joined when an end of one lies within
    // this distance of the other line (gaps left by digitising). The crossing is placed at that end.
    double tolerance = 0;
};

struct Crossing {
    std::uint32_t first, second; // line indices, first < second
    double x, y;
    bool byTolerance = false; // joined by the tolerance, not by the crossing test
};

// Coordinates must be finite (front ends reject others).
// Every pair of lines that cross, each pair once, sorted by (first, second): in Single arithmetic the
// set and order of the window's pairwise search. The point is computed along the first line.
//
// Lines are found through a uniform grid, so the time grows with lines + crossings. Candidate pairs are
// those whose bounding boxes, each widened by a sixteenth of its line's length, share a cell: the only
// pairs this can miss are ones the pairwise loop joins through rounding alone, when two nearly collinear
// lines far apart give a denominator made of rounding error.
std::vector<Crossing> findCrossings(std::span<const Line> lines, const CrossingOptions& options = {});

// The same by testing every pair: O(n^2), the reference for findCrossings.
std::vector<Crossing> findCrossingsPairwise(std::span<const Line> lines, const CrossingOptions& options = {});

} // namespace vendral::engine
