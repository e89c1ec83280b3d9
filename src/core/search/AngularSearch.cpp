#include "core/search/AngularSearch.h"

#include "core/engine/Parallel.h"
#include "core/search/AngleQueue.h"
#include "core/search/RouteCost.h"

#include <algorithm>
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
    RootSearch(const network::SegmentGraph& graph, const std::vector<double>& edgeLength,
               std::uint32_t layers)
        : graph_(graph), edgeLength_(edgeLength), stateCount_(static_cast<std::uint32_t>(graph.stateCount())),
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
                const RouteCost cost{from.angle + graph_.turns[e], from.length + edgeLength_[e]};
                if (cost.length > limit.maxLength || cost.angle > limit.maxAngle)
                    continue;
                const std::uint32_t w = base + graph_.targets[e];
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
                    const RouteCost cost{node.cost.angle + graph_.turns[e],
                                         node.cost.length + edgeLength_[e]};
                    if (cost.length > limit.maxLength || cost.angle > limit.maxAngle)
                        continue;
                    const std::uint32_t w = base + graph_.targets[e];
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
    const std::vector<double>& edgeLength_;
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

// The search over directed segment states when no radius counts steps (the common case), in one
// forward pass and one backward pass per root and radius. The forward pass settles the states in
// (angle, length) order and counts each state's least routes as it goes: a state is settled only after
// every state a least route reaches it from, so the count it holds then is final. It also sums the
// root's totals as segments are first reached. The backward pass walks the settle order in reverse
// and finds each state's route successors again from its edges, so no list of route edges is kept.
class StateSearch {
public:
    StateSearch(const network::SegmentGraph& graph, const std::vector<double>& edgeLength)
        : graph_(graph), edgeLength_(edgeLength), nodes_(graph.stateCount(), Node{{}, 0, 0, Unsettled}),
          shares_(graph.stateCount()), segmentSigma_(graph.segmentCount())
    {
    }

