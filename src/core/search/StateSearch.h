#pragma once

#include "core/search/AngleQueue.h"
#include "core/search/RouteCost.h"
#include "core/search/SearchBlocks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

namespace vendral::search::detail {

// The search over directed segment states for the radii that do not count steps (the common case), in
// one forward pass per root shared by all of them and one backward pass per root and radius. Each radius
// keeps its own record of every state, as its own restricted search would, but the radii share one
// queue: an entry carries the set of radii whose record it is the cheapest route of, and a settled
// state's routes are extended once for all the radii that settled it. Each radius thus sees exactly the
// entries, in exactly the order, of a search restricted to it alone, and the queue work of the smaller
// radii comes almost free with the largest.
//
// The forward pass settles the states in (angle, length) order and counts each state's least routes as
// it goes: a state is settled only after every state a least route reaches it from, so the count it
// holds then is final. It also sums the root's totals as segments are first reached. The backward pass
// walks the settle order in reverse and finds each state's route successors again from its edges, so no
// list of route edges is kept.
class StateSearch {
public:
    // At most this many radii share one pass (the bits of an entry's set).
    static constexpr std::size_t MaxRadii = 32;

    StateSearch(const network::SegmentGraph& graph, const std::vector<Edge>& edges,
                std::vector<RouteLimit> limits)
        : graph_(graph), edges_(edges), reported_(std::move(limits)), prefixes_(onlyAngles(reported_)),
          limits_(prefixes_ ? std::vector<RouteLimit>{widest(reported_)} : reported_), radii_(limits_.size()),
          states_(graph.stateCount()), nodes_(radii_ * graph.stateCount(), Node{{}, 0, 0, Unsettled}),
          shares_(graph.stateCount()), segmentSigma_(radii_ * graph.segmentCount()), order_(radii_)
    {
        for (const RouteLimit& limit : limits_)
            limited_ = limited_ || limit.maxLength != std::numeric_limits<double>::infinity() ||
                       limit.maxAngle != std::numeric_limits<std::uint64_t>::max();
    }

    // Whether radii limiting only angles may share a pass: any number of them, with no bit each.
    static bool onlyAngles(const std::vector<RouteLimit>& limits)
    {
        return std::all_of(limits.begin(), limits.end(), [](const RouteLimit& limit) {
            return limit.maxLength == std::numeric_limits<double>::infinity() &&
                   limit.maxSteps == std::numeric_limits<std::uint32_t>::max();
        });
    }

    // Searches from `root` at every radius of the pass: radius r of the pass is results[index[r]], and
    // its choice goes to `block` (when given) under that index.
    void run(std::uint32_t root, std::vector<RadiusMeasures>& results, const std::vector<std::size_t>& index,
             ChoiceBlock* block)
    {
        root_ = root;
        if (++stamp_ == 0) {
            for (Node& node : nodes_)
                node.stamp = 0;
            stamp_ = 1;
        }
        if (limited_)
            radii_ == 1 ? settle<true, true>() : settle<true, false>();
        else
            radii_ == 1 ? settle<false, true>() : settle<false, false>();
        for (std::size_t r = 0; r < reported_.size(); ++r) {
            // A radius of angles is a prefix of the widest search of the pass (see below).
            const std::size_t records = prefixes_ ? 0 : r;
            const std::uint32_t end = prefixes_ ? prefixEnd(reported_[r].maxAngle) : settledCount(r);
            const Totals totals = prefixes_ && end != settledCount(0) ? prefixTotals(end) : totals_[records];
            RadiusMeasures& out = results[index[r]];
            out.nodeCount[root_] = totals.nodeCount;
            out.totalDepth[root_] = totals.totalDepth;
            out.totalLength[root_] = totals.totalLength;
            out.metricTotal[root_] = totals.metricTotal;
            out.weightedTotalDepth[root_] = totals.weightedDepth;
            if (block != nullptr)
                addChoice(*block, records, end, index[r]);
        }
    }

private:
    using Node = NodeState;
    struct Share {
        double plain, weighted;
    };
    struct Totals {
        std::uint32_t nodeCount = 0;
        std::uint64_t totalDepth = 0;
        double totalLength = 0, metricTotal = 0, weightedDepth = 0;
    };

    // One array of records per radius: a small radius then touches only a small part of memory.
    Node& node(std::uint32_t v, std::size_t r) { return nodes_[r * states_ + v]; }
    const Node& node(std::uint32_t v, std::size_t r) const { return nodes_[r * states_ + v]; }

