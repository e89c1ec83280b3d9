/*
 * Computes the angular measures by brute force. For each radius and each root segment it runs one
 * Dijkstra search over the segment states 2s and 2s + 1. It then counts least routes forward and,
 * when choice is asked for, sums Brandes' dependencies backward. The settle order recorded by
 * Dijkstra drives both later passes, and forEachStep regenerates each node's steps and costs from
 * the graph, so all three passes see the same edges. When the radius counts steps, each state is
 * copied into one layer per step count, and a node's index is steps × states + state.
 */
#include "core/search/AngularReference.h"

#include "core/search/RouteCost.h"

#include <functional>
#include <optional>
#include <queue>
#include <tuple>

namespace vendral::search {

namespace {

// A state reached after a number of steps; steps stay 0 unless the radius counts them.
struct Node {
    std::uint32_t state;
    std::uint32_t steps;
};

// Layers: one when steps are not counted, else maxSteps + 1 for 0 .. maxSteps steps. With 10
// states, node {3, 2} has index 23 and maps back.
struct Search {
    std::size_t states;
    std::uint32_t layers;
    std::size_t index(const Node& n) const { return n.steps * states + n.state; }
    Node node(std::size_t i) const
    {
        return {static_cast<std::uint32_t>(i % states), static_cast<std::uint32_t>(i / states)};
    }
};

// Calls visit(next node, its cost) for every way the route ending at `from` can go on within `limit`.
template <typename Visit>
void forEachStep(const network::SegmentGraph& graph, const Search& search, std::size_t from,
                 const RouteCost& cost, const RouteLimit& limit, Visit visit)
{
    const Node n = search.node(from);
    // The largest uint32 means no step limit; steps then stay 0 and every node lies in the single
    // layer.
    const bool countSteps = limit.maxSteps != std::numeric_limits<std::uint32_t>::max();
    if (countSteps && n.steps >= limit.maxSteps)
        return;
    for (std::uint32_t e = graph.offsets[n.state]; e < graph.offsets[n.state + 1]; ++e) {
        const std::uint32_t target = graph.targets[e];
        // A step adds the turn of the edge and half the length of each segment, midpoint to
        // midpoint: segments of 10 and 20 add 15.
        const RouteCost next{cost.angle + graph.turns[e],
                             cost.length + (graph.length[n.state / 2] + graph.length[target / 2]) / 2};
        // Steps beyond the radius are never taken, so a segment out of reach is never settled.
        if (next.length > limit.maxLength || next.angle > limit.maxAngle)
            continue;
        visit(search.index({target, countSteps ? n.steps + 1 : 0}), next);
    }
}

void searchFromRoot(const network::SegmentGraph& graph, std::uint32_t root, const RouteLimit& limit,
                    bool choice, RadiusMeasures& out)
{
    const std::size_t segments = graph.segmentCount();
    const Search search{graph.stateCount(),
                        limit.maxSteps == std::numeric_limits<std::uint32_t>::max() ? 1 : limit.maxSteps + 1};
    const std::size_t nodeCount = search.states * search.layers;

    // Dijkstra: the least cost of every node within the limit, and the order nodes are settled in.
    std::vector<std::optional<RouteCost>> best(nodeCount);
    std::vector<bool> settled(nodeCount, false);
    std::vector<std::size_t> order;
    using Entry = std::tuple<std::uint64_t, double, std::size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    for (const std::uint32_t state : {2 * root, 2 * root + 1}) {
        best[state] = RouteCost{};
        queue.emplace(0, 0.0, state);
    }
    while (!queue.empty()) {
        const auto [angle, length, v] = queue.top();
        queue.pop();
        // An entry for a node that is already settled is stale and skipped.
        if (settled[v])
            continue;
        settled[v] = true;
        order.push_back(v);
        forEachStep(graph, search, v, *best[v], limit, [&](std::size_t w, const RouteCost& cost) {
            if (!settled[w] && (!best[w] || cheaper(cost, *best[w]))) {
                best[w] = cost;
                queue.emplace(cost.angle, cost.length, w);
            }
        });
    }

    // Least routes: an edge lies on one when it leads to a node settled later at a tied cost.
    std::vector<std::size_t> position(nodeCount);
    for (std::size_t i = 0; i < order.size(); ++i)
        position[order[i]] = i;
    const auto onLeastRoute = [&](std::size_t v, std::size_t w, const RouteCost& cost) {
        // Requiring w to be settled after v keeps tied edges from forming cycles, so a node's
        // count is complete before it is passed on in settle order.
        return settled[w] && position[w] > position[v] && ties(cost, *best[w]);
    };
    std::vector<double> sigma(nodeCount, 0);
    // Each root state is the start of one route.
    sigma[2 * root] = sigma[2 * root + 1] = 1;
    for (const std::size_t v : order)
        forEachStep(graph, search, v, *best[v], limit, [&](std::size_t w, const RouteCost& cost) {
            if (onLeastRoute(v, w, cost))
                sigma[w] += sigma[v];
        });

    // Each segment's depth is its cheapest node; its least routes end at the nodes that tie that.
    std::vector<std::optional<RouteCost>> least(segments);
    for (const std::size_t v : order) {
        const std::size_t s = search.node(v).state / 2;
        if (!least[s] || cheaper(*best[v], *least[s]))
            least[s] = *best[v];
    }
    std::vector<double> leastRoutes(segments, 0);
    const auto isLeast = [&](std::size_t v) {
        const std::size_t s = search.node(v).state / 2;
        // The root's own segment is left out, so it counts no routes to itself.
        return s != root && ties(*best[v], *least[s]);
    };
    for (const std::size_t v : order)
        if (isLeast(v))
            leastRoutes[search.node(v).state / 2] += sigma[v];

    // The root is reached at depth 0, so it adds its own length to totalLength and counts in
    // nodeCount.
    std::uint32_t reached = 0;
    for (std::size_t s = 0; s < segments; ++s)
        if (least[s]) {
            ++reached;
            out.totalDepth[root] += least[s]->angle;
            out.totalLength[root] += graph.length[s];
            out.metricTotal[root] += least[s]->length;
            out.weightedTotalDepth[root] += graph.length[s] * static_cast<double>(least[s]->angle);
        }
    out.nodeCount[root] = reached;
    if (!choice)
        return;

    // delta(v) = sum over least-route successors w of sigma(v)/sigma(w) * ([w ends least routes to its
    // segment b] * sigma(w)/S_b + delta(w)), in reverse settle order.
    std::vector<double> delta(nodeCount, 0), weightedDelta(nodeCount, 0);
    // Reverse settle order makes the delta of every successor final before it is used.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const std::size_t v = *it;
        forEachStep(graph, search, v, *best[v], limit, [&](std::size_t w, const RouteCost& cost) {
            if (!onLeastRoute(v, w, cost))
                return;
            const std::size_t b = search.node(w).state / 2;
            // The share of the least routes to w's segment that end at w: sigma[w] of 1 against 2
            // such routes gives 0.5.
            const double ending = isLeast(w) ? sigma[w] / leastRoutes[b] : 0;
            delta[v] += sigma[v] / sigma[w] * (ending + delta[w]);
            weightedDelta[v] += sigma[v] / sigma[w] * (ending * graph.length[b] + weightedDelta[w]);
        });
        const std::size_t s = search.node(v).state / 2;
        if (s != root) {
            out.choice[s] += delta[v];
            // Weighted choice carries the root's length here and the destination's length inside
            // weightedDelta.
            out.weightedChoice[s] += graph.length[root] * weightedDelta[v];
        }
    }
}

} // namespace

AngularMeasures angularMeasuresReference(const network::SegmentGraph& graph, const AngularOptions& options)
{
    AngularMeasures result;
    const std::size_t segments = graph.segmentCount();
    // Each radius gets fresh zeroed sums, which every root then adds to.
    for (const RouteLimit& limit : routeLimits(options)) {
        RadiusMeasures m = zeroMeasures(limit, segments, options.choice);
        for (std::uint32_t root = 0; root < segments; ++root)
            searchFromRoot(graph, root, limit, options.choice, m);
        result.radii.push_back(std::move(m));
    }
    return result;
}

} // namespace vendral::search
