#include "core/engine/AxialChoice.h"

#include "core/engine/Graphs.h"
#include "core/engine/HilbertOrder.h"
#include "core/engine/LinePositions.h"
#include "core/engine/Parallel.h"

#include <cstdint>

namespace vendral::engine {

namespace {

constexpr std::uint32_t Unseen = UINT32_MAX;

// Per worker: the search from the current root, and the worker's share of every line's choice. The
// arrays are sized once for the whole map; depth and routes go back to Unseen and 0 after each root.
struct Worker {
    Worker(std::size_t lines, std::size_t adjacencies)
        : depth(lines, Unseen), routes(lines, 0.0), perRoute(lines), order(lines + 1), next(adjacencies),
          nextEnd(lines), choice(lines)
    {
    }

    std::vector<std::uint32_t> depth;
    std::vector<double> routes;       // sigma: least-step routes from the root
    std::vector<double> perRoute;     // (1 + dependency) / sigma, once the line's dependency is known
    std::vector<std::uint32_t> order; // lines in the order reached
    std::vector<std::uint32_t> next;  // per line in order, its neighbours one step farther
    std::vector<std::size_t> nextEnd; // where the run in `next` of each line in order ends
    std::vector<ExactSum> choice;
};

void addRoot(const CompressedRows& neighbours, std::uint32_t root, Worker& w)
{
    std::uint32_t* const depth = w.depth.data();
    double* const routes = w.routes.data();
    std::uint32_t* const order = w.order.data();
    std::uint32_t* const next = w.next.data();
    std::size_t reached = 1, nextCount = 0;
    order[0] = root;
    depth[root] = 0;
    routes[root] = 1;
    // Written without branches on the neighbour's depth: in a street map whether a neighbour is new,
    // farther or not is a coin toss, and mispredicted branches would cost more than the stores.
    for (std::size_t head = 0; head < reached; ++head) {
        const std::uint32_t line = order[head];
        const std::uint32_t farther = depth[line] + 1;
        const double lineRoutes = routes[line];
        for (const std::uint32_t other : neighbours.row(line)) {
            const std::uint32_t seen = depth[other];
            const bool isNew = seen == Unseen;
            const std::uint32_t now = isNew ? farther : seen;
            depth[other] = now;
            order[reached] = other;
            reached += isNew;
            const bool isFarther = now == farther;
            routes[other] += isFarther ? lineRoutes : 0.0;
            next[nextCount] = other;
            nextCount += isFarther;
        }
        w.nextEnd[head] = nextCount;
    }
    // Farthest first, the dependency (Brandes' delta) of a line on the root's routes: its share
    // sigma(line) / sigma(other) of the routes to each line one step farther, each of those counted as
    // a destination and with its own dependency. Kept per route for the nearer lines to pull.
    for (std::size_t i = reached; i-- > 0;) {
        const std::uint32_t line = order[i];
        double sum = 0;
        for (std::size_t e = i == 0 ? 0 : w.nextEnd[i - 1]; e < w.nextEnd[i]; ++e)
            sum += w.perRoute[next[e]];
        const double dependency = routes[line] * sum;
        w.perRoute[line] = (1 + dependency) / routes[line];
        if (i > 0 && dependency > 0)
            w.choice[line].add(dependency);
    }
    for (std::size_t i = 0; i < reached; ++i) {
        depth[order[i]] = Unseen;
        routes[order[i]] = 0;
    }
}

} // namespace

std::vector<double> axialChoice(std::size_t lineCount, std::span<const Crossing> crossings,
                                const ChoiceOptions& options)
{
    const std::vector<ExactSum> sums = axialChoiceSums(lineCount, crossings, options);
    std::vector<double> choice(lineCount);
    for (std::size_t line = 0; line < lineCount; ++line)
        choice[line] = sums[line].value();
    return choice;
}

std::vector<ExactSum> axialChoiceSums(std::size_t lineCount, std::span<const Crossing> crossings,
                                      const ChoiceOptions& options)
{
    // Lines renumbered along a Hilbert curve: a line's neighbours then lie close to it in memory.
    const CompressedRows byLine = lineNeighbours(lineCount, crossings);
    const std::vector<std::uint32_t> newIndex = hilbertOrder(linePositions(lineCount, crossings));
    const CompressedRows neighbours = renumbered(byLine, newIndex);
    std::vector<std::uint32_t> roots;
    for (std::size_t root = 0; root < lineCount; ++root)
        if (options.share.takes(root / RootsPerChoiceBlock))
            roots.push_back(static_cast<std::uint32_t>(root));
    const unsigned threads = threadCount(options.threads, roots.size());
    std::vector<Worker> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back(lineCount, neighbours.items.size());
    forEachInParallel(roots.size(), threads, options.progress, [&](unsigned worker, std::size_t item) {
        addRoot(neighbours, roots[item], workers[worker]);
    });
    std::vector<ExactSum> choice(lineCount);
    for (std::size_t line = 0; line < lineCount; ++line)
        for (const Worker& w : workers)
            choice[line].add(w.choice[newIndex[line]]);
    return choice;
}

} // namespace vendral::engine
