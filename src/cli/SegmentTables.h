#pragma once

#include "cli/AtomicFile.h"
#include "cli/LineLayer.h"
#include "cli/SegmentAnalysis.h"

#include <optional>
#include <string>
#include <vector>

namespace vendral::cli {

// The measure columns of a segment: its length, connectivity and angular connectivity, then for each
// radius (n first) the angular measures named with the radius ("choice_r800"). The GIS layer and
// the table show the same values; whole numbers are marked so that they are written as such.
struct SegmentColumn {
    std::string name;
    bool integer = false;
};
std::vector<SegmentColumn> segmentMeasureColumns(const SegmentAnalysis& analysis);

// The values of the segment written in row `row` (build order), in the order of the columns; an
// undefined measure is empty.
std::vector<std::optional<double>> segmentMeasureValues(const SegmentAnalysis& analysis, std::size_t row);

// segment-measures.csv: per segment its number, its line's number (and id), its end points, then the
// measure columns; comma-separated with a header, numbers in the shortest form that reads back exactly.
void writeSegmentMeasures(const LineLayer& layer, const SegmentAnalysis& analysis, AtomicFile& out);

} // namespace vendral::cli