    // Calls f(r, bit) for each radius r whose bit is set in `radii`; a pass of one radius skips the
    // bit arithmetic.
    template <bool Single, typename F>
    static void forEachRadius(std::uint32_t radii, F&& f)
    {
        if constexpr (Single) {
            if (radii != 0)
                f(std::size_t{0}, std::uint32_t{1});
        } else {
            for (std::uint32_t m = radii; m != 0; m &= m - 1)
                f(static_cast<std::size_t>(std::countr_zero(m)), m & -m);
        }
    }

    bool settled(std::uint32_t v, std::size_t r) const
    {
        const Node& n = node(v, r);
        return n.stamp == stamp_ && n.position != Unsettled;
    }

    // Whether state v, settled at radius r, has its segment's least cost there: it was settled first of
    // the two, or ties the first.
    bool leastOfSegment(std::uint32_t v, std::size_t r) const
    {
        const Node& n = node(v, r);
        const std::uint32_t other = v ^ 1u;
        if (!settled(other, r) || node(other, r).position > n.position)
            return true;
        return ties(n.cost, node(other, r).cost);
    }

    // Settles state v at radius r, whose record holds its least cost.
    void settleAt(std::uint32_t v, std::size_t r, Node& n)
    {
        std::vector<std::uint32_t>& order = order_[r];
        n.position = static_cast<std::uint32_t>(order.size());
        order.push_back(v);
        const std::uint32_t s = v / 2;
        const std::uint32_t other = v ^ 1u;
        double& segmentSigma = segmentSigma_[s * radii_ + r];
        if (!settled(other, r)) {
            // The first of the segment's states: the segment is reached, at this cost.
            segmentSigma = n.sigma;
            const double length = graph_.length[s];
            Totals& totals = totals_[r];
            ++totals.nodeCount;
            totals.totalDepth += n.cost.angle;
            totals.totalLength += length;
            totals.metricTotal += n.cost.length;
            totals.weightedDepth += length * static_cast<double>(n.cost.angle);
        } else if (ties(n.cost, node(other, r).cost)) {
            segmentSigma += n.sigma;
        }
    }

    // The widest of radii that limit only angles: the search that serves them all.
    static RouteLimit widest(const std::vector<RouteLimit>& limits)
    {
        RouteLimit limit = limits.front();
        for (const RouteLimit& other : limits)
            limit.maxAngle = std::max(limit.maxAngle, other.maxAngle);
        return limit;
    }

    std::uint32_t settledCount(std::size_t r) const { return static_cast<std::uint32_t>(order_[r].size()); }

    // Angles only grow along a route and are the first key of the settle order, so the search restricted
    // to routes turning at most maxAngle settles exactly the states of the widest search up to the last
    // one at most maxAngle away, in the same order, with the same costs and least routes: its results
    // are those of that prefix of the settle order.
    std::uint32_t prefixEnd(std::uint64_t maxAngle) const
    {
        const std::vector<std::uint32_t>& order = order_[0];
        const auto end = std::partition_point(order.begin(), order.end(), [&](std::uint32_t v) {
            return node(v, 0).cost.angle <= maxAngle;
        });
        return static_cast<std::uint32_t>(end - order.begin());
    }

    // The totals over the first `end` states settled, summed in the order the search sums them.
    Totals prefixTotals(std::uint32_t end) const
    {
        Totals totals;
        const std::vector<std::uint32_t>& order = order_[0];
        for (std::uint32_t i = 0; i < end; ++i) {
            const std::uint32_t v = order[i];
            if (settled(v ^ 1u, 0) && node(v ^ 1u, 0).position < i)
                continue;
            const Node& n = node(v, 0);
            const double length = graph_.length[v / 2];
            ++totals.nodeCount;
            totals.totalDepth += n.cost.angle;
            totals.totalLength += length;
            totals.metricTotal += n.cost.length;
            totals.weightedDepth += length * static_cast<double>(n.cost.angle);
        }
        return totals;
    }

