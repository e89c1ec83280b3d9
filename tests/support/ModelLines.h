#pragma once

#include "core/geometry/Intersections.h"
#include "core/model/ProjectModel.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace vendral {

// Lines print as their four coordinates in test failures.
inline void PrintTo(const Segment& l, std::ostream* os)
{
    *os << "{" << l.x1 << ", " << l.y1 << ", " << l.x2 << ", " << l.y2 << "}";
}

} // namespace vendral

namespace vendral::testing {

// Puts the lines into the model's LineTable as rows 1..n and sets lineCount.
inline void setLines(ProjectModel& model, const std::vector<Segment>& lines)
{
    model.lineCount = 0;
    for (const Segment& l : lines) {
        model.lineCount = static_cast<std::int16_t>(model.lineCount + 1);
        model.LineTable(model.lineCount, 1) = l.x1;
        model.LineTable(model.lineCount, 2) = l.y1;
        model.LineTable(model.lineCount, 3) = l.x2;
        model.LineTable(model.lineCount, 4) = l.y2;
    }
}

// Appends the lines after the model's last one, as tracing would, and marks the junctions stale.
inline void storeLines(ProjectModel& model, const std::vector<Segment>& lines)
{
    std::vector<Segment> all = segmentsOf(model);
    all.insert(all.end(), lines.begin(), lines.end());
    setLines(model, all);
    model.intersectionsComputed = 0;
}

// Rows 1..rows of LineTable, also rows beyond lineCount.
inline std::vector<Segment> storedLines(const ProjectModel& model, int rows)
{
    std::vector<Segment> lines;
    for (int i = 1; i <= rows; ++i)
        lines.push_back(
            {model.LineTable(i, 1), model.LineTable(i, 2), model.LineTable(i, 3), model.LineTable(i, 4)});
    return lines;
}

} // namespace vendral::testing
