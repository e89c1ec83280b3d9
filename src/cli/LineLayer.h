#pragma once

#include "core/engine/Crossings.h"

#include <any>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace vendral::cli {

// Crossings name their lines by 32-bit indices.
inline constexpr std::size_t MaxLayerLines = std::numeric_limits<std::uint32_t>::max();

// A layer of axial lines as an input format delivers it: coordinates as the file holds them, an
// optional identifier per line, and the arithmetic the crossing test must use for this kind of file.
struct LineLayer {
    std::vector<engine::Line> lines;
    // Empty when the input carries no identifiers; otherwise one per line, as read.
    std::vector<std::string> ids;
    // The program's own axial-lines file was traced in the window and must be joined exactly as the
    // window joins it; map coordinates (CSV, GIS) need double precision.
    engine::Arithmetic arithmetic = engine::Arithmetic::ShiftedDouble;
    // What the input was, for the summary ("axial-lines file", "CSV").
    std::string format;
    // Whatever else a reader knows of its input and a writer of the same kind needs back (the
    // features, attributes and coordinate system of a GIS layer); empty for text files.
    std::any source;
};

} // namespace vendral::cli
