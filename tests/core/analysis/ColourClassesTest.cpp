/*
 * Checks colourClasses, which turns values into class breaks (a minimum and ascending upper
 * bounds) by the quantile, equal-interval or Jenks method. Worked cases fix the breaks of each
 * method and how undefined values, ties and too few values are handled. classOf and colour are
 * checked against the colour ramp, Jenks is compared with a brute-force search and run on a large
 * input, and method names must round-trip.
 */
#include "core/analysis/ColourClasses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace vendral;

TEST(ColourClasses, BreaksOfEachMethod)
{
    // The values are given out of order, so the breaks must not depend on input order.
    const std::vector<double> oneToTwelve = {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const struct {
        const char* what;
        std::vector<double> values;
        ClassMethod method;
        std::size_t count;
        double minimum;
        std::vector<double> upper;
    } cases[] = {
        {"quantile, even shares", oneToTwelve, ClassMethod::Quantile, 4, 1, {3, 6, 9, 12}},
        {"quantile, uneven shares", {1, 2, 3, 4, 5}, ClassMethod::Quantile, 2, 1, {3, 5}},
        // Ties never straddle a break: the classes they would share merge.
        {"quantile, ties", {1, 1, 1, 1, 1, 1, 2, 3}, ClassMethod::Quantile, 4, 1, {1, 3}},
        {"equal", {0, 1, 10}, ClassMethod::Equal, 4, 0, {2.5, 5, 7.5, 10}},
        {"equal, one value", {4, 4, 4}, ClassMethod::Equal, 13, 4, {4}},
        {"jenks, three clusters", {1, 2, 3, 10, 11, 12, 50, 51}, ClassMethod::Jenks, 3, 1, {3, 12, 51}},
        {"jenks, fewer values than classes", {5, 1}, ClassMethod::Jenks, 13, 1, {1, 5}},
        {"undefined values ignored",
         {std::nan(""), 2, std::numeric_limits<double>::infinity(), 1},
         ClassMethod::Quantile,
         2,
         1,
         {1, 2}},
    };
    // Equal splits the range 0..10 into four widths of 2.5. When all values are equal, or Jenks
    // has fewer values than classes, fewer classes come back than were asked for, and NaN and
    // infinity are dropped before any break is found.
    for (const auto& c : cases) {
        const ColourClasses classes = colourClasses(c.values, c.method, c.count);
        EXPECT_EQ(classes.minimum, c.minimum) << c.what;
        EXPECT_EQ(classes.upper, c.upper) << c.what;
    }
    // With nothing left after undefined values are dropped, there are no classes.
    EXPECT_EQ(colourClasses(std::vector<double>{std::nan("")}, ClassMethod::Jenks).count(), 0u);
}

TEST(ColourClasses, ClassOfValueAndColours)
{
    // No count is given, and both calls without one yield 13 classes.
    const ColourClasses classes =
        colourClasses(std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, ClassMethod::Quantile);
    ASSERT_EQ(classes.count(), 13u);
    for (std::size_t c = 0; c < 13; ++c) {
        // A value falls in the first class whose upper bound is at least that value. Below the
        // minimum it goes to class 0, and above the last bound to the last class.
        EXPECT_EQ(classes.classOf(static_cast<double>(c + 1)), c);
        // Class 0 takes the ramp's last entry, blue, and class 12 its first, red.
        EXPECT_EQ(classes.colour(c), ColourRamp(static_cast<int>(13 - c))) << c; // blue up to red
    }
    EXPECT_EQ(classes.classOf(0.5), 0u);
    EXPECT_EQ(classes.classOf(2.5), 2u); // above 2, up to 3
    EXPECT_EQ(classes.classOf(99), 12u);

    // Three classes still run from blue through green to red.
    const ColourClasses three = colourClasses(std::vector<double>{1, 2, 3}, ClassMethod::Equal, 3);
    // Three classes take both ends and the middle of the ramp.
    EXPECT_EQ(three.colour(0), (Rgb{0, 0, 255}));
    EXPECT_EQ(three.colour(1), (Rgb{0, 255, 0}));
    EXPECT_EQ(three.colour(2), (Rgb{255, 0, 0}));
}

// Jenks's breaks are the cut with the least squared deviation within classes: checked against every
// cut of small random sets into three classes.
TEST(ColourClasses, JenksFindsTheLeastDeviation)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(0, 100);
    // Sums squared deviations from the mean over x[from, to). No range is empty, since 0 < a < b <
    // 12.
    const auto deviation = [](const std::vector<double>& x, std::size_t from, std::size_t to) {
        double mean = 0;
        for (std::size_t i = from; i < to; ++i)
            mean += x[i];
        mean /= static_cast<double>(to - from);
        double sum = 0;
        for (std::size_t i = from; i < to; ++i)
            sum += (x[i] - mean) * (x[i] - mean);
        return sum;
    };
    for (int trial = 0; trial < 50; ++trial) {
        std::vector<double> x(12);
        for (double& v : x)
            v = value(random);
        std::sort(x.begin(), x.end());
        double best = std::numeric_limits<double>::infinity();
        // Tries every cut of the sorted values into three non-empty runs.
        for (std::size_t a = 1; a < x.size(); ++a)
            for (std::size_t b = a + 1; b < x.size(); ++b)
                best = std::min(best, deviation(x, 0, a) + deviation(x, a, b) + deviation(x, b, x.size()));
        const ColourClasses classes = colourClasses(x, ClassMethod::Jenks, 3);
        ASSERT_EQ(classes.count(), 3u);
        // Gives the index one past the last value at or below break c, so runs match the classes
        // found.
        const auto end = [&](std::size_t c) {
            return static_cast<std::size_t>(std::upper_bound(x.begin(), x.end(), classes.upper[c]) -
                                            x.begin());
        };
        const double found =
            deviation(x, 0, end(0)) + deviation(x, end(0), end(1)) + deviation(x, end(1), x.size());
        // The tolerance is relative, since the two sums may add in different orders.
        EXPECT_NEAR(found, best, 1e-9 * best) << trial;
    }
}

TEST(ColourClasses, JenksOnACityIsQuick)
{
    // 200,000 values: the breaks come from an even sample, still ordered and ending at the maximum.
    std::mt19937 random(3);
    std::lognormal_distribution<double> value(0, 1);
    std::vector<double> x(200000);
    for (double& v : x)
        v = value(random);
    const ColourClasses classes = colourClasses(x, ClassMethod::Jenks);
    ASSERT_EQ(classes.count(), 13u);
    EXPECT_TRUE(std::is_sorted(classes.upper.begin(), classes.upper.end()));
    // The last break and the minimum must equal the exact extremes, so sampling has to keep both.
    EXPECT_EQ(classes.upper.back(), *std::max_element(x.begin(), x.end()));
    EXPECT_EQ(classes.minimum, *std::min_element(x.begin(), x.end()));
}

TEST(ColourClasses, MethodNames)
{
    for (const ClassMethod m : {ClassMethod::Quantile, ClassMethod::Equal, ClassMethod::Jenks})
        EXPECT_EQ(classMethodNamed(classMethodName(m)), m);
    // An unknown name gives no method.
    EXPECT_EQ(classMethodNamed("natural"), std::nullopt);
}
