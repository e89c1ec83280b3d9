/*
 * Builds the program's comma-separated text files from model tables and value arrays. Each file
 * function reserves its output string once, from an estimate of the widest record, then drives a
 * RecordWriter over it: quoted title and heading records, each followed by an empty record, then
 * one record per row, numbered from 1. RecordWriter remembers only whether the current record
 * already has a field, so commas fall between fields, and endRecord starts the next record clean.
 * The ProjectModel overloads cut each table down to its rows in use and pass it to the span
 * overloads, which do the writing.
 */
#include "core/records/Records.h"

#include "core/text/Conversions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace vendral {

namespace {

// Longest single field: sign, seven digits, point, "E", exponent sign and two digits.
constexpr std::size_t MaxSingleChars = 13;
// The CR LF that endRecord writes after every record.
constexpr std::size_t RecordEndChars = 2;

// NaN, the infinities and zero are settled before to_chars so their spellings are fixed; to_chars
// would write "-0" for negative zero, which compares equal to 0 here.
void appendSingle(std::string& out, float value)
{
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "Inf" : "-Inf";
        return;
    }
    if (value == 0.0f) { // also -0
        out += '0';
        return;
    }
    // Shortest %.7g form: rounds the exact stored value to seven significant digits, drops trailing
    // zeros, and switches to an exponent below 1e-4 or from 1e7 on, judged after rounding. to_chars
    // never consults the locale.
    char buffer[32];
    // Thirty-two characters leave ample room for a seven-digit general form, so to_chars cannot
    // run short; 12345678.0f comes out as "1.234568e+07".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    // Only the exponent marker can be 'e' here, since NaN and the infinities never reach to_chars;
    // "1.5e-05" becomes "1.5E-05".
    for (char* p = buffer; p != result.ptr; ++p) {
        if (*p == 'e')
            *p = 'E';
    }
    out.append(buffer, result.ptr);
}

void appendInteger(std::string& out, long value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// Divides by ten until one digit is left, so 0 gives 1 and 250 gives 3; it sizes the widest record
// number.
std::size_t decimalDigits(std::size_t value)
{
    std::size_t digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}

constexpr std::string_view NormalisedNote =
    "Access and Integration Values are Normalised from 0 (Lowest) to 1 (Highest)";

// Title and normalisation note, each with its empty record, then the heading and its empty record,
// then "number,value" per value.
std::string valuesFile(std::string_view title, std::string_view numberHeading, std::span<const float> values)
{
    std::string out;
    // Each value record takes its number, a comma, the longest single and CR LF, so 1000 values
    // reserve 256 + 1000 × (4 + 1 + 13 + 2) = 20,256 bytes.
    out.reserve(256 + values.size() * (decimalDigits(values.size()) + 1 + MaxSingleChars + RecordEndChars));
    RecordWriter records(out);
    records.textRecord({title});
    records.endRecord();
    records.textRecord({NormalisedNote});
    records.endRecord();
    records.textRecord({numberHeading, "Access/Integration Value"});
    records.endRecord();
    for (std::size_t i = 0; i < values.size(); ++i) {
        records.integer(static_cast<long>(i + 1)).single(values[i]);
        records.endRecord();
    }
    return out;
}

} // namespace

std::string formatSingle(float value)
{
    std::string text;
    appendSingle(text, value);
    return text;
}

void RecordWriter::separate()
{
    if (fieldWritten_)
        out_ += ',';
    fieldWritten_ = true;
}

RecordWriter& RecordWriter::text(std::string_view value)
{
    separate();
    out_ += '"';
    out_ += value;
    out_ += '"';
    return *this;
}

RecordWriter& RecordWriter::integer(long value)
{
    separate();
    appendInteger(out_, value);
    return *this;
}

RecordWriter& RecordWriter::single(float value)
{
    separate();
    appendSingle(out_, value);
    return *this;
}

void RecordWriter::endRecord()
{
    out_ += "\r\n";
    fieldWritten_ = false;
}

// Ends the record itself, so the callers' extra endRecord writes the empty record that follows
// each heading.
void RecordWriter::textRecord(std::initializer_list<std::string_view> texts)
{
    for (const std::string_view value : texts)
        text(value);
    endRecord();
}

std::string axialLinesFile(std::span<const float> lineRows)
{
    // Values past the last full row of four are not written.
    const std::size_t lines = lineRows.size() / 4;
    std::string out;
    // Per record: the number, four times a comma and the longest single, and CR LF; 3 lines
    // reserve 256 + 3 × (1 + 56 + 2) bytes.
    out.reserve(256 + lines * (decimalDigits(lines) + 4 * (1 + MaxSingleChars) + RecordEndChars));
    RecordWriter records(out);
    records.textRecord({"Number and Position of Axial Lines"});
    records.endRecord();
    records.textRecord({"Line Number", "Start X Coord", "Start Y Coord", "End X Coord", "End Y Coord"});
    records.endRecord();
    for (std::size_t i = 0; i < lines; ++i) {
        const float* row = &lineRows[4 * i];
        records.integer(static_cast<long>(i + 1)).single(row[0]).single(row[1]).single(row[2]).single(row[3]);
        records.endRecord();
    }
    return out;
}

