/*
 * Reads an axial-lines text file held in memory. After an optional UTF-8 byte order mark come four
 * fixed preamble lines: a heading, a blank line, the column headings and another blank line. Then
 * come records of a line number and four coordinates, numbered from 1 in sequence. Each record is
 * parsed as single-precision floats and appended as four values to the result's lineRows. Reading
 * stops at the first fault, which is returned with its line number and a reason.
 */
#include "core/records/AxialLinesReader.h"

#include "core/records/Records.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace vendral {

namespace {

// The third line must match this exactly, quotes included, once its blanks are trimmed.
constexpr std::string_view ColumnHeadings =
    "\"Line Number\",\"Start X Coord\",\"Start Y Coord\",\"End X Coord\",\"End Y Coord\"";
// These names are used in fault messages, in the same order as the four values of a row.
constexpr std::array<std::string_view, 4> CoordinateNames = {"start X", "start Y", "end X", "end Y"};
// The mark is removed only at the very start of the text, before the first line.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view s)
{
    // A '\r' counts as blank, so files with CRLF line ends read the same as files with LF.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Splits the text into its lines, without their ends; a last line without an end counts.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : rest_(text)
    {
        if (rest_.starts_with(ByteOrderMark))
            rest_.remove_prefix(ByteOrderMark.size());
    }
    bool atEnd() const { return rest_.empty(); }
    std::size_t number() const { return number_; }
    std::string_view next()
    {
        // With no '\n' left, substr takes the rest and the cursor empties. For example "a\n" gives
        // one line and then reports atEnd, so a final newline does not add an empty line.
        const std::size_t end = rest_.find('\n');
        const std::string_view line = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        ++number_;
        return trimmed(line);
    }

private:
    std::string_view rest_;
    std::size_t number_ = 0;
};

// Fields are quoted in messages so that an empty or odd field stays visible.
std::string quoted(std::string_view field)
{
    std::string text;
    text.reserve(field.size() + 2);
    text += '"';
    text += field;
    text += '"';
    return text;
}

// The fixed lines before the records: each must read exactly as written.
std::optional<std::string> preambleFault(std::size_t lineNumber, std::string_view line)
{
    switch (lineNumber) {
    case 1:
        if (line != AxialLinesHeading)
            return "not an axial-lines file: the first line is not " + std::string(AxialLinesHeading);
        return std::nullopt;
    case 3:
        if (line != ColumnHeadings)
            return "the column headings " + std::string(ColumnHeadings) + " are missing";
        return std::nullopt;
    default:
        if (!line.empty())
            return "an empty line is expected here";
        return std::nullopt;
    }
}

std::optional<std::string> parseCoordinate(std::string_view field, std::string_view name,
                                           const AxialLinesLimits& limits, float& value)
{
    // from_chars takes no leading '+' and no spaces, but it does read "inf" and "nan"; the
    // isfinite check below rejects those.
    const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return "the " + std::string(name) + " coordinate " + quoted(field) + " lies beyond single precision";
    // Checking the end pointer rejects trailing text, so "1.5x" is not read as 1.5.
    if (result.ec != std::errc() || result.ptr != field.data() + field.size())
        return "the " + std::string(name) + " coordinate " + quoted(field) + " is not a number";
    if (!std::isfinite(value))
        return "the " + std::string(name) + " coordinate " + quoted(field) + " is not a finite number";
    if (std::fabs(value) > limits.maxMagnitude)
        return "the " + std::string(name) + " coordinate " + quoted(field) + " lies outside -" +
               formatSingle(limits.maxMagnitude) + " .. " + formatSingle(limits.maxMagnitude);
    return std::nullopt;
}

// One line record: its number must be the next in sequence, then four coordinates.
std::optional<std::string> parseRecord(std::string_view line, std::size_t expectedNumber,
                                       const AxialLinesLimits& limits, std::array<float, 4>& row)
{
    std::array<std::string_view, 5> fields;
    std::size_t count = 0;
    // Every field is counted but only the first five are kept. For example "1,2,3,4,5,6" gives a
    // count of 6, and a trailing comma adds an empty sixth field, so both fail.
    for (std::string_view rest = line;; ++count) {
        const std::size_t comma = rest.find(',');
        if (count < fields.size())
            fields[count] = trimmed(rest.substr(0, comma));
        if (comma == std::string_view::npos) {
            ++count;
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    if (count != fields.size())
        return "5 fields expected (the line number and four coordinates), found " + std::to_string(count);

    unsigned long long number = 0;
    const std::string_view numberField = fields[0];
    const auto result = std::from_chars(numberField.data(), numberField.data() + numberField.size(), number);
    if (result.ec != std::errc() || result.ptr != numberField.data() + numberField.size() ||
        number != expectedNumber)
        return "line number " + std::to_string(expectedNumber) + " expected, found " + quoted(numberField);

    // The row is overwritten in place; after a fault it is never appended, so partly parsed values
    // are dropped.
    for (std::size_t c = 0; c < row.size(); ++c) {
        if (auto fault = parseCoordinate(fields[c + 1], CoordinateNames[c], limits, row[c]))
            return fault;
    }
    return std::nullopt;
}

AxialLinesRead failure(std::size_t line, std::string reason)
{
    return {{}, AxialLinesReadError{line, std::move(reason)}};
}

} // namespace

bool isAxialLinesFile(std::string_view text)
{
    LineCursor lines(text);
    // Only the first line is checked, after any byte order mark is removed.
    return !lines.atEnd() && lines.next() == AxialLinesHeading;
}

AxialLinesRead readAxialLinesFile(std::string_view text, const AxialLinesLimits& limits)
{
    LineCursor lines(text);
    constexpr std::size_t PreambleLines = 4;
    for (std::size_t n = 1; n <= PreambleLines; ++n) {
        if (lines.atEnd())
            return failure(0, "the file ends before its line records begin");
        if (auto fault = preambleFault(n, lines.next()))
            return failure(lines.number(), std::move(*fault));
    }

    AxialLinesRead read;
    std::array<float, 4> row{};
    while (!lines.atEnd()) {
        const std::string_view line = lines.next();
        // An empty line ends the records.
        if (line.empty()) {
            // Only blank lines may follow an empty record.
            while (!lines.atEnd()) {
                if (!lines.next().empty())
                    return failure(lines.number(), "a line record follows an empty line");
            }
            break;
        }
        // The limit is checked before the record is parsed, so a record beyond maxLines fails on
        // the limit even if it is malformed.
        const std::size_t number = read.lineCount() + 1;
        if (number > limits.maxLines)
            return failure(lines.number(), "more than " + std::to_string(limits.maxLines) +
                                               " axial lines, as many as the line table holds");
        if (auto fault = parseRecord(line, number, limits, row))
            return failure(lines.number(), std::move(*fault));
        // Each record adds four floats: start x, start y, end x, end y.
        read.lineRows.insert(read.lineRows.end(), row.begin(), row.end());
    }
    return read;
}

} // namespace vendral
