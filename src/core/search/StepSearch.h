#pragma once

// The angular search for step radii: over (state, steps taken) nodes, so that a route of at most R
// segments is found even where the least route without a limit is longer in steps.

#include "core/search/AngleQueue.h"
#include "core/search/RouteCost.h"
#include "core/search/SearchBlocks.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace vendral::search::detail {

struct SegmentState {
    RouteCost least; // the cost of the segment's cheapest node: its depth and metric distance
    double sigma;    // least routes reaching the segment (over its nodes that tie `least`)
    std::uint32_t stamp;
};

// One thread's workspace: allocated once, and reset only where a search touched it (through the
// stamps), so a search within a small radius costs only what it reaches.
class StepSearch {
public:
    StepSearch(const network::SegmentGraph& graph, const std::vector<Edge>& edges,
               std::uint32_t layers)
        : graph_(graph), edges_(edges), stateCount_(static_cast<std::uint32_t>(graph.stateCount())),
          nodes_(static_cast<std::size_t>(layers) * graph.stateCount(), NodeState{{}, 0, 0, Unsettled}),
          segments_(graph.segmentCount(), SegmentState{{}, 0, 0})
    {
    }

    // Searches from `root` within `limit`: the least cost and the number of least routes of every node
    // reached, the settle order and, when `withRoutes`, the edges of the least routes.
    void run(std::uint32_t root, const RouteLimit& limit, bool withRoutes)
    {
        root_ = root;
        nextStamp();
        if (limit.maxSteps == std::numeric_limits<std::uint32_t>::max())
            settle<false>(limit);
        else
            settle<true>(limit);
        if (withRoutes) {
            if (limit.maxSteps == std::numeric_limits<std::uint32_t>::max())
                countRoutes<false>(limit);
            else
                countRoutes<true>(limit);
        } else {
            gatherSegments();
        }
    }

    // Writes the root's node count, depths and lengths at radius `out`.
    void writeTotals(RadiusMeasures& out) const
    {
        std::uint64_t totalDepth = 0;
        double totalLength = 0, metricTotal = 0, weightedDepth = 0;
        for (const std::uint32_t s : reached_) {
            const SegmentState& segment = segments_[s];
            const double length = graph_.length[s];
            totalDepth += segment.least.angle;
            totalLength += length;
            metricTotal += segment.least.length;
            weightedDepth += length * static_cast<double>(segment.least.angle);
        }
        out.nodeCount[root_] = static_cast<std::uint32_t>(reached_.size());
        out.totalDepth[root_] = totalDepth;
        out.totalLength[root_] = totalLength;
        out.metricTotal[root_] = metricTotal;
        out.weightedTotalDepth[root_] = weightedDepth;
    }

    // Brandes' backward pass over the settle order: adds the root's share of choice to `block`. Each
    // node keeps g = [least node of its segment] / (least routes to the segment) + the sum of g over its
    // route successors; a node's dependency is then sigma times that sum (and likewise for the routes
    // weighted by the length of their far end).
    void addChoice(ChoiceBlock& block, std::size_t radius)
    {
        shares_.resize(nodes_.size());
        const double rootLength = graph_.length[root_];
        for (std::size_t i = order_.size(); i-- > 0;) {
            const std::uint32_t v = order_[i];
            double sum = 0, weightedSum = 0;
            for (std::uint32_t j = i == 0 ? 0 : routeEnd_[i - 1]; j < routeEnd_[i]; ++j) {
                const Share& next = shares_[successors_[j]];
                sum += next.plain;
                weightedSum += next.weighted;
            }
            const NodeState& node = nodes_[v];
            const std::uint32_t s = (v % stateCount_) / 2;
            Share& share = shares_[v];
            share = {sum, weightedSum};
            if (s == root_)
                continue;
            const SegmentState& segment = segments_[s];
            if (ties(node.cost, segment.least)) {
                share.plain += 1 / segment.sigma;
                share.weighted += graph_.length[s] / segment.sigma;
            }
            if (sum != 0)
                block.add(radius, s, node.sigma * sum, rootLength * node.sigma * weightedSum);
        }
    }

private:
    struct Share {
        double plain, weighted;
    };

    void nextStamp()
    {
        if (++stamp_ == 0) {
            for (NodeState& node : nodes_)
                node.stamp = 0;
            for (SegmentState& segment : segments_)
                segment.stamp = 0;
            stamp_ = 1;
        }
    }

    void touch(std::uint32_t node, const RouteCost& cost)
    {
        nodes_[node] = {cost, 0, stamp_, Unsettled};
        queue_.push({cost.angle, cost.length, node});
    }

