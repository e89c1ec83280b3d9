#pragma once

// The two graphs the measures are computed on, in compressed rows: lines and their neighbours (the
// primal), and lines and the crossings on them (walked crossing -> line -> crossing for the dual).

#include "core/engine/Crossings.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vendral::engine {

struct CompressedRows {
    std::vector<std::size_t> start; // per row, into items; one more than rows
    std::vector<std::uint32_t> items;

    std::size_t rows() const { return start.empty() ? 0 : start.size() - 1; }
    std::span<const std::uint32_t> row(std::size_t r) const
    {
        return {items.data() + start[r], items.data() + start[r + 1]};
    }
};

// Each line's distinct neighbours, ascending. Throws std::invalid_argument for a line index out of range.
CompressedRows lineNeighbours(std::size_t lineCount, std::span<const Crossing> crossings);

// Each line's crossings (indices into crossings), ascending. Throws as above.
CompressedRows crossingsOnLines(std::size_t lineCount, std::span<const Crossing> crossings);

// The same graph with its elements renumbered: element e becomes newIndex[e].
CompressedRows renumbered(const CompressedRows& rows, std::span<const std::uint32_t> newIndex);

} // namespace vendral::engine
