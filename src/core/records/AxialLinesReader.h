#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vendral {

// What a reader of axial-lines files accepts beyond the format itself.
struct AxialLinesLimits {
    // More line records than this and the file is refused.
    std::size_t maxLines = std::numeric_limits<std::size_t>::max();
    // A coordinate of larger magnitude is refused. Non-finite coordinates are always refused.
    float maxMagnitude = std::numeric_limits<float>::max();
};

struct AxialLinesReadError {
    std::size_t line = 0; // line of the file, from 1; 0 when the fault lies in the file as a whole
    std::string reason;
};

struct AxialLinesRead {
    // Four singles per line (start X, start Y, end X, end Y), line after line, as axialLinesFile
    // takes them. Empty whenever error is set: a file is read whole or not at all.
    std::vector<float> lineRows;
    std::optional<AxialLinesReadError> error;

    std::size_t lineCount() const { return lineRows.size() / 4; }
};

// The heading that opens every axial-lines file.
inline constexpr std::string_view AxialLinesHeading = "\"Number and Position of Axial Lines\"";

// Whether the text opens as an axial-lines file does (its first line is the heading).
bool isAxialLinesFile(std::string_view text);

// Reads an axial-lines file as axialLinesFile writes it: the heading, an empty record, the column
// headings, an empty record, then one record "number,x1,y1,x2,y2" per line numbered from 1. Records
// may end in CR LF or LF, fields may carry blanks around them and empty records may follow the last
// line; anything else is an error naming the line of the file.
AxialLinesRead readAxialLinesFile(std::string_view text, const AxialLinesLimits& limits = {});

} // namespace vendral
