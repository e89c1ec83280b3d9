/*
 * Decides per line whether to keep it after the stray-click, disconnected or freestanding check,
 * and applies those verdicts. Every check returns KeepFlags with entry i - 1 for line i, and
 * countMarked and deleteUnflagged both treat only a flag of 1 as keep. deleteUnflagged rewrites
 * LineTable and lineCount, so flags made before a deletion no longer match the lines.
 */
#include "core/checks/LineCheck.h"

#include "core/model/ProjectModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace vendral {

bool isRogue(const Segment& line)
{
    const float width = std::fabs(line.x2 - line.x1);
    const float height = std::fabs(line.y2 - line.y1);
    // Strict on both axes: a 49 by 49 line is rogue, but a 50 by 0 line is kept.
    return width < RogueExtent && height < RogueExtent;
}

KeepFlags rogueKeepFlags(std::span<const Segment> lines)
{
    KeepFlags keepFlags;
    keepFlags.reserve(lines.size());
    for (const Segment& line : lines)
        keepFlags.push_back(isRogue(line) ? 0 : 1);
    return keepFlags;
}

KeepFlags disconnectedKeepFlags(const ProjectModel& model)
{
    const int lines = model.linesInUse();
    const int junctionCount = model.junctionsInUse();
    KeepFlags keepFlags(static_cast<std::size_t>(lines), 1);
    for (int line = 1; line <= lines; ++line) {
        int junctions = 0;
        for (int k = 1; k <= junctionCount; ++k)
            junctions += model.IncidenceMatrix(line, k);
        // A line with no junction in its incidence row, over the junctions in use, is marked for
        // deletion.
        if (junctions == 0)
            keepFlags[static_cast<std::size_t>(line - 1)] = 0;
    }
    return keepFlags;
}

KeepFlags freestandingKeepFlags(const ProjectModel& model)
{
    KeepFlags keepFlags = disconnectedKeepFlags(model);
    // When every crossing fit in the junction table, the incidence rows are complete and the
    // disconnected verdict stands.
    if (!model.junctionTableOverflowed())
        return keepFlags;
    // Otherwise, any line with a recorded crossing is kept again, whatever its incidence row says.
    for (int line = 1; line <= model.linesInUse(); ++line)
        if (model.LineCrossings(line) > 0)
            keepFlags[static_cast<std::size_t>(line - 1)] = 1;
    return keepFlags;
}

int countMarked(std::span<const std::int16_t> keepFlags)
{
    // Only a 1 keeps a line (see deleteUnflagged), so anything else counts as marked.
    return static_cast<int>(
        std::count_if(keepFlags.begin(), keepFlags.end(), [](std::int16_t f) { return f != 1; }));
}

int deleteUnflagged(ProjectModel& model, std::span<const std::int16_t> keepFlags)
{
    const int lineCount = model.linesInUse();
    if (keepFlags.size() < static_cast<std::size_t>(lineCount))
        throw std::invalid_argument("deleteUnflagged: fewer flags than lines");

    std::vector<std::array<float, 4>> keptLines;
    for (int i = 1; i <= lineCount; ++i)
        if (keepFlags[static_cast<std::size_t>(i - 1)] == 1)
            keptLines.push_back(
                {model.LineTable(i, 1), model.LineTable(i, 2), model.LineTable(i, 3), model.LineTable(i, 4)});

    model.lineCount = static_cast<std::int16_t>(keptLines.size());
    model.LineTable.fill(0.0f);
    for (int i = 1; i <= model.lineCount; ++i)
        for (int c = 1; c <= 4; ++c)
            model.LineTable(i, c) =
                keptLines[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(c - 1)];

    const int removed = lineCount - model.lineCount;
    // Any removal renumbers the lines, so stored junctions would refer to the old numbers.
    if (removed > 0)
        model.intersectionsComputed = 0;
    return removed;
}

} // namespace vendral
