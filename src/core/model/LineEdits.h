#pragma once

#include "core/model/ProjectModel.h"

#include <span>

namespace vendral {

// Edits of the stored axial lines that whole files and single commands make. Each leaves the
// junctions stale (intersectionsComputed 0), so the next analysis finds them afresh.

// Rows 1 .. lineCount of LineTable: four singles per line (start X, start Y, end X, end Y).
// Throws std::out_of_range when lineCount lies outside the table, as linesInUse does.
std::span<const float> storedLineRows(const ProjectModel& model);

// The stored lines become the given rows, four singles per line; the rows beyond them are 0.
// Throws std::invalid_argument for more than MaxLines lines or a partial row.
void replaceLines(ProjectModel& model, std::span<const float> rows);

// Removes the last stored line and clears its row. False, and nothing changed, when there is none.
bool removeLastLine(ProjectModel& model);

} // namespace vendral
