#include "core/search/RootBlocks.h"
#include "core/search/SearchMaps.h"

#include <gtest/gtest.h>

#include <atomic>
#include <numeric>

using namespace vendral;
using namespace vendral::search;
using namespace vendral::search::testing;

namespace {

void expectSame(const AngularMeasures& a, const AngularMeasures& b)
{
    ASSERT_EQ(a.radii.size(), b.radii.size());
    for (std::size_t r = 0; r < a.radii.size(); ++r) {
        SCOPED_TRACE("radius " + std::to_string(r));
        EXPECT_EQ(a.radii[r].nodeCount, b.radii[r].nodeCount);
        EXPECT_EQ(a.radii[r].totalDepth, b.radii[r].totalDepth);
        EXPECT_EQ(a.radii[r].totalLength, b.radii[r].totalLength);
        EXPECT_EQ(a.radii[r].metricTotal, b.radii[r].metricTotal);
        EXPECT_EQ(a.radii[r].weightedTotalDepth, b.radii[r].weightedTotalDepth);
        EXPECT_EQ(a.radii[r].choice, b.radii[r].choice);
        EXPECT_EQ(a.radii[r].weightedChoice, b.radii[r].weightedChoice);
    }
}

network::SegmentGraph testMap()
{
    std::mt19937 random(4242);
    return randomLatticeMap(random, 11, 0.85, false);
}

AngularOptions testOptions(unsigned threads)
{
    AngularOptions options;
    options.radii = {2, 3.5};
    options.threads = threads;
    return options;
}

} // namespace

// Blocks run in pieces, in any order, on any number of threads, with choice summed in separate totals
// and added up afterwards (as processes and resumed runs do), give the very bits of one whole run.
TEST(RootBlocks, BlocksRunInPiecesAndAnyOrderGiveTheWholeRunsBits)
{
    const network::SegmentGraph g = testMap();
    ASSERT_GT(g.segmentCount(), 8 * RootsPerBlock);
    const AngularMeasures whole = angularMeasures(g, testOptions(1));

    AngularBlocks blocks(g, testOptions(3));
    std::vector<std::size_t> all(blocks.blockCount());
    std::iota(all.rbegin(), all.rend(), std::size_t{0}); // last block first
    const std::size_t half = all.size() / 2;
    const std::size_t radii = whole.radii.size();
    ChoiceTotals first(radii, g.segmentCount()), second(radii, g.segmentCount());
    EXPECT_EQ(blocks.run(std::span(all).subspan(half), first).size(), all.size() - half);
    EXPECT_EQ(blocks.run(std::span(all).first(half), second).size(), half);
    second.add(first);
    setChoice(blocks.measures().radii, second);
    expectSame(blocks.measures(), whole);
}

// A stop between roots keeps only the blocks that were finished: their choice is exactly the choice of
// those blocks run alone, with nothing left over from a block dropped half-way.
TEST(RootBlocks, AStopKeepsOnlyFinishedBlocksAndTheirChoice)
{
    const network::SegmentGraph g = testMap();
    AngularBlocks stopped(g, testOptions(2));
    std::vector<std::size_t> all(stopped.blockCount());
    std::iota(all.begin(), all.end(), std::size_t{0});
    const std::size_t radii = stopped.measures().radii.size();
    ChoiceTotals partial(radii, g.segmentCount());
    std::atomic<std::size_t> roots{0};
    // Stops inside the fourth block of whichever thread gets there.
    const std::vector<std::size_t> finished =
        stopped.run(all, partial, {}, [&] { return ++roots > 3 * RootsPerBlock + 5; });
    ASSERT_FALSE(finished.empty());
    ASSERT_LT(finished.size(), all.size());

    AngularBlocks alone(g, testOptions(1));
    ChoiceTotals expected(radii, g.segmentCount());
    EXPECT_EQ(alone.run(finished, expected), finished);
    for (std::size_t r = 0; r < radii; ++r) {
        EXPECT_EQ(partial.choice[r], expected.choice[r]);
        EXPECT_EQ(partial.weighted[r], expected.weighted[r]);
    }
    for (const std::size_t b : finished) {
        const auto [begin, end] = rootsOfBlock(b, g.segmentCount());
        for (std::size_t root = begin; root < end; ++root)
            EXPECT_EQ(stopped.measures().radii[0].totalDepth[root], alone.measures().radii[0].totalDepth[root]);
    }
}
