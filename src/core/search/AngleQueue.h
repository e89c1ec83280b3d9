#pragma once

// The queue of the angular search: a radix heap on the exact angle with a byte for its digit, whose
// lowest bucket (the entries at the angle last popped) is a binary heap on length. Angles never fall
// below the last one popped (turns are never negative), which is all a radix heap needs. An entry waits
// in the level of the highest byte in which its angle differs from the last popped, in the bucket of
// that byte's value; when the levels below are empty, the lowest bucket of the lowest level is spread
// down around its least angle. An entry thus moves at most once per byte of the angle (a turn spans
// about three), where a radix heap on bits moves it once per bit. Entries pop in (angle, length, node)
// order, exactly as a binary heap on all three would pop them.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace vendral::search {

class AngleQueue {
public:
    struct Entry {
        std::uint64_t angle;
        double length;
        std::uint32_t node;
        std::uint32_t radii = 1; // the radii of a shared search the entry serves, one bit each
    };

    bool empty() const { return size_ == 0; }

    void clear()
    {
        for (unsigned level = 0; level < Levels; ++level)
            for (unsigned word = 0; word < Words; ++word)
                for (std::uint64_t bits = marks_[level][word]; bits != 0; bits &= bits - 1)
                    buckets_[level][word * 64 + static_cast<unsigned>(std::countr_zero(bits))].clear();
        marks_ = {};
        levels_ = 0;
        current_.clear();
        last_ = 0;
        size_ = 0;
    }

    // `angle` must not be below the angle last popped.
    void push(const Entry& entry)
    {
        ++size_;
        if (entry.angle == last_) {
            current_.push_back(entry);
            std::push_heap(current_.begin(), current_.end(), LongerOrLater{});
            return;
        }
        file(entry);
    }

    Entry pop()
    {
        if (current_.empty())
            refill();
        std::pop_heap(current_.begin(), current_.end(), LongerOrLater{});
        const Entry entry = current_.back();
        current_.pop_back();
        --size_;
        return entry;
    }

private:
    static constexpr unsigned Levels = 8; // bytes of the angle
    static constexpr unsigned Digits = 256;
    static constexpr unsigned Words = Digits / 64;

    struct LongerOrLater {
        bool operator()(const Entry& a, const Entry& b) const
        {
            return a.length != b.length ? a.length > b.length : a.node > b.node;
        }
    };

    // Files an entry whose angle differs from the last popped.
    void file(const Entry& entry)
    {
        const auto level = static_cast<unsigned>(63 - std::countl_zero(entry.angle ^ last_)) / 8;
        const auto digit = static_cast<unsigned>(entry.angle >> (8 * level)) & (Digits - 1);
        buckets_[level][digit].push_back(entry);
        marks_[level][digit / 64] |= std::uint64_t{1} << (digit % 64);
        levels_ |= 1u << level;
    }

    // The lowest marked digit of a level, and its mark cleared.
    unsigned takeLowestDigit(unsigned level)
    {
        for (unsigned word = 0;; ++word) {
            std::uint64_t& bits = marks_[level][word];
            if (bits != 0) {
                const unsigned digit = word * 64 + static_cast<unsigned>(std::countr_zero(bits));
                bits &= bits - 1;
                if (marks_[level][0] == 0 && marks_[level][1] == 0 && marks_[level][2] == 0 && marks_[level][3] == 0)
                    levels_ &= ~(1u << level);
                return digit;
            }
        }
    }

    // Makes the least angle waiting the current one: its entries go to the current heap, the others of
    // its bucket down to lower levels.
    void refill()
    {
        const auto level = static_cast<unsigned>(std::countr_zero(levels_));
        const unsigned digit = takeLowestDigit(level);
        std::vector<Entry>& source = buckets_[level][digit];
        if (level == 0) {
            // One angle: the last popped with this lowest byte.
            last_ = (last_ & ~std::uint64_t{Digits - 1}) | digit;
            current_.swap(source);
        } else {
            std::uint64_t least = source.front().angle;
            for (const Entry& entry : source)
                least = std::min(least, entry.angle);
            last_ = least;
            for (const Entry& entry : source) {
                if (entry.angle == last_)
                    current_.push_back(entry);
                else
                    file(entry);
            }
            source.clear();
        }
        std::make_heap(current_.begin(), current_.end(), LongerOrLater{});
    }

    std::array<std::array<std::vector<Entry>, Digits>, Levels> buckets_;
    std::array<std::array<std::uint64_t, Words>, Levels> marks_{}; // the buckets holding entries
    unsigned levels_ = 0;                                          // bit per level holding entries
    std::vector<Entry> current_; // the entries at the angle last popped, as a heap on length
    std::uint64_t last_ = 0;
    std::size_t size_ = 0;
};

} // namespace vendral::search
