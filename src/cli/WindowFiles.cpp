/*
 * Writes the window's line, junction and data-matrix text files from the engine's lines and
 * crossings. Values are turned into the window's single-precision, 1-based form before the rows go
 * to the shared record functions. The matrix is streamed to the atomic file in chunks, since its
 * size is lines times junctions.
 */
#include "cli/WindowFiles.h"

#include "core/records/Records.h"

#include <vector>

namespace vendral::cli {

std::string axialLinesText(std::span<const engine::Line> lines)
{
    std::vector<float> rows;
    rows.reserve(lines.size() * 4);
    for (const engine::Line& l : lines)
        rows.insert(rows.end(), {static_cast<float>(l.x1), static_cast<float>(l.y1), static_cast<float>(l.x2),
                                 static_cast<float>(l.y2)});
    return axialLinesFile(rows);
}

std::string junctionsText(std::span<const engine::Crossing> crossings)
{
    // The window's junction table holds the line numbers (from 1) as singles: exact up to 2^24.
    std::vector<float> rows;
    rows.reserve(crossings.size() * 4);
    for (const engine::Crossing& c : crossings)
        rows.insert(rows.end(), {static_cast<float>(c.first + 1), static_cast<float>(c.second + 1),
                                 static_cast<float>(c.x), static_cast<float>(c.y)});
    return junctionsFile(rows);
}

void writeDataMatrix(std::size_t lineCount, std::span<const engine::Crossing> crossings, AtomicFile& out)
{
    // The headings are those of an empty matrix; then each line's row, 1 where the junction is on it.
    out.write(dataMatrixFile({}, 0, 0, 0));
    // Junction indices are pushed in increasing order, so each line's list is sorted; the walk
    // below relies on this to test incidence with one moving iterator.
    std::vector<std::vector<std::uint32_t>> junctionsOfLine(lineCount);
    for (std::size_t j = 0; j < crossings.size(); ++j) {
        junctionsOfLine[crossings[j].first].push_back(static_cast<std::uint32_t>(j));
        junctionsOfLine[crossings[j].second].push_back(static_cast<std::uint32_t>(j));
    }
    std::string buffer;
    RecordWriter records(buffer);
    for (std::size_t i = 0; i < lineCount; ++i) {
        auto on = junctionsOfLine[i].begin();
        for (std::size_t j = 0; j < crossings.size(); ++j) {
            const bool incident = on != junctionsOfLine[i].end() && *on == j;
            if (incident)
                ++on;
            // One record is written for each line and junction pair: 3 lines and 2 junctions give
            // 6 records.
            records.integer(static_cast<long>(i + 1))
                .integer(static_cast<long>(j + 1))
                .integer(incident ? 1 : 0);
            records.endRecord();
            // The buffer is flushed at 1 MiB, so memory stays bounded however large the matrix
            // grows.
            if (buffer.size() >= (1u << 20)) {
                out.write(buffer);
                buffer.clear();
            }
        }
    }
    out.write(buffer);
}

} // namespace vendral::cli
