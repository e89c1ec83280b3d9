#pragma once

#include "cli/AtomicFile.h"
#include "core/engine/Crossings.h"

#include <span>
#include <string>

namespace vendral::cli {

// The window's text files, through the same record functions the window uses, for any number of
// lines and junctions (numbered from 1, junctions in pair order as the window numbers them).

// The lines as the window's line table holds them, in single precision.
std::string axialLinesText(std::span<const engine::Line> lines);
std::string junctionsText(std::span<const engine::Crossing> crossings);

// The line-by-junction data matrix grows as lines x junctions, so it is written record by record
// rather than held whole.
void writeDataMatrix(std::size_t lineCount, std::span<const engine::Crossing> crossings, AtomicFile& out);

} // namespace vendral::cli