    template <bool Limited, bool Single>
    void settle()
    {
        for (std::size_t r = 0; r < radii_; ++r) {
            order_[r].clear();
            totals_[r] = {};
        }
        queue_.clear();
        const std::uint32_t all =
            radii_ == MaxRadii ? ~0u : static_cast<std::uint32_t>((std::uint64_t{1} << radii_) - 1);
        for (const std::uint32_t v : {2 * root_, 2 * root_ + 1}) {
            for (std::size_t r = 0; r < radii_; ++r)
                node(v, r) = {{}, 1, stamp_, Unsettled};
            queue_.push({0, 0, v, all});
        }
        while (!queue_.empty()) {
            const AngleQueue::Entry entry = queue_.pop();
            const std::uint32_t v = entry.node;
            // The radii this entry still is the least route of: those that have not settled v yet.
            std::uint32_t settling = 0;
            forEachRadius<Single>(entry.radii, [&](std::size_t r, std::uint32_t bit) {
                Node& n = node(v, r);
                if (n.position == Unsettled) {
                    settling |= bit;
                    settleAt(v, r, n);
                }
            });
            if (settling == 0)
                continue;
            const std::uint32_t last = graph_.offsets[v + 1];
            for (std::uint32_t e = graph_.offsets[v]; e < last; ++e) {
                const RouteCost cost{entry.angle + edges_[e].turn, entry.length + edges_[e].length};
                const std::uint32_t w = edges_[e].target;
                std::uint32_t pushed = 0;
                forEachRadius<Single>(settling, [&](std::size_t r, std::uint32_t bit) {
                    if (Limited && (cost.length > limits_[r].maxLength || cost.angle > limits_[r].maxAngle))
                        return;
                    const double sigma = node(v, r).sigma;
                    Node& next = node(w, r);
                    if (next.stamp != stamp_) {
                        next = {cost, sigma, stamp_, Unsettled};
                        pushed |= bit;
                    } else if (next.position == Unsettled) {
                        if (cheaper(cost, next.cost)) {
                            next.cost = cost;
                            next.sigma = sigma;
                            pushed |= bit;
                        } else if (ties(cost, next.cost)) {
                            next.sigma += sigma;
                        }
                    }
                });
                if (pushed != 0)
                    queue_.push({cost.angle, cost.length, w, pushed});
            }
        }
    }

    // Brandes' backward pass over the first `end` states settled with the records of radius r, as
    // StepSearch::addChoice, finding each state's route successors from its edges: those settled after it
    // (and before `end`) whose cost its route extended by the edge ties.
    void addChoice(ChoiceBlock& block, std::size_t r, std::uint32_t end, std::size_t radius)
    {
        const double rootLength = graph_.length[root_];
        const std::vector<std::uint32_t>& order = order_[r];
        for (std::uint32_t i = end; i-- > 0;) {
            const std::uint32_t v = order[i];
            const Node& n = node(v, r);
            double sum = 0, weightedSum = 0;
            const std::uint32_t last = graph_.offsets[v + 1];
            for (std::uint32_t e = graph_.offsets[v]; e < last; ++e) {
                const std::uint32_t w = edges_[e].target;
                const Node& next = node(w, r);
                // Unsettled states lie at or beyond `end` too.
                if (next.stamp != stamp_ || next.position <= i || next.position >= end)
                    continue;
                const RouteCost cost{n.cost.angle + edges_[e].turn, n.cost.length + edges_[e].length};
                if (ties(cost, next.cost)) {
                    sum += shares_[w].plain;
                    weightedSum += shares_[w].weighted;
                }
            }
            const std::uint32_t s = v / 2;
            Share& share = shares_[v];
            share = {sum, weightedSum};
            if (s == root_)
                continue;
            if (leastOfSegment(v, r)) {
                const double segmentSigma = segmentSigma_[s * radii_ + r];
                share.plain += 1 / segmentSigma;
                share.weighted += graph_.length[s] / segmentSigma;
            }
            if (sum != 0)
                block.add(radius, s, n.sigma * sum, rootLength * n.sigma * weightedSum);
        }
    }

    const network::SegmentGraph& graph_;
    const std::vector<Edge>& edges_;
    std::vector<RouteLimit> reported_; // the radii of the pass
    bool prefixes_;                    // whether they limit only angles, served by one search
    std::vector<RouteLimit> limits_;   // the searches run, each with its own records
    std::size_t radii_;
    std::size_t states_;
    bool limited_ = false;
    std::vector<Node> nodes_;
    std::vector<Share> shares_;
    std::vector<double> segmentSigma_; // least routes to each segment reached, per radius
    AngleQueue queue_;
    std::vector<std::vector<std::uint32_t>> order_; // per radius, the states in the order settled
    std::array<Totals, MaxRadii> totals_{};
    std::uint32_t stamp_ = 0;
    std::uint32_t root_ = 0;
};

} // namespace vendral::search::detail
