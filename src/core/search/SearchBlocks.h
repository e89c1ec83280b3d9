#pragma once

// What the angular searches share inside the search library: the edge and node records they use, and the
// choice of a block of roots summed apart and added to the results in block order.

#include "core/network/SegmentGraph.h"
#include "core/search/AngularSearch.h"
#include "core/search/RouteCost.h"

#include <condition_variable>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace vendral::search::detail {

constexpr std::uint32_t Unsettled = std::numeric_limits<std::uint32_t>::max();

// Roots are searched in blocks of this many; choice is summed per block and the blocks are added up in
// block order, so the sums do not depend on which thread ran which block.
constexpr std::size_t RootsPerBlock = 16;

// An edge as the searches read it: where it leads, its turn and the length it adds, side by side.
struct Edge {
    double length; // half of each segment it joins
    std::uint32_t target;
    std::uint32_t turn;
};

// What a search knows of one node: a directed segment state, or for steps radii a state reached after
// a given number of steps (node = steps * stateCount + state).
struct NodeState {
    RouteCost cost;
    double sigma;           // least routes reaching the node
    std::uint32_t stamp;    // the search that last touched the node
    std::uint32_t position; // in the settle order, or Unsettled
};

// The graph's edges with the length each adds to a route: half of each segment it joins.
std::vector<Edge> routeEdges(const network::SegmentGraph& graph);

// Choice of one block of roots for every radius, before it is added to the results.
class ChoiceBlock {
public:
    ChoiceBlock(std::size_t radii, std::size_t segments)
        : choice_(radii, std::vector<double>(segments)), weighted_(radii, std::vector<double>(segments)),
          touched_(segments)
    {
    }

    void add(std::size_t radius, std::uint32_t segment, double choice, double weighted)
    {
        if (!touched_[segment]) {
            touched_[segment] = 1;
            touchedList_.push_back(segment);
        }
        choice_[radius][segment] += choice;
        weighted_[radius][segment] += weighted;
    }

    // Adds the block to the results and clears it, touching only the segments it reached.
    void moveInto(std::vector<RadiusMeasures>& results)
    {
        for (std::size_t r = 0; r < results.size(); ++r)
            for (const std::uint32_t s : touchedList_) {
                results[r].choice[s] += choice_[r][s];
                results[r].weightedChoice[s] += weighted_[r][s];
                choice_[r][s] = 0;
                weighted_[r][s] = 0;
            }
        for (const std::uint32_t s : touchedList_)
            touched_[s] = 0;
        touchedList_.clear();
    }

private:
    std::vector<std::vector<double>> choice_, weighted_;
    std::vector<std::uint8_t> touched_;
    std::vector<std::uint32_t> touchedList_;
};

// Choice blocks handed to workers and added to the results in block order. A worker that finishes a
// block ahead of its turn leaves it waiting and goes on with a fresh one, so a slow block holds nobody
// up; only when every spare block is waiting does a worker wait for its turn.
class OrderedChoice {
public:
    OrderedChoice(std::vector<RadiusMeasures>& results, std::size_t radii, std::size_t segments,
                  unsigned threads)
        : results_(results), radii_(radii), segments_(segments), limit_(threads + 2)
    {
    }

    // A cleared block to sum block `index` of roots into. The block in turn never waits (a fresh block
    // is made for it if need be): every waiting block depends on it.
    std::unique_ptr<ChoiceBlock> take(std::size_t index)
    {
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [&] { return !spare_.empty() || made_ < limit_ || index == next_ || failed_; });
        if (!spare_.empty()) {
            std::unique_ptr<ChoiceBlock> block = std::move(spare_.back());
            spare_.pop_back();
            return block;
        }
        ++made_;
        lock.unlock();
        return std::make_unique<ChoiceBlock>(radii_, segments_);
    }

    // Block `index` is done: adds it, and every finished block after it that is now in turn.
    void finish(std::size_t index, std::unique_ptr<ChoiceBlock> block)
    {
        const std::lock_guard lock(mutex_);
        waiting_.emplace(index, std::move(block));
        for (auto next = waiting_.find(next_); next != waiting_.end(); next = waiting_.find(next_)) {
            next->second->moveInto(results_);
            spare_.push_back(std::move(next->second));
            waiting_.erase(next);
            ++next_;
        }
        freed_.notify_all();
    }

    // Releases workers waiting for a block after another worker failed (the run is abandoned).
    void fail()
    {
        const std::lock_guard lock(mutex_);
        failed_ = true;
        freed_.notify_all();
    }

private:
    std::vector<RadiusMeasures>& results_;
    std::size_t radii_, segments_, limit_, made_ = 0, next_ = 0;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<ChoiceBlock>> spare_;
    std::map<std::size_t, std::unique_ptr<ChoiceBlock>> waiting_;
    bool failed_ = false;
};

} // namespace vendral::search::detail
