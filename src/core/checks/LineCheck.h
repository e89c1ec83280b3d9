#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/geometry/Intersections.h"

namespace vendral {

struct ProjectModel;

// A line both of whose extents are below this many map-window units is a stray click, not a street.
inline constexpr float RogueExtent = 50.0f;

// Per-line verdicts of a check: keepFlags[i - 1] belongs to line i, 1 keep, 0 marked for deletion.
using KeepFlags = std::vector<std::int16_t>;

// |end X - start X| < 50 and |end Y - start Y| < 50, both strictly.
bool isRogue(const Segment& line);

// One flag per line, 0 for each rogue line.
KeepFlags rogueKeepFlags(std::span<const Segment> lines);

// One flag per line 1..lineCount, 0 for each line whose incidence row is 0 over junctions
// 1..junctionCount.
KeepFlags disconnectedKeepFlags(const ProjectModel& model);

// The lines that cross no other line: disconnectedKeepFlags, except that when the last Compute
// Intersections found more crossings than the junction table holds, a line whose crossings were not kept
// is judged from all of them, so that the check never offers to delete a line that crosses others.
KeepFlags freestandingKeepFlags(const ProjectModel& model);

// The number of lines marked for deletion (any flag but 1).
int countMarked(std::span<const std::int16_t> keepFlags);

// Removes the lines marked 0 from LineTable, keeping the others in order and numbering them from 1;
// every row beyond the new lineCount reads 0 afterwards. When a line was removed the junctions no
// longer match the lines and intersectionsComputed becomes 0. keepFlags must hold at least lineCount
// flags (std::invalid_argument otherwise). Returns the number of lines removed.
int deleteUnflagged(ProjectModel& model, std::span<const std::int16_t> keepFlags);

} // namespace vendral
