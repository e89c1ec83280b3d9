/*
 * Reads a layer of lines from a CSV file. The header is split into fields and matched, without
 * regard to case, to the four coordinate columns and an optional id column. Each record that is
 * not blank is then split, checked against the header's field count and parsed into finite
 * coordinates. Every problem throws InputError with the file and line. isLinesCsvHeader uses the
 * same name matching on a first line alone, so the format can be recognised before the file is
 * read.
 */
#include "cli/CsvLinesReader.h"

#include "cli/Errors.h"
#include "cli/Fields.h"
#include "cli/FileText.h"
#include "cli/TextLines.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace vendral::cli {

namespace {

constexpr std::array<std::string_view, 4> CoordinateColumns = {"x1", "y1", "x2", "y2"};
// Marks a column the header did not name; size_t's largest value is never a real column index.
constexpr std::size_t NoColumn = static_cast<std::size_t>(-1);

// Names of different lengths never match; equal lengths are compared byte by byte after tolower,
// so "X1" matches "x1".
bool sameName(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char p, char q) {
        return std::tolower(static_cast<unsigned char>(p)) == std::tolower(static_cast<unsigned char>(q));
    });
}

struct Columns {
    std::array<std::size_t, 4> coordinates{NoColumn, NoColumn, NoColumn, NoColumn};
    std::size_t id = NoColumn;
    std::size_t count = 0;
};

// The column of each name, or the reason the header does not do.
Columns columnsOf(const std::vector<std::string>& names, const std::string& fileName)
{
    Columns columns;
    columns.count = names.size();
    const auto claim = [&](std::size_t& slot, std::size_t column) {
        if (slot != NoColumn)
            throw InputError(fileName, 1, "the header names column " + shownField(names[column]) + " twice");
        slot = column;
    };
    for (std::size_t c = 0; c < names.size(); ++c) {
        for (std::size_t k = 0; k < 4; ++k)
            if (sameName(names[c], CoordinateColumns[k]))
                claim(columns.coordinates[k], c);
        if (sameName(names[c], "id"))
            claim(columns.id, c);
    }
    // Only the four coordinates are required; a missing id column leaves columns.id at NoColumn.
    for (std::size_t k = 0; k < 4; ++k)
        if (columns.coordinates[k] == NoColumn)
            throw InputError(fileName, 1,
                             "the header names no column " + std::string(CoordinateColumns[k]) +
                                 " (a CSV of lines names x1, y1, x2 and y2)");
    return columns;
}

} // namespace

bool isLinesCsvHeader(std::string_view firstLine)
{
    std::vector<std::string> names;
    if (!splitRecord(firstLine, names))
        return false;
    return std::ranges::all_of(CoordinateColumns, [&](std::string_view wanted) {
        return std::ranges::any_of(names, [&](const std::string& name) { return sameName(name, wanted); });
    });
}

LineLayer readLinesCsv(const std::string& fileName)
{
    const std::string bytes = fileText(fileName);
    TextLines text(bytes);
    const auto header = text.next();
    std::vector<std::string> fields;
    if (!header || !splitRecord(*header, fields))
        throw InputError(fileName, 1, "no CSV header naming x1, y1, x2 and y2");
    const Columns columns = columnsOf(fields, fileName);

    LineLayer layer;
    layer.arithmetic = engine::Arithmetic::ShiftedDouble;
    layer.format = "CSV";
    while (const auto record = text.next()) {
        // A record of only blanks is skipped instead of being read as one empty field with the
        // wrong count.
        if (trimmed(*record).empty())
            continue;
        const auto fail = [&](const std::string& reason) {
            throw InputError(fileName, text.lineNumber(), reason);
        };
        if (!splitRecord(*record, fields))
            fail("a quote is left open");
        // A record must have exactly the header's number of fields: a header of five names and a
        // record of four fields fails here.
        if (fields.size() != columns.count)
            fail(std::to_string(fields.size()) + " fields where the header names " +
                 std::to_string(columns.count));
        // The count is checked before the push, so the layer never grows past MaxLayerLines, the
        // limit of 32-bit line indices.
        if (layer.lines.size() == MaxLayerLines)
            fail("more lines than the engine numbers");
        std::array<double, 4> xy{};
        for (std::size_t k = 0; k < 4; ++k) {
            const std::string& field = fields[columns.coordinates[k]];
            const auto value = finiteDouble(field);
            if (!value)
                fail(std::string(CoordinateColumns[k]) + " " + shownField(field) + " is not a finite number");
            xy[k] = *value;
        }
        layer.lines.push_back({xy[0], xy[1], xy[2], xy[3]});
        // Ids are pushed only when the header has an id column, so ids is either empty or holds
        // one entry per line. The field can be moved because splitRecord clears fields before the
        // next record.
        if (columns.id != NoColumn)
            layer.ids.push_back(std::move(fields[columns.id]));
    }
    return layer;
}

} // namespace vendral::cli
