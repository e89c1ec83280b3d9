/*
 * Exercises the line edits and the saved-state check on a fresh project model. replaceLines takes
 * a flat list of four floats per line, stores it in the 1-based LineTable, zeroes the rows it
 * leaves unused and resets intersectionsComputed to 0. removeLastLine drops one row at a time and
 * reports whether it removed one. SavedLines compares the stored rows with those recorded by
 * markSaved.
 */
#include "core/model/LineEdits.h"
#include "core/model/SavedLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

using namespace vendral;

namespace {

// Copies the stored rows into a vector so they compare by value against an expected list.
std::vector<float> rowsOf(const ProjectModel& m)
{
    const auto rows = storedLineRows(m);
    return {rows.begin(), rows.end()};
}

} // namespace

TEST(LineEdits, ReplaceClearsEveryOldRowAndStalesTheJunctions)
{
    auto m = makeProjectModel();
    // Filling all MaxLines rows with 7 first means a row the shorter replace failed to clear would
    // show as 7, not as a lucky 0; the -1 below likewise makes the reset to 0 visible.
    replaceLines(*m, std::vector<float>(4 * MaxLines, 7.0f));
    m->intersectionsComputed = -1;

    const std::vector<float> two = {1, 2, 3, 4, -5.5f, 6, 7, 8e5f};
    replaceLines(*m, two);
    EXPECT_EQ(m->lineCount, 2);
    EXPECT_EQ(rowsOf(*m), two);
    EXPECT_EQ(m->intersectionsComputed, 0);
    for (int i = 3; i <= MaxLines; ++i)
        for (int c = 1; c <= 4; ++c)
            ASSERT_EQ(m->LineTable(i, c), 0.0f) << i << "," << c;

    replaceLines(*m, {});
    EXPECT_EQ(m->lineCount, 0);
    EXPECT_TRUE(storedLineRows(*m).empty());
    EXPECT_EQ(m->LineTable(1, 1), 0.0f);
}

TEST(LineEdits, ReplaceRefusesRowsTheTableCannotHoldAndKeepsTheLines)
{
    auto m = makeProjectModel();
    const std::vector<float> one = {1, 2, 3, 4};
    replaceLines(*m, one);
    // One row past the table, then 6 floats, which is not a whole number of four-float rows; both
    // throw and leave the one stored line untouched.
    EXPECT_THROW(replaceLines(*m, std::vector<float>(4 * MaxLines + 4, 1.0f)), std::invalid_argument);
    EXPECT_THROW(replaceLines(*m, std::vector<float>(6, 1.0f)), std::invalid_argument);
    EXPECT_EQ(rowsOf(*m), one);
}

TEST(LineEdits, RemoveLastLineDownToNone)
{
    auto m = makeProjectModel();
    replaceLines(*m, std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    m->intersectionsComputed = -1;
    ASSERT_TRUE(removeLastLine(*m));
    EXPECT_EQ(rowsOf(*m), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(m->LineTable(3, 1), 0.0f);
    EXPECT_EQ(m->intersectionsComputed, 0);
    EXPECT_TRUE(removeLastLine(*m));
    EXPECT_TRUE(removeLastLine(*m));
    EXPECT_EQ(m->lineCount, 0);
    m->intersectionsComputed = -1;
    // Removing from an empty table returns false and leaves intersectionsComputed at -1, so only
    // an actual removal stales the junctions.
    EXPECT_FALSE(removeLastLine(*m));
    EXPECT_EQ(m->lineCount, 0);
    EXPECT_EQ(m->intersectionsComputed, -1);

    // A count beyond the table is a broken model, named rather than read past.
    m->lineCount = MaxLines + 1;
    EXPECT_THROW(removeLastLine(*m), std::out_of_range);
    EXPECT_THROW(storedLineRows(*m), std::out_of_range);
}

TEST(SavedLines, UnsavedWhenTheStoredLinesDifferFromTheLastFile)
{
    auto m = makeProjectModel();
    SavedLines saved;
    EXPECT_FALSE(saved.unsavedIn(*m)) << "nothing traced";

    const std::vector<float> two = {1, 2, 3, 4, 5, 6, 7, 8};
    replaceLines(*m, two);
    EXPECT_TRUE(saved.unsavedIn(*m)) << "traced";
    saved.markSaved(*m);
    EXPECT_FALSE(saved.unsavedIn(*m)) << "saved";

    removeLastLine(*m);
    EXPECT_TRUE(saved.unsavedIn(*m)) << "one removed";
    replaceLines(*m, two);
    EXPECT_FALSE(saved.unsavedIn(*m)) << "the same lines again";

    // Row 2, column 4 holds the last coordinate, 8; nextafter gives the next float above it, so
    // the comparison must be exact.
    m->LineTable(2, 4) = std::nextafter(8.0f, 9.0f);
    EXPECT_TRUE(saved.unsavedIn(*m)) << "moved by one step of single precision";
    m->LineTable(2, 4) = 8;

    replaceLines(*m, {});
    EXPECT_FALSE(saved.unsavedIn(*m)) << "no lines left to lose";
    replaceLines(*m, std::vector<float>{1, 2, 3, 4});
    EXPECT_TRUE(saved.unsavedIn(*m)) << "a new project's first line";
}
