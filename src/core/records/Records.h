#pragma once

#include "core/model/ProjectModel.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace vendral {

// A single-precision field: rounded to seven significant digits, period as decimal separator in every
// locale, trailing zeros of the fraction dropped and the point with them (120, 96.5, 0.25, 1).
//
// - Magnitudes below 1 keep a zero before the point ("0.25", "-0.5").
// - Plain notation while the decimal exponent of the rounded value lies in -4 .. 6, i.e. for
//   1E-04 <= |v| < 1E+07 after rounding (0.0001f, whose stored value lies just below 1E-04, is written
//   "0.0001"). Outside that range: mantissa with trailing zeros dropped, "E", the exponent's sign and
//   at least two digits ("1.234568E+07", "1.5E-05", "1E+07").
// - Zero of either sign is written "0".
// - NaN and the infinities never come from the model; if one does, it is written "NaN", "Inf" or
//   "-Inf", which the usual numeric readers (strtod, R, Python) accept, rather than a 0 that would pass
//   for a real value.
std::string formatSingle(float value);

// Appends comma-separated records to a string: fields separated by a single comma, no blanks, every
// record ended by carriage return and line feed.
class RecordWriter {
public:
    explicit RecordWriter(std::string& out) : out_(out) {}

    // A text field in double quotes, written as given (no escaping).
    RecordWriter& text(std::string_view value);
    // An integer field in plain decimal digits, a minus sign when negative.
    RecordWriter& integer(long value);
    // A single-precision field as formatSingle writes it.
    RecordWriter& single(float value);
    // Ends the current record; with no field written it is an empty record.
    void endRecord();
    // A whole record of text fields.
    void textRecord(std::initializer_list<std::string_view> texts);

private:
    void separate();

    std::string& out_;
    bool fieldWritten_ = false;
};

// The five text files, each returned whole as the bytes to write. The model versions read each count
// once and write rows 1 .. count; the span versions take rows of any length, numbered from 1.

std::string axialLinesFile(const ProjectModel& model);
std::string junctionsFile(const ProjectModel& model);
std::string dataMatrixFile(const ProjectModel& model);
std::string lineValuesFile(const ProjectModel& model);
std::string junctionValuesFile(const ProjectModel& model);

// lineRows: four singles per line (start X, start Y, end X, end Y), line after line.
std::string axialLinesFile(std::span<const float> lineRows);
// junctionRows: four singles per junction (first line, second line, X, Y), junction after junction.
std::string junctionsFile(std::span<const float> junctionRows);
// incidence: row i (line i) starts at element (i - 1) * rowStride and holds junctionCount entries.
std::string dataMatrixFile(std::span<const std::int16_t> incidence, std::size_t rowStride,
                           std::size_t lineCount, std::size_t junctionCount);
std::string lineValuesFile(std::span<const float> lineValues);
std::string junctionValuesFile(std::span<const float> junctionValues);

} // namespace vendral
