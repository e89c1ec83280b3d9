#pragma once

#include "cli/LineLayer.h"

#include <string>
#include <string_view>

namespace vendral::cli {

// Whether a first line is the header of a CSV of lines: it names x1, y1, x2 and y2.
bool isLinesCsvHeader(std::string_view firstLine);

// Reads a CSV of lines: a header naming x1, y1, x2, y2 in any order (names matched without regard
// to case; other columns allowed and ignored; an optional id column carried through as text), then
// one record per line with the header's number of fields. Blank lines are skipped. Coordinates are
// read in double precision and the layer asks for the shifted double-precision crossing test.
// Throws InputError.
LineLayer readLinesCsv(const std::string& fileName);

} // namespace vendral::cli
