/*
 * Checks nearFlags, which flags each junction point that has another junction closer than the
 * threshold in both x and y. It also runs nearFlags on the junctions that computeJunctions finds
 * where three lines pass through one point.
 */
#include "core/checks/SnapView.h"
#include "core/geometry/Intersections.h"
#include "core/model/ProjectModel.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vendral;

TEST(SnapView, NearFlagsUseAStrictSquare)
{
    using Flags = std::vector<std::int16_t>;
    // The cases show the test is a strict square. A 999 gap passes at 1000 but not at 999, and a
    // coincident pair fails at threshold 0. The 900 by 900 pair is about 1273 apart yet passes.
    const struct {
        const char* name;
        std::vector<MapPoint> points;
        float threshold;
        Flags flags;
    } cases[] = {
        {"999 by 10 at 1000", {{1000, 1000}, {1999, 1010}}, 1000, {1, 1}},
        {"999 by 10 at 999", {{1000, 1000}, {1999, 1010}}, 999, {0, 0}},
        {"900 by 900 at 1000, outside the circle", {{1000, 1000}, {1900, 1900}}, 1000, {1, 1}},
        {"same point, tiny threshold", {{500, 500}, {500, 500}}, 0.001f, {1, 1}},
        {"same point, threshold 0", {{500, 500}, {500, 500}}, 0, {0, 0}},
        {"same point, negative threshold", {{500, 500}, {500, 500}}, -5, {0, 0}},
        {"one junction", {{500, 500}}, 1000, {0}},
        {"no junction", {}, 1000, {}},
        {"close in x only", {{0, 0}, {10, 5000}}, 1000, {0, 0}},
        {"a pair and a loner", {{0, 0}, {8000, 8000}, {300, -200}}, 1000, {1, 0, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nearFlags(c.points, c.threshold), c.flags) << c.name;
}

TEST(SnapView, ThreeLinesThroughOneCrossingAreAllFlagged)
{
    auto model = makeProjectModel();
    const Segment lines[] = {{0, 0, 1000, 1000},
                             {0, 1000, 1000, 0},
                             {500, 0, 500, 1000},
                             {3000, 0, 3000, 5000},
                             {2000, 4000, 4000, 4000}};
    // Rows are 1-based, with columns x1, y1, x2, y2.
    model->lineCount = 5;
    for (int i = 1; i <= 5; ++i) {
        const Segment& l = lines[i - 1];
        model->LineTable(i, 1) = l.x1;
        model->LineTable(i, 2) = l.y1;
        model->LineTable(i, 3) = l.x2;
        model->LineTable(i, 4) = l.y2;
    }
    computeJunctions(*model);
    ASSERT_EQ(model->junctionCount, 4);
    EXPECT_EQ(nearFlags(junctionPoints(*model), 1000), (std::vector<std::int16_t>{1, 1, 1, 0}));
}
