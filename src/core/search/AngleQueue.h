#pragma once

// The queue of the angular search: a radix heap on the exact angle, whose lowest bucket (the entries at
// the angle last popped) is a binary heap on length. Angles never fall below the last one popped (turns
// are never negative), which is all a radix heap needs; an entry moves down a bucket at most once per
// bit of the angle, where a binary heap over all entries would sift through log(size) levels at every
// push and pop. Entries pop in (angle, length, node) order, exactly as a binary heap on all three would
// pop them.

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
        for (std::vector<Entry>& bucket : buckets_)
            bucket.clear();
        used_ = 0;
        last_ = 0;
        size_ = 0;
    }

    // `angle` must not be below the angle last popped.
    void push(const Entry& entry)
    {
        const std::size_t b = bucketOf(entry.angle);
        buckets_[b].push_back(entry);
        if (b == 0)
            std::push_heap(buckets_[0].begin(), buckets_[0].end(), LongerOrLater{});
        else
            used_ |= std::uint64_t{1} << (b - 1);
        ++size_;
    }

    Entry pop()
    {
        if (buckets_[0].empty())
            refill();
        std::vector<Entry>& lowest = buckets_[0];
        std::pop_heap(lowest.begin(), lowest.end(), LongerOrLater{});
        const Entry entry = lowest.back();
        lowest.pop_back();
        --size_;
        return entry;
    }

private:
    struct LongerOrLater {
        bool operator()(const Entry& a, const Entry& b) const
        {
            return a.length != b.length ? a.length > b.length : a.node > b.node;
        }
    };

    // Bucket 0 holds the angle last popped; bucket b > 0 the angles whose highest bit differing from it
    // is bit b - 1.
    std::size_t bucketOf(std::uint64_t angle) const
    {
        return angle == last_ ? 0 : 64 - static_cast<std::size_t>(std::countl_zero(angle ^ last_));
    }

    // Moves the entries of the lowest non-empty bucket down, around the least angle among them.
    void refill()
    {
        const std::size_t b = 1 + static_cast<std::size_t>(std::countr_zero(used_));
        used_ &= used_ - 1;
        std::vector<Entry>& source = buckets_[b];
        if (source.size() == 1) {
            last_ = source.front().angle;
            buckets_[0].push_back(source.front());
            source.clear();
            return;
        }
        std::uint64_t least = source.front().angle;
        for (const Entry& entry : source)
            least = std::min(least, entry.angle);
        last_ = least;
        for (const Entry& entry : source) {
            const std::size_t to = bucketOf(entry.angle);
            buckets_[to].push_back(entry);
            if (to != 0)
                used_ |= std::uint64_t{1} << (to - 1);
        }
        source.clear();
        std::make_heap(buckets_[0].begin(), buckets_[0].end(), LongerOrLater{});
    }

    std::array<std::vector<Entry>, 65> buckets_;
    std::uint64_t used_ = 0; // bit b - 1 set when bucket b > 0 holds entries
    std::uint64_t last_ = 0;
    std::size_t size_ = 0;
};

} // namespace vendral::search