    void run(std::uint32_t root, const RouteLimit& limit, RadiusMeasures& out, ChoiceBlock* block,
             std::size_t radius)
    {
        root_ = root;
        if (++stamp_ == 0) {
            for (Node& node : nodes_)
                node.stamp = 0;
            stamp_ = 1;
        }
        const bool limited = limit.maxLength != std::numeric_limits<double>::infinity() ||
                             limit.maxAngle != std::numeric_limits<std::uint64_t>::max();
        if (limited)
            settle<true>(limit, out);
        else
            settle<false>(limit, out);
        if (block != nullptr)
            addChoice(*block, radius);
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

    bool settled(std::uint32_t v) const { return nodes_[v].stamp == stamp_ && nodes_[v].position != Unsettled; }

    // Whether settled state v has its segment's least cost: it was settled first of the two, or ties
    // the first.
    bool leastOfSegment(std::uint32_t v) const
    {
        const Node& node = nodes_[v];
        const std::uint32_t other = v ^ 1u;
        if (!settled(other) || nodes_[other].position > node.position)
            return true;
        return ties(node.cost, nodes_[other].cost);
    }

    void push(std::uint32_t v, const RouteCost& cost)
    {
        queue_.push({cost.angle, cost.length, v});
    }

    template <bool Limited>
    void settle(const RouteLimit& limit, RadiusMeasures& out)
    {
        order_.clear();
        queue_.clear();
        for (const std::uint32_t v : {2 * root_, 2 * root_ + 1}) {
            nodes_[v] = {{}, 1, stamp_, Unsettled};
            push(v, {});
        }
        std::uint32_t nodeCount = 0;
        std::uint64_t totalDepth = 0;
        double totalLength = 0, metricTotal = 0, weightedDepth = 0;
        while (!queue_.empty()) {
            const std::uint32_t v = queue_.pop().node;
            Node& node = nodes_[v];
            if (node.position != Unsettled)
                continue;
            node.position = static_cast<std::uint32_t>(order_.size());
            order_.push_back(v);
            const std::uint32_t s = v / 2;
            const std::uint32_t other = v ^ 1u;
            if (!settled(other)) {
                // The first of the segment's states: the segment is reached, at this cost.
                segmentSigma_[s] = node.sigma;
                const double length = graph_.length[s];
                ++nodeCount;
                totalDepth += node.cost.angle;
                totalLength += length;
                metricTotal += node.cost.length;
                weightedDepth += length * static_cast<double>(node.cost.angle);
            } else if (ties(node.cost, nodes_[other].cost)) {
                segmentSigma_[s] += node.sigma;
            }
            const RouteCost from = node.cost;
            const double sigma = node.sigma;
            const std::uint32_t last = graph_.offsets[v + 1];
            for (std::uint32_t e = graph_.offsets[v]; e < last; ++e) {
                const RouteCost cost{from.angle + graph_.turns[e], from.length + edgeLength_[e]};
                if (Limited && (cost.length > limit.maxLength || cost.angle > limit.maxAngle))
                    continue;
                const std::uint32_t w = graph_.targets[e];
                Node& next = nodes_[w];
                if (next.stamp != stamp_) {
                    next = {cost, sigma, stamp_, Unsettled};
                    push(w, cost);
                } else if (next.position == Unsettled) {
                    if (cheaper(cost, next.cost)) {
                        next.cost = cost;
                        next.sigma = sigma;
                        push(w, cost);
                    } else if (ties(cost, next.cost)) {
                        next.sigma += sigma;
                    }
                }
            }
        }
        out.nodeCount[root_] = nodeCount;
        out.totalDepth[root_] = totalDepth;
        out.totalLength[root_] = totalLength;
        out.metricTotal[root_] = metricTotal;
        out.weightedTotalDepth[root_] = weightedDepth;
    }

    // Brandes' backward pass, as RootSearch::addChoice, finding each state's route successors from its
    // edges: those settled after it whose cost its route extended by the edge ties.
    void addChoice(ChoiceBlock& block, std::size_t radius)
    {
        const double rootLength = graph_.length[root_];
        for (std::size_t i = order_.size(); i-- > 0;) {
            const std::uint32_t v = order_[i];
            const Node& node = nodes_[v];
            double sum = 0, weightedSum = 0;
            const std::uint32_t last = graph_.offsets[v + 1];
            for (std::uint32_t e = graph_.offsets[v]; e < last; ++e) {
                const std::uint32_t w = graph_.targets[e];
                const Node& next = nodes_[w];
                if (next.stamp != stamp_ || next.position == Unsettled || next.position <= i)
                    continue;
                const RouteCost cost{node.cost.angle + graph_.turns[e], node.cost.length + edgeLength_[e]};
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
            if (leastOfSegment(v)) {
                share.plain += 1 / segmentSigma_[s];
                share.weighted += graph_.length[s] / segmentSigma_[s];
            }
            if (sum != 0)
                block.add(radius, s, node.sigma * sum, rootLength * node.sigma * weightedSum);
        }
    }

    const network::SegmentGraph& graph_;
    const std::vector<double>& edgeLength_;
    std::vector<Node> nodes_;
    std::vector<Share> shares_;
    std::vector<double> segmentSigma_; // least routes to each segment reached
    AngleQueue queue_;
    std::vector<std::uint32_t> order_;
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

// The length an edge adds to a route: half of each segment it joins.
std::vector<double> edgeLengths(const network::SegmentGraph& graph)
{
    std::vector<double> lengths(graph.targets.size());
    for (std::uint32_t state = 0; state < graph.stateCount(); ++state)
        for (std::uint32_t e = graph.offsets[state]; e < graph.offsets[state + 1]; ++e)
            lengths[e] = (graph.length[state / 2] + graph.length[graph.targets[e] / 2]) / 2;
    return lengths;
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

    // A cleared block to sum the next block of roots into.
    std::unique_ptr<ChoiceBlock> take()
    {
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [&] { return !spare_.empty() || made_ < limit_ || failed_; });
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

    const std::vector<double> edgeLength = edgeLengths(graph);
    const std::uint32_t layers = largestStepLimit(limits) + 1;
    const std::size_t blocks = (segments + RootsPerBlock - 1) / RootsPerBlock;
    const unsigned threads = engine::threadCount(options.threads, blocks);
    std::vector<std::unique_ptr<RootSearch>> searches(threads);
    std::vector<std::unique_ptr<StateSearch>> stateSearches(threads);
    OrderedChoice choice(result.radii, limits.size(), segments, threads);

    engine::forEachInParallel(blocks, threads, options.progress, [&](unsigned w, std::size_t b) {
        try {
            std::unique_ptr<ChoiceBlock> block = options.choice ? choice.take() : nullptr;
            const std::size_t end = std::min(segments, (b + 1) * RootsPerBlock);
            for (std::size_t root = b * RootsPerBlock; root < end; ++root)
                for (std::size_t r = 0; r < limits.size(); ++r) {
                    if (limits[r].maxSteps == std::numeric_limits<std::uint32_t>::max()) {
                        if (!stateSearches[w])
                            stateSearches[w] = std::make_unique<StateSearch>(graph, edgeLength);
                        stateSearches[w]->run(static_cast<std::uint32_t>(root), limits[r], result.radii[r],
                                              block.get(), r);
                        continue;
                    }
                    if (!searches[w])
                        searches[w] = std::make_unique<RootSearch>(graph, edgeLength, layers);
                    RootSearch& search = *searches[w];
                    search.run(static_cast<std::uint32_t>(root), limits[r], options.choice);
                    search.writeTotals(result.radii[r]);
                    if (block)
                        search.addChoice(*block, r);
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
