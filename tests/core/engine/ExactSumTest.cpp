#include "core/engine/ExactSum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using vendral::engine::ExactSum;

// Carries run from the fraction through both whole words, and values from 2^64 up land in the high
// word: each case adds its values and checks the three words.
TEST(ExactSum, CarriesAndLargeValuesLandInTheirWords)
{
    struct Case {
        const char* name;
        std::vector<double> values;
        std::uint64_t fraction, low, high;
    };
    const std::vector<Case> cases = {
        {"halves carry into the whole part", {0.5, 0.75}, std::uint64_t{1} << 62, 1, 0},
        {"2^64 is one in the high word", {0x1p64}, 0, 0, 1},
        {"2^70 + 2^18: shifted across both words", {0x1p70 + 0x1p18}, 0, std::uint64_t{1} << 18, 64},
        {"the low word carries into the high word", {0x1p63, 0x1p63}, 0, 0, 1},
        {"zero, negatives and NaN add nothing", {0.0, -1.0, std::nan("")}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExactSum sum;
        for (const double v : c.values)
            sum.add(v);
        EXPECT_EQ(sum.fraction(), c.fraction);
        EXPECT_EQ(sum.low(), c.low);
        EXPECT_EQ(sum.high(), c.high);
    }
    // A carry out of the fraction into a full low word ripples on into the high word.
    ExactSum full(~std::uint64_t{0}, ~std::uint64_t{0}, 0);
    full.add(ExactSum(1, 0, 0));
    EXPECT_EQ(full, ExactSum(0, 0, 1));
}

// The point of the sum: any order, any grouping, the same bits; and near the plain sum.
TEST(ExactSum, OrderAndGroupingDoNotChangeTheSum)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-30, 80);
    std::vector<double> values(5000);
    for (double& v : values)
        v = std::exp2(exponent(random)) * std::uniform_real_distribution<double>(1, 2)(random);
    ExactSum forward;
    for (const double v : values)
        forward.add(v);
    std::shuffle(values.begin(), values.end(), random);
    ExactSum left, right;
    for (std::size_t i = 0; i < values.size(); ++i)
        (i % 3 == 0 ? left : right).add(values[i]);
    right.add(left);
    EXPECT_EQ(forward, right);
    long double plain = 0;
    for (const double v : values)
        plain += v;
    EXPECT_NEAR(forward.value(), static_cast<double>(plain), static_cast<double>(plain) * 1e-12);
}
