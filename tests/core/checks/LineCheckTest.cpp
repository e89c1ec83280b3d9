#include "core/checks/LineCheck.h"
#include "core/geometry/Intersections.h"
#include "core/model/ProjectModel.h"
#include "support/ModelLines.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace vendral;
using vendral::testing::setLines;

namespace {

// Line i runs from (i, 10 i) to (100 i, 1000 i), so every row tells which old line it was.
std::unique_ptr<ProjectModel> fiveLines()
{
    auto model = makeProjectModel();
    std::vector<Segment> lines;
    for (int i = 1; i <= 5; ++i)
        lines.push_back({float(i), 10.0f * float(i), 100.0f * float(i), 1000.0f * float(i)});
    setLines(*model, lines);
    model->intersectionsComputed = 1;
    return model;
}

void expectRow(const ProjectModel& model, int row, float oldLine)
{
    const float expected[4] = {oldLine, 10 * oldLine, 100 * oldLine, 1000 * oldLine};
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(model.LineTable(row, c), expected[c - 1]) << "row " << row << " column " << c;
}

} // namespace

TEST(LineCheck, RogueMeansBothExtentsBelowFifty)
{
    const struct {
        Segment line;
        bool rogue;
    } cases[] = {
        {{0, 0, 50, 0}, false},        {{0, 0, 0, 50}, false},         {{0, 0, -50, 10}, false},
        {{100, 100, 149, 200}, false}, {{0, 0, 49, 49}, true},         {{100, 100, 51, 51}, true},
        {{10, 10, 10, 10}, true},      {{0, 0, 49.99f, 49.99f}, true}, {{1000.25f, 7, 1050.25f, 7}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isRogue(c.line), c.rogue)
            << c.line.x1 << "," << c.line.y1 << " " << c.line.x2 << "," << c.line.y2;

    const std::vector<Segment> lines = {{0, 0, 1000, 0}, {5, 5, 5, 5}, {0, 0, 50, 0}, {0, 0, 30, -20}};
    EXPECT_EQ(rogueKeepFlags(lines), (KeepFlags{1, 0, 1, 0}));
    EXPECT_EQ(countMarked(rogueKeepFlags(lines)), 2);
}

TEST(LineCheck, DisconnectedLinesHaveAnEmptyIncidenceRow)
{
    auto model = makeProjectModel();
    setLines(*model, {{0, 0, 1000, 0}, {0, 500, 1000, 500}, {200, 600, 200, 1000}, {500, 500, 500, -200}});
    model->junctionCount = 2;
    // Line 4 crosses line 1 and touches line 2; lines 2 and 3 share no junction column with anyone else.
    model->IncidenceMatrix(1, 1) = 1;
    model->IncidenceMatrix(4, 1) = 1;
    model->IncidenceMatrix(2, 2) = 1;
    model->IncidenceMatrix(4, 2) = 1;
    model->IncidenceMatrix(3, 3) = 1; // beyond junctionCount: not read
    EXPECT_EQ(disconnectedKeepFlags(*model), (KeepFlags{1, 1, 0, 1}));

    model->junctionCount = 0;
    EXPECT_EQ(disconnectedKeepFlags(*model), (KeepFlags{0, 0, 0, 0}));
}

// Deleting some, none or all lines: the kept lines in their order from row 1, every other row 0 (also
// rows left over from lines deleted earlier), and the junctions stale only when a line went.
TEST(LineCheck, DeletionKeepsOrderAndClearsTheRest)
{
    struct Case {
        const char* name;
        KeepFlags flags;
        int removed;
        std::vector<float> keptOldLines;
        std::int16_t intersectionsComputed;
    };
    const Case cases[] = {
        {"lines 2 and 4", {1, 0, 1, 0, 1}, 2, {1, 3, 5}, 0},
        {"nothing", {1, 1, 1, 1, 1}, 0, {1, 2, 3, 4, 5}, 1},
        {"everything", {0, 0, 0, 0, 0}, 5, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = fiveLines();
        model->LineTable(9, 3) = 123; // left over from lines deleted earlier
        EXPECT_EQ(deleteUnflagged(*model, c.flags), c.removed);
        const int kept = static_cast<int>(c.keptOldLines.size());
        EXPECT_EQ(model->lineCount, kept);
        for (int row = 1; row <= kept; ++row)
            expectRow(*model, row, c.keptOldLines[static_cast<std::size_t>(row - 1)]);
        for (int row = kept + 1; row <= MaxLines; ++row)
            for (int col = 1; col <= 4; ++col)
                ASSERT_EQ(model->LineTable(row, col), 0.0f) << row << "," << col;
        EXPECT_EQ(model->intersectionsComputed, c.intersectionsComputed);
    }
}

TEST(LineCheck, TooFewFlagsIsRefused)
{
    auto model = fiveLines();
    EXPECT_THROW(deleteUnflagged(*model, KeepFlags{1, 0, 1}), std::invalid_argument);
    EXPECT_EQ(model->lineCount, 5);
}

namespace {

// 23 horizontal lines (1..23) across 23 vertical ones (24..46): 529 crossings, of which the junction
// table keeps the first 500 in pair order, none of line 23's. Line 47 lies apart from them all.
std::unique_ptr<ProjectModel> overflowingGridAndALoneLine()
{
    std::vector<Segment> lines;
    for (int i = 1; i <= 23; ++i)
        lines.push_back({0, 100.0f * float(i), 3000, 100.0f * float(i)});
    for (int i = 1; i <= 23; ++i)
        lines.push_back({100.0f * float(i), 0, 100.0f * float(i), 3000});
    lines.push_back({5000, 5000, 6000, 5000});
    auto model = makeProjectModel();
    setLines(*model, lines);
    computeJunctions(*model);
    return model;
}

} // namespace

TEST(LineCheck, FreestandingLinesAreJudgedFromEveryCrossingWhenTheTableOverflowed)
{
    auto model = overflowingGridAndALoneLine();
    ASSERT_EQ(model->junctionCount, MaxJunctions);
    EXPECT_EQ(model->LineCrossings(23), 23);
    EXPECT_EQ(model->LineCrossings(24), 23);
    EXPECT_EQ(model->LineCrossings(47), 0);

    // The incidence alone takes line 23 for a freestanding line; its kept crossings say otherwise.
    const KeepFlags byIncidence = disconnectedKeepFlags(*model);
    EXPECT_EQ(byIncidence[22], 0);
    EXPECT_EQ(countMarked(byIncidence), 2);
    KeepFlags expected(47, 1);
    expected[46] = 0;
    EXPECT_EQ(freestandingKeepFlags(*model), expected);

    // Without an overflow the incidence decides alone.
    model->crossingCount = MaxJunctions;
    EXPECT_EQ(freestandingKeepFlags(*model), byIncidence);
}
