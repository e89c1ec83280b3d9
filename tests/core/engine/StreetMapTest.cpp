/*
 * Checks the generated street map: the requested count comes back at every size, the same seed
 * repeats the lines exactly while another seed changes them, and the map has street-like crossing
 * counts, connectedness and depth.
 */
#include "core/engine/StreetMap.h"
#include "core/engine/Crossings.h"
#include "core/engine/Measures.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vendral::engine;

TEST(EngineStreetMap, SizeSeedAndShape)
{
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{2500}}) {
        EXPECT_EQ(generateStreetMap(count, 3).size(), count);
    }
    const std::vector<Line> a = generateStreetMap(2500, 3);
    const std::vector<Line> b = generateStreetMap(2500, 3);
    const std::vector<Line> c = generateStreetMap(2500, 4);
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), [](const Line& l, const Line& r) {
        return l.x1 == r.x1 && l.y1 == r.y1 && l.x2 == r.x2 && l.y2 == r.y2;
    }));
    EXPECT_FALSE(std::equal(a.begin(), a.end(), c.begin(), [](const Line& l, const Line& r) {
        return l.x1 == r.x1 && l.y1 == r.y1 && l.x2 == r.x2 && l.y2 == r.y2;
    }));

    // Street-like: a handful of crossings per line, nearly all lines in one piece, and far deeper than a
    // map of random long lines (mean depth about 2).
    const std::vector<Crossing> crossings = findCrossings(a);
    // Each crossing lies on two lines, so twice the crossing count over the line count is the mean
    // crossings per line.
    const double perLine = 2.0 * static_cast<double>(crossings.size()) / static_cast<double>(a.size());
    EXPECT_GT(perLine, 4.0);
    EXPECT_LT(perLine, 10.0);
    const Measures m = primalMeasures(a.size(), crossings, {});
    // Counts lines whose component reaches more than 2400 of the 2500, that is, lines in one large
    // piece.
    const auto inLargest = std::count_if(m.reachN.begin(), m.reachN.end(), [](auto k) { return k > 2400; });
    EXPECT_GT(inLargest, 2450);
    double meanDepth = 0;
    for (std::size_t e = 0; e < a.size(); ++e)
        meanDepth += static_cast<double>(m.totalDepthN[e]) / std::max<double>(1, m.reachN[e] - 1.0);
    meanDepth /= static_cast<double>(a.size());
    EXPECT_GT(meanDepth, 5.0);
    EXPECT_LT(meanDepth, 12.0);
}
