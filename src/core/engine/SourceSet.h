#pragma once

// A set of the sources of one batch, one bit each: the word of the bit-parallel search. Its
// operations are plain loops over a few 64-bit words, which the compiler turns into vector code.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vendral::engine {

struct alignas(64) SourceSet {
    static constexpr std::size_t Words = 16; // 1024 sources: measured fastest on street maps
    static constexpr std::size_t Bits = Words * 64;
    std::array<std::uint64_t, Words> w{};

    void include(const SourceSet& other)
    {
        for (std::size_t k = 0; k < Words; ++k)
            w[k] |= other.w[k];
    }
    bool empty() const
    {
        std::uint64_t any = 0;
        for (std::size_t k = 0; k < Words; ++k)
            any |= w[k];
        return any == 0;
    }
    void set(std::size_t bit) { w[bit / 64] |= std::uint64_t{1} << (bit % 64); }
};

// a & ~b
inline SourceSet without(const SourceSet& a, const SourceSet& b)
{
    SourceSet r;
    for (std::size_t k = 0; k < SourceSet::Words; ++k)
        r.w[k] = a.w[k] & ~b.w[k];
    return r;
}

// Counts, per source, how many sets that source was in, without a loop over bits: the counts are kept
// in binary across bit planes (plane p holds bit p of every source's count), and adding a set is a
// ripple carry through the planes.
class SlicedCounter {
public:
    void add(const SourceSet& bits)
    {
        SourceSet carry = bits;
        for (std::size_t p = 0; !carry.empty(); ++p) {
            if (p == planes_.size())
                planes_.emplace_back();
            SourceSet& plane = planes_[p];
            for (std::size_t k = 0; k < SourceSet::Words; ++k) {
                const std::uint64_t c = carry.w[k];
                carry.w[k] = plane.w[k] & c;
                plane.w[k] ^= c;
            }
            used_ = std::max(used_, p + 1);
        }
    }

    // Adds each source's count to counts[source bit] and starts again from zero.
    void drainInto(std::array<std::uint64_t, SourceSet::Bits>& counts)
    {
        for (std::size_t p = 0; p < used_; ++p) {
            for (std::size_t k = 0; k < SourceSet::Words; ++k) {
                for (std::uint64_t word = planes_[p].w[k]; word != 0; word &= word - 1)
                    counts[k * 64 + static_cast<std::size_t>(std::countr_zero(word))] += std::uint64_t{1}
                                                                                         << p;
            }
            planes_[p] = SourceSet{};
        }
        used_ = 0;
    }

private:
    std::vector<SourceSet> planes_;
    std::size_t used_ = 0;
};

} // namespace vendral::engine
