/*
 * Checks that the model's table readers throw std::out_of_range whenever lineCount or
 * junctionCount lies outside 0..MaxLines or 0..MaxJunctions, and that computeJunctions keeps the
 * full crossing count when the junction table overflows. Each reader is tried under a set of bad
 * count pairs, then at full capacity, where it must not throw.
 */
#include "core/model/ProjectModel.h"
#include "core/analysis/AccessValues.h"
#include "core/checks/LineCheck.h"
#include "core/checks/SnapView.h"
#include "core/geometry/Intersections.h"
#include "core/records/Records.h"
#include "support/ModelLines.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace vendral {
namespace {

// Every reader of the model's tables goes through the one invariant check: a count beyond its table
// (or below 0) is refused before any row is read, never clamped or read past.
TEST(ProjectModelInvariant, EveryReaderRefusesACountBeyondItsTable)
{
    // Flags which counts a reader depends on; a reader is expected to throw only when a count it
    // reads is bad, and is not checked either way otherwise, so a junction-only reader may ignore
    // a bad line count.
    struct Reader {
        const char* name;
        bool readsLines;
        bool readsJunctions;
        std::function<void(const ProjectModel&)> read;
    };
    const std::vector<Reader> readers{
        {"segmentsOf", true, false, [](const ProjectModel& m) { (void)segmentsOf(m); }},
        {"junctionPoints", false, true, [](const ProjectModel& m) { (void)junctionPoints(m); }},
        {"disconnectedKeepFlags", true, true, [](const ProjectModel& m) { (void)disconnectedKeepFlags(m); }},
        {"axialLinesFile", true, false, [](const ProjectModel& m) { (void)axialLinesFile(m); }},
        {"junctionsFile", false, true, [](const ProjectModel& m) { (void)junctionsFile(m); }},
        {"dataMatrixFile", true, true, [](const ProjectModel& m) { (void)dataMatrixFile(m); }},
        {"lineValuesFile", true, false, [](const ProjectModel& m) { (void)lineValuesFile(m); }},
        {"junctionValuesFile", false, true, [](const ProjectModel& m) { (void)junctionValuesFile(m); }},
    };
    struct Counts {
        int lines;
        int junctions;
    };
    auto model = makeProjectModel();
    // Each count too high, each negative, and both too high at once; with one bad count the other
    // is 0, which is valid.
    for (const Counts counts : {Counts{MaxLines + 1, 0}, Counts{-1, 0}, Counts{0, MaxJunctions + 1},
                                Counts{0, -1}, Counts{MaxLines + 1, MaxJunctions + 1}}) {
        model->lineCount = static_cast<std::int16_t>(counts.lines);
        model->junctionCount = static_cast<std::int16_t>(counts.junctions);
        const bool badLines = counts.lines < 0 || counts.lines > MaxLines;
        const bool badJunctions = counts.junctions < 0 || counts.junctions > MaxJunctions;
        for (const Reader& reader : readers) {
            if ((reader.readsLines && badLines) || (reader.readsJunctions && badJunctions)) {
                EXPECT_THROW(reader.read(*model), std::out_of_range)
                    << reader.name << " with " << counts.lines << " lines, " << counts.junctions
                    << " junctions";
            }
        }
    }
    // The bounds are inclusive: exactly MaxLines and MaxJunctions must read without throwing.
    model->lineCount = MaxLines;
    model->junctionCount = MaxJunctions;
    for (const Reader& reader : readers)
        EXPECT_NO_THROW(reader.read(*model)) << reader.name << " at full capacity";
}

TEST(ProjectModelInvariant, ThePrimalRefusesACountBeyondTheTable)
{
    auto model = makeProjectModel();
    model->lineCount = MaxLines + 1;
    EXPECT_THROW(buildLineAdjacency(*model), std::out_of_range);
}

// Compute Intersections keeps every crossing it found, also those beyond the junction table, so that
// later steps know whether the table overflowed without searching again.
TEST(ProjectModelInvariant, ComputeIntersectionsKeepsTheCrossingCountBeyondTheTable)
{
    auto model = makeProjectModel();
    // 23 horizontal and 23 vertical lines: 529 crossings, 29 more than the table holds.
    std::vector<Segment> lines;
    // Horizontals at y = 100 to 2300 and verticals at x = 100 to 2300 all span 0 to 3000, so every
    // horizontal crosses every vertical: 23 × 23 = 529.
    for (int i = 0; i < 23; ++i)
        lines.push_back({0, 100.0f * static_cast<float>(i + 1), 3000, 100.0f * static_cast<float>(i + 1)});
    for (int i = 0; i < 23; ++i)
        lines.push_back({100.0f * static_cast<float>(i + 1), 0, 100.0f * static_cast<float>(i + 1), 3000});
    testing::setLines(*model, lines);
    computeJunctions(*model);
    // The stored junctions stop at the table's size while crossingCount keeps all 529, and
    // junctionTableOverflowed reports the difference.
    EXPECT_EQ(model->junctionCount, MaxJunctions);
    EXPECT_EQ(model->crossingCount, 529u);
    EXPECT_TRUE(model->junctionTableOverflowed());

    // lines[0] is y = 100 and lines[23] is x = 100: one crossing at (100, 100), which also shows a
    // recompute clears the earlier overflow.
    testing::setLines(*model, {lines[0], lines[23]});
    computeJunctions(*model);
    EXPECT_EQ(model->junctionCount, 1);
    EXPECT_EQ(model->crossingCount, 1u);
    EXPECT_FALSE(model->junctionTableOverflowed());
}

} // namespace
} // namespace vendral