    // Dijkstra over the nodes, never extending a route beyond the limit.
    template <bool Layered>
    void settle(const RouteLimit& limit)
    {
        order_.clear();
        queue_.clear();
        touch(2 * root_, {});
        touch(2 * root_ + 1, {});
        while (!queue_.empty()) {
            const std::uint32_t v = queue_.pop().node;
            NodeState& node = nodes_[v];
            if (node.position != Unsettled)
                continue;
            node.position = static_cast<std::uint32_t>(order_.size());
            order_.push_back(v);
            const std::uint32_t layer = Layered ? v / stateCount_ : 0;
            if (Layered && layer >= limit.maxSteps)
                continue;
            const std::uint32_t state = Layered ? v % stateCount_ : v;
            const std::uint32_t base = Layered ? (layer + 1) * stateCount_ : 0;
            const RouteCost from = node.cost;
            for (std::uint32_t e = graph_.offsets[state]; e < graph_.offsets[state + 1]; ++e) {
                const RouteCost cost{from.angle + edges_[e].turn, from.length + edges_[e].length};
                if (cost.length > limit.maxLength || cost.angle > limit.maxAngle)
                    continue;
                const std::uint32_t w = base + edges_[e].target;
                NodeState& next = nodes_[w];
                if (next.stamp != stamp_) {
                    touch(w, cost);
                } else if (next.position == Unsettled && cheaper(cost, next.cost)) {
                    next.cost = cost;
                    queue_.push({cost.angle, cost.length, w});
                }
            }
        }
    }

    // The segment's least cost comes from the first of its nodes in the settle order.
    SegmentState& reach(std::uint32_t s, const RouteCost& cost)
    {
        SegmentState& segment = segments_[s];
        if (segment.stamp != stamp_) {
            segment = {cost, 0, stamp_};
            reached_.push_back(s);
        }
        return segment;
    }

    void gatherSegments()
    {
        reached_.clear();
        for (const std::uint32_t v : order_)
            reach((v % stateCount_) / 2, nodes_[v].cost);
    }

    // Over the settle order (each node after every node a least route reaches it from): the least routes
    // to each node, the edges they use, and each segment's least cost and routes.
    template <bool Layered>
    void countRoutes(const RouteLimit& limit)
    {
        reached_.clear();
        successors_.clear();
        routeEnd_.resize(order_.size());
        nodes_[2 * root_].sigma = 1;
        nodes_[2 * root_ + 1].sigma = 1;
        for (std::uint32_t i = 0; i < order_.size(); ++i) {
            const std::uint32_t v = order_[i];
            const NodeState& node = nodes_[v];
            const std::uint32_t layer = Layered ? v / stateCount_ : 0;
            const std::uint32_t state = Layered ? v % stateCount_ : v;
            SegmentState& segment = reach(state / 2, node.cost);
            if (ties(node.cost, segment.least))
                segment.sigma += node.sigma;
            if (!Layered || layer < limit.maxSteps) {
                const std::uint32_t base = Layered ? (layer + 1) * stateCount_ : 0;
                for (std::uint32_t e = graph_.offsets[state]; e < graph_.offsets[state + 1]; ++e) {
                    const RouteCost cost{node.cost.angle + edges_[e].turn,
                                         node.cost.length + edges_[e].length};
                    if (cost.length > limit.maxLength || cost.angle > limit.maxAngle)
                        continue;
                    const std::uint32_t w = base + edges_[e].target;
                    NodeState& next = nodes_[w];
                    if (next.stamp == stamp_ && next.position > i && ties(cost, next.cost)) {
                        next.sigma += node.sigma;
                        successors_.push_back(w);
                    }
                }
            }
            routeEnd_[i] = static_cast<std::uint32_t>(successors_.size());
        }
    }

    const network::SegmentGraph& graph_;
    const std::vector<Edge>& edges_;
    std::uint32_t stateCount_;
    std::vector<NodeState> nodes_;
    std::vector<SegmentState> segments_;
    std::vector<Share> shares_;
    AngleQueue queue_;
    std::vector<std::uint32_t> order_;      // nodes in the order they were settled
    std::vector<std::uint32_t> successors_; // the least-route edges of order_[i] end before routeEnd_[i]
    std::vector<std::uint32_t> routeEnd_;
    std::vector<std::uint32_t> reached_; // segments reached, in settle order
    std::uint32_t stamp_ = 0;
    std::uint32_t root_ = 0;
};

} // namespace vendral::search::detail
