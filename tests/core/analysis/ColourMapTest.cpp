/*
 * Checks the mapping of a value in 0..1 to one of 13 colour classes and to its colour from
 * ColourRamp, the ramp itself, the order in which elements are drawn, and the unrounded disc
 * radius. The drawing order is compared with a plain repeated-selection procedure on random values
 * with many ties.
 */
#include "core/analysis/ColourMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <vector>

using namespace vendral;

TEST(ColourMap, ClassesAndColours)
{
    // 2.5f/12 and 5.5f/12: 12 * v + 1 is a tie in single precision (3.5, 6.5) but not in double.
    const struct {
        float value;
        int colourClass;
        Rgb colour;
    } cases[] = {
        {0.0f, 1, {0, 0, 255}},       {0.04f, 1, {0, 0, 255}},       {0.05f, 2, {0, 85, 255}},
        {0.125f, 2, {0, 85, 255}},    {2.5f / 12, 4, {0, 255, 255}}, {0.375f, 6, {0, 255, 85}},
        {5.5f / 12, 6, {0, 255, 85}}, {0.5f, 7, {0, 255, 0}},        {0.625f, 8, {85, 255, 0}},
        {0.75f, 10, {255, 255, 0}},   {0.875f, 12, {255, 85, 0}},    {0.96f, 13, {255, 0, 0}},
        {1.0f, 13, {255, 0, 0}},
    };
    // The classes fit 12v + 1 rounded half to even: 0.125 gives 2.5 and class 2, and 0.875 gives
    // 11.5 and class 12. Class k takes ramp entry 14 - k, so class 1 is blue.
    for (const auto& c : cases) {
        EXPECT_EQ(colourClass(c.value), c.colourClass) << c.value;
        EXPECT_EQ(colourOfValue(c.value), c.colour) << c.value;
    }
    // Values outside 0..1 take the colour of the nearer end.
    EXPECT_EQ(colourOfValue(-0.5f), (Rgb{0, 0, 255}));
    EXPECT_EQ(colourOfValue(1.5f), (Rgb{255, 0, 0}));
}

TEST(ColourMap, RampStepsOneChannelAtATime)
{
    // Red to blue through yellow, green and cyan: each entry differs from the one before in one
    // channel, by 85.
    EXPECT_EQ(ColourRamp(1), (Rgb{255, 0, 0}));
    EXPECT_EQ(ColourRamp(13), (Rgb{0, 0, 255}));
    // Twelve steps of 85 in one channel make four legs of 255 from red to blue.
    for (int entry = 2; entry <= 13; ++entry) {
        const Rgb a = ColourRamp(entry - 1);
        const Rgb b = ColourRamp(entry);
        const int changed = (a.red != b.red) + (a.green != b.green) + (a.blue != b.blue);
        const int amount = std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
        EXPECT_EQ(changed, 1) << entry;
        EXPECT_EQ(amount, 85) << entry;
    }
    // Entries are numbered 1..13, and any other number throws.
    EXPECT_THROW(ColourRamp(0), std::out_of_range);
    EXPECT_THROW(ColourRamp(14), std::out_of_range);
}

TEST(ColourMap, DrawingOrderPutsHighValuesAndLowNumbersOnTop)
{
    const struct {
        std::vector<float> values;
        std::vector<int> order;
    } cases[] = {
        {{}, {}},
        {{0.0f, 0.0f, 0.0f}, {3, 2, 1}},
        {{1.0f, 0.0f}, {2, 1}},
        {{0.5f, 0.2f, 0.5f, 1.0f, 0.2f}, {5, 2, 3, 1, 4}},
    };
    // Element numbers start at 1 and are listed in drawing order: lower values first, and among
    // equal values higher numbers first. High values and low numbers are thus drawn last, on top,
    // so {0.5, 0.2, 0.5, 1.0, 0.2} gives 5, 2, 3, 1, 4.
    for (const auto& c : cases)
        EXPECT_EQ(drawingOrder(c.values), c.order) << c.values.size() << " values";
}

TEST(ColourMap, DrawingOrderEqualsRepeatedSelection)
{
    // Each round picks the largest value, the strict > letting the first index win ties. The
    // picked value is set to -2000, below the -1000 start, so it is never picked again, and the
    // descending list is finally reversed.
    const auto repeatedSelection = [](std::vector<float> w) {
        const std::size_t n = w.size();
        std::vector<int> desc(n + 1, 0);
        for (std::size_t i = 1; i <= n; ++i) {
            float best = -1000.0f;
            for (std::size_t j = 1; j <= n; ++j) {
                if (w[j - 1] > best) {
                    best = w[j - 1];
                    desc[i] = static_cast<int>(j);
                }
            }
            w[static_cast<std::size_t>(desc[i] - 1)] = -2000.0f;
        }
        std::vector<int> order(n);
        for (std::size_t i = 1; i <= n; ++i)
            order[n - i] = desc[i];
        return order;
    };

    std::mt19937 rng(7u);
    static constexpr float levels[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    // Sizes run from 0 to 59 and values come from five levels, so ties are common.
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<float> values(static_cast<std::size_t>(trial % 60));
        for (float& v : values)
            v = levels[rng() % 5];
        EXPECT_EQ(drawingOrder(values), repeatedSelection(values)) << "trial " << trial;
    }
}

TEST(ColourMap, DiscRadiusIsNotRounded)
{
    // The checks fit sqrt(10000 + 50000v): 100 at 0, sqrt(60000) at 1, and sqrt(35000), about
    // 187.083, at 0.5. Exact equality holds because nothing is rounded.
    EXPECT_EQ(colourMapDiscRadius(0.0f), 100.0f);
    EXPECT_EQ(colourMapDiscRadius(1.0f), std::sqrt(60000.0f));
    EXPECT_NEAR(colourMapDiscRadius(1.0f), 244.949f, 0.001f);
    EXPECT_NEAR(colourMapDiscRadius(0.5f), 187.083f, 0.001f);
}
