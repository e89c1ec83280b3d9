#pragma once

// What the angular searches share inside the search library: the edge and node records they use, and the
// choice of a block of roots summed apart before it is added to the run's exact totals.

#include "core/network/SegmentGraph.h"
#include "core/search/AngularSearch.h"
#include "core/search/RootBlocks.h"
#include "core/search/RouteCost.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace vendral::search::detail {

constexpr std::uint32_t Unsettled = std::numeric_limits<std::uint32_t>::max();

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

    // Adds the block to the totals (exactly, so blocks may come in any order) and clears it, touching
    // only the segments it reached.
    void moveInto(ChoiceTotals& totals)
    {
        for (std::size_t r = 0; r < choice_.size(); ++r)
            for (const std::uint32_t s : touchedList_) {
                totals.choice[r][s].add(choice_[r][s]);
                totals.weighted[r][s].add(weighted_[r][s]);
            }
        clear();
    }

    // Drops what the block holds (a block abandoned half-way).
    void clear()
    {
        for (std::size_t r = 0; r < choice_.size(); ++r)
            for (const std::uint32_t s : touchedList_) {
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

} // namespace vendral::search::detail
