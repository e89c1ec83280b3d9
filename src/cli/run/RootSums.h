#pragma once

// The per-root sums of finished blocks of roots as bytes, to send them to rank 0 or keep them in a
// checkpoint, and back. Each root's sums belong to the root alone, so they are copied, never added.

#include "core/search/AngularSearch.h"
#include "core/search/RootBlocks.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <vector>

namespace vendral::cli {

// Appends plain values to a byte buffer and reads them back, in this machine's byte order (the
// processes of a run and the runs of a checkpoint share one kind of machine).
class Bytes {
public:
    std::vector<char> data;

    template <typename T>
    void put(const T& value)
    {
        const std::size_t at = data.size();
        data.resize(at + sizeof(T));
        std::memcpy(data.data() + at, &value, sizeof(T));
    }
};

class BytesReader {
public:
    explicit BytesReader(std::span<const char> bytes) : bytes_(bytes) {}

    // Throws std::runtime_error when the bytes run out.
    template <typename T>
    T get()
    {
        if (bytes_.size() - at_ < sizeof(T))
            throw std::runtime_error("ends too soon");
        T value;
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return value;
    }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    std::span<const char> bytes_;
    std::size_t at_ = 0;
};

// The sums of every root of `blocks`: the block count, then per block its number and per root and
// radius its sums.
void packRoots(Bytes& out, std::span<const std::size_t> blocks, const search::AngularMeasures& measures);
// Reads what packRoots wrote into the measures; returns the blocks. Throws std::runtime_error for
// bytes that do not fit these measures.
std::vector<std::size_t> unpackRoots(BytesReader& in, search::AngularMeasures& measures);

// The choice totals' non-zero sums: their count, then radius, segment and the two sums of each.
void packChoice(Bytes& out, const search::ChoiceTotals& totals);
// Adds what packChoice wrote to the totals. Throws std::runtime_error for bytes that do not fit them.
void unpackChoice(BytesReader& in, search::ChoiceTotals& totals);

} // namespace vendral::cli
