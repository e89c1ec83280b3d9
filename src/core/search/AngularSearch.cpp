#include "core/search/AngularSearch.h"

#include "core/engine/Parallel.h"
#include "core/search/AngleQueue.h"
#include "core/search/RouteCost.h"

#include <algorithm>
#include <array>
#include <bit>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

namespace vendral::search {

namespace {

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

struct SegmentState {
    RouteCost least; // the cost of the segment's cheapest node: its depth and metric distance
    double sigma;    // least routes reaching the segment (over its nodes that tie `least`)
    std::uint32_t stamp;
};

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

// One thread's workspace: allocated once, and reset only where a search touched it (through the
// stamps), so a search within a small radius costs only what it reaches.
class RootSearch {
public:
    RootSearch(const network::SegmentGraph& graph, const std::vector<Edge>& edges,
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
    struct Node {
        RouteCost cost;
        double sigma;           // least routes reaching the state
        std::uint32_t stamp;    // the search that last touched the state
        std::uint32_t position; // in the settle order, or Unsettled
    };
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
    // RootSearch::addChoice, finding each state's route successors from its edges: those settled after it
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

RadiusMeasures emptyMeasures(const RouteLimit& limit, std::size_t segments, bool choice)
{
    RadiusMeasures m;
    m.radius = limit.radius;
    m.nodeCount.assign(segments, 0);
    m.totalDepth.assign(segments, 0);
    m.totalLength.assign(segments, 0);
    m.metricTotal.assign(segments, 0);
    m.weightedTotalDepth.assign(segments, 0);
    if (choice) {
        m.choice.assign(segments, 0);
        m.weightedChoice.assign(segments, 0);
    }
    return m;
}

// The graph's edges with the length each adds to a route: half of each segment it joins.
std::vector<Edge> routeEdges(const network::SegmentGraph& graph)
{
    std::vector<Edge> edges(graph.targets.size());
    for (std::uint32_t state = 0; state < graph.stateCount(); ++state)
        for (std::uint32_t e = graph.offsets[state]; e < graph.offsets[state + 1]; ++e)
            edges[e] = {(graph.length[state / 2] + graph.length[graph.targets[e] / 2]) / 2, graph.targets[e],
                        graph.turns[e]};
    return edges;
}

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

} // namespace

AngularMeasures angularMeasures(const network::SegmentGraph& graph, const AngularOptions& options)
{
    const std::vector<RouteLimit> limits = routeLimits(options);
    const std::size_t segments = graph.segmentCount();
    AngularMeasures result;
    for (const RouteLimit& limit : limits)
        result.radii.push_back(emptyMeasures(limit, segments, options.choice));
    if (segments == 0 || limits.empty())
        return result;

    const std::vector<Edge> edges = routeEdges(graph);
    const std::uint32_t layers = largestStepLimit(limits) + 1;
    const std::size_t blocks = (segments + RootsPerBlock - 1) / RootsPerBlock;
    const unsigned threads = engine::threadCount(options.threads, blocks);

    // The radii that do not count steps share passes of up to StateSearch::MaxRadii radii each; steps
    // radii are searched one by one over layered states.
    std::vector<std::vector<std::size_t>> passes;
    std::vector<std::size_t> stepRadii;
    for (std::size_t r = 0; r < limits.size(); ++r) {
        if (limits[r].maxSteps != std::numeric_limits<std::uint32_t>::max()) {
            stepRadii.push_back(r);
            continue;
        }
        const bool angles = limits[r].maxLength == std::numeric_limits<double>::infinity();
        if (passes.empty() || (passes.back().size() == StateSearch::MaxRadii && !angles))
            passes.emplace_back();
        passes.back().push_back(r);
    }
    std::vector<std::unique_ptr<RootSearch>> searches(threads);
    std::vector<std::vector<std::unique_ptr<StateSearch>>> stateSearches(threads);
    OrderedChoice choice(result.radii, limits.size(), segments, threads);

    engine::forEachInParallel(blocks, threads, options.progress, [&](unsigned w, std::size_t b) {
        try {
            std::unique_ptr<ChoiceBlock> block = options.choice ? choice.take(b) : nullptr;
            if (stateSearches[w].empty())
                for (const std::vector<std::size_t>& pass : passes) {
                    std::vector<RouteLimit> passLimits;
                    for (const std::size_t r : pass)
                        passLimits.push_back(limits[r]);
                    stateSearches[w].push_back(std::make_unique<StateSearch>(graph, edges, passLimits));
                }
            const std::size_t end = std::min(segments, (b + 1) * RootsPerBlock);
            for (std::size_t root = b * RootsPerBlock; root < end; ++root) {
                for (std::size_t p = 0; p < passes.size(); ++p)
                    stateSearches[w][p]->run(static_cast<std::uint32_t>(root), result.radii, passes[p],
                                             block.get());
                for (const std::size_t r : stepRadii) {
                    if (!searches[w])
                        searches[w] = std::make_unique<RootSearch>(graph, edges, layers);
                    RootSearch& search = *searches[w];
                    search.run(static_cast<std::uint32_t>(root), limits[r], options.choice);
                    search.writeTotals(result.radii[r]);
                    if (block)
                        search.addChoice(*block, r);
                }
            }
            if (block)
                choice.finish(b, std::move(block));
        } catch (...) {
            choice.fail();
            throw;
        }
    });
    return result;
}

} // namespace vendral::search
