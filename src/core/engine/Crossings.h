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
    // For maps from files, with national-grid coordinates of six or seven digits. Whether two lines
    // meet is decided exactly on the coordinates as given (orientation tests that rounding cannot fool),
    // so lines that touch are always joined and lines that miss by the last bit never are. Joined:
    // lines that cross, an end on the other line's interior, ends that coincide, and collinear lines
    // that overlap or meet end to end (two pieces drawn along one street are one street). Never:
    // parallel lines apart, zero-length lines. The crossing point: an end that touches the other line
    // is the point, its coordinates exactly as given, so shared ends stay bit-identical (the first
    // line's ends before the second's); collinear lines meet at the end of their common part nearest
    // the first line's start; a proper crossing is computed in double along the first line, on
    // coordinates shifted to the map's minimum corner, then shifted back.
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
// those whose bounding boxes share a cell; lines that meet have boxes that share a point, so none is
// missed. In Single arithmetic each box is also widened by a sixteenth of its line's length, for ends
// the window's rounding joins a little beyond a box; only nearly collinear lines far apart, whose
// denominator is made of rounding error, can be joined by the pairwise loop and missed here.
std::vector<Crossing> findCrossings(std::span<const Line> lines, const CrossingOptions& options = {});

// The same by testing every pair: O(n^2), the reference for findCrossings.
std::vector<Crossing> findCrossingsPairwise(std::span<const Line> lines, const CrossingOptions& options = {});

} // namespace vendral::engine
