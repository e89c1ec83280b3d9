#pragma once

#include "core/geometry/Intersections.h"
#include "core/model/ProjectModel.h"

#include <cstdint>
#include <vector>

namespace vendral::testing {

// Puts the lines into the model's LineTable as rows 1..n and sets lineCount.
inline void setLines(ProjectModel& model, const std::vector<Segment>& lines)
{
    model.lineCount = static_cast<std::int16_t>(lines.size());
    for (int i = 1; i <= model.lineCount; ++i) {
        const Segment& l = lines[static_cast<std::size_t>(i - 1)];
        model.LineTable(i, 1) = l.x1;
        model.LineTable(i, 2) = l.y1;
        model.LineTable(i, 3) = l.x2;
        model.LineTable(i, 4) = l.y2;
    }
}

} // namespace vendral::testing
