/*
 * Exposes and rewrites the rows of LineTable that lineCount covers, treating each line as four
 * consecutive floats of the row-major table so rows can be read or replaced as one flat span. Each
 * edit resets intersectionsComputed to 0.
 */
#include "core/model/LineEdits.h"

#include <cstdint>
#include <stdexcept>

namespace vendral {

std::span<const float> storedLineRows(const ProjectModel& model)
{
    return {model.LineTable.row(1), static_cast<std::size_t>(model.linesInUse()) * 4};
}

void replaceLines(ProjectModel& model, std::span<const float> rows)
{
    if (rows.size() % 4 != 0)
        throw std::invalid_argument("replaceLines: the rows do not hold four coordinates per line");
    if (rows.size() / 4 > static_cast<std::size_t>(MaxLines))
        throw std::invalid_argument("replaceLines: more lines than the line table holds");
    // Clearing the whole table first keeps rows past the new count at 0: four lines replacing ten
    // leave rows 5..10 zeroed.
    model.LineTable.fill(0.0f);
    const int lines = static_cast<int>(rows.size() / 4);
    for (int i = 1; i <= lines; ++i)
        for (int c = 1; c <= 4; ++c)
            model.LineTable(i, c) = rows[static_cast<std::size_t>((i - 1) * 4 + (c - 1))];
    model.lineCount = static_cast<std::int16_t>(lines);
    model.intersectionsComputed = 0;
}

bool removeLastLine(ProjectModel& model)
{
    const int last = model.linesInUse();
    if (last == 0)
        return false;
    for (int c = 1; c <= 4; ++c)
        model.LineTable(last, c) = 0.0f;
    model.lineCount = static_cast<std::int16_t>(last - 1);
    model.intersectionsComputed = 0;
    return true;
}

} // namespace vendral
