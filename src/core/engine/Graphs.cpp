/*
 * Builds compressed-row graphs from a crossing list: each line's neighbours, and each line's
 * crossings. It also renumbers a graph's elements. Both builders check every crossing first and
 * then use buildRows, a two-pass count-then-fill. Neighbour rows are then sorted and deduplicated.
 */
#include "core/engine/Graphs.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vendral::engine {

namespace {

void checkLines(std::size_t lineCount, const Crossing& c)
{
    // Also rejects a crossing of a line with itself.
    if (c.first >= lineCount || c.second >= lineCount || c.first == c.second)
        throw std::invalid_argument("crossing of lines " + std::to_string(c.first) + " and " +
                                    std::to_string(c.second) + " with " + std::to_string(lineCount) +
                                    " lines");
}

// Rows from (row, item) pairs given twice: once to count, once to fill.
template <typename ForEachPair>
CompressedRows buildRows(std::size_t rowCount, ForEachPair&& forEachPair)
{
    CompressedRows rows;
    rows.start.assign(rowCount + 1, 0);
    // Counts go one slot ahead, so the prefix sums turn them into starts. For example, counts 2,
    // 0, 1 give start 0, 2, 2, 3.
    forEachPair([&](std::size_t row, std::uint32_t) { ++rows.start[row + 1]; });
    for (std::size_t r = 1; r <= rowCount; ++r)
        rows.start[r] += rows.start[r - 1];
    rows.items.resize(rows.start[rowCount]);
    // Each row's write cursor begins at its start. forEachPair must yield the same pairs on both
    // passes, or the rows overflow or leave gaps.
    std::vector<std::size_t> next(rows.start.begin(), rows.start.end() - 1);
    forEachPair([&](std::size_t row, std::uint32_t item) { rows.items[next[row]++] = item; });
    return rows;
}

} // namespace

CompressedRows lineNeighbours(std::size_t lineCount, std::span<const Crossing> crossings)
{
    for (const Crossing& c : crossings)
        checkLines(lineCount, c);
    CompressedRows all = buildRows(lineCount, [&](auto&& add) {
        for (const Crossing& c : crossings) {
            // Both directions are added, so the neighbour relation is symmetric.
            add(c.first, c.second);
            add(c.second, c.first);
        }
    });
    // Sort each row and drop pairs named twice.
    CompressedRows rows;
    rows.start.assign(lineCount + 1, 0);
    rows.items.reserve(all.items.size());
    for (std::size_t r = 0; r < lineCount; ++r) {
        auto first = all.items.begin() + static_cast<std::ptrdiff_t>(all.start[r]);
        auto last = all.items.begin() + static_cast<std::ptrdiff_t>(all.start[r + 1]);
        std::sort(first, last);
        // Two crossings of the same pair give a repeated neighbour; unique removes it, so row [5,
        // 2, 5] becomes [2, 5].
        rows.items.insert(rows.items.end(), first, std::unique(first, last));
        rows.start[r + 1] = rows.items.size();
    }
    return rows;
}

CompressedRows crossingsOnLines(std::size_t lineCount, std::span<const Crossing> crossings)
{
    for (const Crossing& c : crossings)
        checkLines(lineCount, c);
    return buildRows(lineCount, [&](auto&& add) {
        // Crossing indices ascend within each row because k ascends during the fill pass.
        for (std::size_t k = 0; k < crossings.size(); ++k) {
            add(crossings[k].first, static_cast<std::uint32_t>(k));
            add(crossings[k].second, static_cast<std::uint32_t>(k));
        }
    });
}

CompressedRows renumbered(const CompressedRows& rows, std::span<const std::uint32_t> newIndex)
{
    // Inverts the renumbering, so newIndex must be a permutation of 0 to n - 1. For example, [2,
    // 0, 1] gives oldIndex [1, 2, 0].
    std::vector<std::uint32_t> oldIndex(newIndex.size());
    for (std::size_t e = 0; e < newIndex.size(); ++e)
        oldIndex[newIndex[e]] = static_cast<std::uint32_t>(e);
    CompressedRows result;
    result.start.assign(rows.rows() + 1, 0);
    result.items.reserve(rows.items.size());
    for (std::size_t r = 0; r < rows.rows(); ++r) {
        // New row r is old row oldIndex[r], with its items mapped through newIndex but not
        // re-sorted.
        for (const std::uint32_t item : rows.row(oldIndex[r]))
            result.items.push_back(newIndex[item]);
        result.start[r + 1] = result.items.size();
    }
    return result;
}

} // namespace vendral::engine