std::string junctionsFile(std::span<const float> junctionRows)
{
    const std::size_t junctions = junctionRows.size() / 4;
    std::string out;
    // Each line-number field takes at most seven characters: a comma and a 16-bit integer such as
    // -32768.
    out.reserve(256 +
                junctions * (decimalDigits(junctions) + 2 * 7 + 2 * (1 + MaxSingleChars) + RecordEndChars));
    RecordWriter records(out);
    records.textRecord({"Number and Position of Junctions/Nodes"});
    records.endRecord();
    records.textRecord(
        {"Junction Number", "First Intersecting Line", "Second Intersecting Line", "X Coord", "Y Coord"});
    records.endRecord();
    for (std::size_t j = 0; j < junctions; ++j) {
        const float* row = &junctionRows[4 * j];
        // Line numbers are whole numbers held in single-precision cells.
        records.integer(static_cast<long>(j + 1))
            .integer(toInt16HalfEven(row[0]))
            .integer(toInt16HalfEven(row[1]))
            .single(row[2])
            .single(row[3]);
        records.endRecord();
    }
    return out;
}

std::string dataMatrixFile(std::span<const std::int16_t> incidence, std::size_t rowStride,
                           std::size_t lineCount, std::size_t junctionCount)
{
    // With either count zero no cell is read, and the test also keeps lineCount - 1 from wrapping.
    // Otherwise rows must not overlap and the last must fit: 3 lines of 8 junctions at stride 10
    // read up to element 2 × 10 + 8 = 28.
    if (lineCount > 0 && junctionCount > 0 &&
        (junctionCount > rowStride || (lineCount - 1) * rowStride + junctionCount > incidence.size()))
        throw std::invalid_argument("dataMatrixFile: block does not fit the incidence rows");

    // Every record is "i,j,c\r\n" with c one digit for 0 and 1; one allocation for up to 250,000.
    const std::size_t recordChars =
        decimalDigits(lineCount) + decimalDigits(junctionCount) + 3 + RecordEndChars;
    std::string out;
    out.reserve(256 + lineCount * junctionCount * recordChars);
    RecordWriter records(out);
    records.textRecord({"Data Matrix: 1 is Connected, 0 is Not Connected"});
    records.endRecord();
    records.textRecord({"Line Number", "Junction Number", "Connectivity"});
    records.endRecord();
    for (std::size_t i = 0; i < lineCount; ++i) {
        // Rows lie rowStride apart; only the first junctionCount entries of each are written.
        const std::int16_t* row = &incidence[i * rowStride];
        for (std::size_t j = 0; j < junctionCount; ++j) {
            records.integer(static_cast<long>(i + 1)).integer(static_cast<long>(j + 1)).integer(row[j]);
            records.endRecord();
        }
    }
    return out;
}

std::string lineValuesFile(std::span<const float> lineValues)
{
    return valuesFile("Accessibility or Integration Values of the Axial Lines", "Line Number", lineValues);
}

std::string junctionValuesFile(std::span<const float> junctionValues)
{
    return valuesFile("Accessibility or Integration Values of the Junctions/Nodes", "Junction/Node Number",
                      junctionValues);
}

std::string axialLinesFile(const ProjectModel& model)
{
    // The line table is read from row 1 as lines × 4 consecutive floats.
    const std::size_t lines = static_cast<std::size_t>(model.linesInUse());
    return axialLinesFile(std::span<const float>(model.LineTable.row(1), lines * 4));
}

std::string junctionsFile(const ProjectModel& model)
{
    const std::size_t junctions = static_cast<std::size_t>(model.junctionsInUse());
    return junctionsFile(std::span<const float>(model.JunctionTable.row(1), junctions * 4));
}

std::string dataMatrixFile(const ProjectModel& model)
{
    const auto& matrix = model.IncidenceMatrix;
    const std::size_t lines = static_cast<std::size_t>(model.linesInUse());
    const std::size_t junctions = static_cast<std::size_t>(model.junctionsInUse());
    // The span runs rows × cols cells from row 1 with cols as the stride; dataMatrixFile checks
    // that the block in use fits.
    const std::span<const std::int16_t> cells(matrix.row(1),
                                              static_cast<std::size_t>(matrix.rows) * matrix.cols);
    return dataMatrixFile(cells, static_cast<std::size_t>(matrix.cols), lines, junctions);
}

std::string lineValuesFile(const ProjectModel& model)
{
    const std::size_t lines = static_cast<std::size_t>(model.linesInUse());
    // The values are read from element 0, unlike the tables, which are read from row 1.
    return lineValuesFile(std::span<const float>(model.LineValues.data(), lines));
}

std::string junctionValuesFile(const ProjectModel& model)
{
    const std::size_t junctions = static_cast<std::size_t>(model.junctionsInUse());
    return junctionValuesFile(std::span<const float>(model.JunctionValues.data(), junctions));
}

} // namespace vendral
