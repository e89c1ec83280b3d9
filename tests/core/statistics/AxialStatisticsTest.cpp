/*
 * Tests the axial-map statistics. axialStatistics turns lines, a junction count and a decimal
 * separator into four fixed sentences, and axialMapQuantities gives the figures behind them. The
 * test lines come from linesOfLength, so each line's length is exactly the value passed in. The
 * checks cover exact wording with both separators, the bands that skewFragment uses to pick a skew
 * phrase, and inputs where a quotient cannot be formed, which must read as phrases rather than as
 * inf or nan.
 */
#include "core/statistics/AxialStatistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

using namespace vendral;

namespace {

// Horizontal lines of the given lengths, one below the other.
std::vector<Segment> linesOfLength(std::initializer_list<float> lengths)
{
    std::vector<Segment> lines;
    float y = 100;
    for (const float length : lengths) {
        // Each line starts at x = 200 and the rows are 100 apart, so no two lines touch and each
        // length is x2 - x1. For example, 3000 gives the line from (200, 400) to (3200, 400).
        lines.push_back({200, y, 200 + length, y});
        y += 100;
    }
    return lines;
}

std::string lowered(std::string text)
{
    // The cast to unsigned char keeps std::tolower defined for bytes above 127. Lowering the text
    // lets the checks below catch "Inf" and "NaN" as well as "inf" and "nan".
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

TEST(AxialStatistics, FourLinesTwoJunctions)
{
    // For the lengths 1000, 1000, 1000 and 3000, the total is 6000 and the mean is 1500. The
    // deviations are -500 three times and 1500 once, and their squares sum to 3,000,000. Dividing
    // by n = 4 gives 750,000, whose root is 866.0254. The mean over the deviation is 1500 /
    // 866.0254 = 1.732, printed as 1.73. There are 4 lines to 2 junctions, a ratio of 2. The
    // density is 2 / 4 = .5 and the upper ratio is 4 / 4 = 1.
    const auto lines = linesOfLength({1000, 1000, 1000, 3000});
    const AxialStatisticsTexts texts = axialStatistics(lines, 2, '.');
    // The expected text keeps two spaces before each line count, as the output puts them.
    EXPECT_EQ(
        texts.text1,
        "The axial map you have drawn has  4 lines and 2 junctions. This gives a ratio of 2. lines to "
        "junctions. To give an idea of what type of map this is, had you drawn a completely linear axial map "
        "connected as a circle, then the ratio would be 1, with the same number of junctions as the number "
        "of lines. So in this case, your map is .5 times as dense in terms of junctions to lines as a map "
        "based on a string of lines arranged in a circle. Very dense axial maps have a very large number of "
        "junctions to lines but it is rare to find maps denser than the number of lines/4; in this case, "
        "this upper ratio would be 1.");
    EXPECT_EQ(texts.text2,
              "You can get an idea of this density in the snapshot of axial lines on the black inset "
              "screen where the lines are in white and the junctions are in red");
    EXPECT_EQ(
        texts.text3,
        "The total distance of all the lines drawn is 6000 where the units are the arbitrary ones used on "
        "the screen. With  4 lines, then the average or mean axial line length is 1500 and the standard "
        "deviation of line lengths is 866. With the ratio of mean to standard deviation as 1.73, then this "
        "implies that the graph is skewed to the right");
    EXPECT_EQ(
        texts.text4,
        "In future versions of this program, we will extract more statistical properties of the axial map.");

    const AxialMapQuantities q = axialMapQuantities(lines, 2);
    EXPECT_EQ(q.totalLength, 6000.0f);
    EXPECT_EQ(q.meanLength, 1500.0f);
    EXPECT_NEAR(*q.standardDeviation, 866.0254, 1e-3);
    EXPECT_NEAR(*q.skewness, 1.5396, 1e-4);

    // Only the separator changes. The same figures must appear with a comma in place of each
    // decimal point, in both text1 and text3.
    const AxialStatisticsTexts comma = axialStatistics(lines, 2, ',');
    EXPECT_NE(comma.text1.find("a ratio of 2, lines"), std::string::npos);
    EXPECT_NE(comma.text1.find("your map is ,5 times"), std::string::npos);
    EXPECT_NE(comma.text1.find("would be 1,"), std::string::npos);
    EXPECT_NE(comma.text3.find("deviation as 1,73, then"), std::string::npos);
}

TEST(AxialStatistics, SymmetricLengthsAreNearNormal)
{
    // The deviations are -1000, 0 and 1000, so their cubes cancel and the skewness is exactly 0.
    // That falls in the near-normal phrase.
    const auto lines = linesOfLength({1000, 2000, 3000});
    EXPECT_EQ(axialMapQuantities(lines, 3).skewness, 0.0f);
    const std::string text3 = axialStatistics(lines, 3, '.').text3;
    EXPECT_TRUE(text3.ends_with("the graph is near normal")) << text3;
}

TEST(AxialStatistics, SkewFragmentBounds)
{
    // The cases pin the band edges. Exactly 1 and -1 already count as skewed, while the float just
    // inside each of them, toward zero, still reads as near normal. Positive values read as right
    // and negative values as left.
    const struct {
        float skewness;
        const char* fragment;
    } cases[] = {
        {1.0f, " skewed to the right"},
        {1.54f, " skewed to the right"},
        {-1.0f, " skewed to the left"},
        {-3.0f, " skewed to the left"},
        {0.0f, " near normal"},
        {std::nextafter(1.0f, 0.0f), " near normal"},
        {std::nextafter(-1.0f, 0.0f), " near normal"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(skewFragment(c.skewness), c.fragment) << c.skewness;
}

// Quotients that cannot be formed give a reason in their place; the sentences around them stay.
TEST(AxialStatistics, UndefinedQuantitiesReadAsSentences)
{
    // Each case lists substrings that must occur somewhere in text1 or text3, not whole texts.
    // This lets one case check only the phrase that stands in for a quotient that cannot be
    // formed.
    const struct {
        const char* name;
        std::vector<Segment> lines;
        int junctions;
        std::vector<std::string> text1Parts, text3Parts;
    } cases[] = {
        {"no line",
         {},
         0,
         {"has  0 lines and 0 junctions. This gives a ratio of (no junctions yet, so no ratio can be given) "
          "lines to junctions.",
          "your map is (no junctions yet, so no comparison can be made) times as dense"},
         {"With  0 lines, then the average or mean axial line length is (no lines, so no mean can be given) "
          "and "
          "the standard deviation of line lengths is (no lines, so none can be given). With the ratio of "
          "mean to "
          "standard deviation as (no lines, so no ratio can be given), then this implies that the graph is "
          "empty, "
          "with no lines to measure"}},
        {"no junction",
         linesOfLength({1000, 1000, 1000, 3000}),
         0,
         {"has  4 lines and 0 junctions. This gives a ratio of (no junctions yet, so no ratio can be given) "
          "lines",
          "your map is (no junctions yet, so no comparison can be made) times as dense",
          "this upper ratio would be 1."},
         {"deviation as 1.73, then this implies that the graph is skewed to the right"}},
        {"one line",
         linesOfLength({1000}),
         0,
         {"a ratio of (no junctions yet, so no ratio can be given) lines"},
         {"With  1 lines, then the average or mean axial line length is 1000 and",
          "deviation as (none, as there is only one line), then this implies that the graph is a single "
          "line, "
          "which has no skew"}},
        {"equal lengths",
         linesOfLength({1000, 1000, 1000}),
         2,
         {"a ratio of 1.5 lines", "your map is .67 times"},
         {"standard deviation of line lengths is 0. With",
          "deviation as (none, as all the lines are of the same length), then this implies that the graph is "
          "not "
          "skewed at all, as all the lines are of the same length"}},
        // Three copies of a length whose single-precision mean is one unit in the last place off: the
        // deviation must still be 0, not a rounding residue with a huge ratio and a skew of 1.5.
        {"equal lengths, inexact mean",
         {{0, 100, 15, 145}, {0, 200, 15, 245}, {0, 300, 15, 345}},
         2,
         {"a ratio of 1.5 lines"},
         {"standard deviation of line lengths is 0. With",
          "deviation as (none, as all the lines are of the same length), then this implies that the graph is "
          "not skewed at all"}},
        {"points only",
         {{10, 10, 10, 10}, {20, 20, 20, 20}},
         0,
         {"this upper ratio would be .5"},
         {"drawn is 0 where", "line length is 0 and the standard deviation of line lengths is 0. With",
          "the graph is not skewed at all"}},
        {"junctions but no line",
         {},
         2,
         {"a ratio of 0 lines", "your map is (no lines, so no comparison can be made) times",
          "this upper ratio would be 0"},
         {"drawn is 0 where", "the graph is empty"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With the point separator, the expected substrings can be written as in the first test,
        // for example "1.5 lines" and ".67 times". Those are 3 lines over 2 junctions, and 2
        // junctions over 3 lines.
        const AxialStatisticsTexts texts = axialStatistics(c.lines, c.junctions, '.');
        for (const std::string& part : c.text1Parts)
            EXPECT_NE(texts.text1.find(part), std::string::npos) << texts.text1 << "\n  lacks: " << part;
        for (const std::string& part : c.text3Parts)
            EXPECT_NE(texts.text3.find(part), std::string::npos) << texts.text3 << "\n  lacks: " << part;
        // All four texts are checked for every case. A quotient that slips through unguarded would
        // show up here even where the listed substrings are still present.
        for (const std::string& text : {texts.text1, texts.text2, texts.text3, texts.text4}) {
            EXPECT_EQ(lowered(text).find("inf"), std::string::npos) << text;
            EXPECT_EQ(lowered(text).find("nan"), std::string::npos) << text;
        }
    }
}
