#include "core/engine/Formulas.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vendral::engine;

// Reach and total depth of the lines of a chain of five, worked by hand:
// D_5 = 2 [5 (log2(7/3) - 1) + 1] / (4 * 3) = 0.3519937.
TEST(EngineFormulas, ChainOfFiveByHand)
{
    struct Case {
        const char* name;
        std::uint32_t reach;
        std::uint64_t totalDepth;
        double md, ra, rra, hh;
    };
    const Case cases[] = {
        {"end line: depths 1 2 3 4", 5, 10, 2.5, 1.0, 2.8409601, 0.3519937},
        {"next to the end: 1 1 2 3", 5, 7, 1.75, 0.5, 1.4204800, 0.7039874},
        {"middle: 1 1 2 2", 5, 6, 1.5, 1.0 / 3, 0.9469867, 1.0559811},
    };
    EXPECT_NEAR(*diamondValue(5), 0.3519937, 1e-7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(*meanDepth(c.reach, c.totalDepth), c.md);
        EXPECT_DOUBLE_EQ(*relativeAsymmetry(c.reach, c.totalDepth), c.ra);
        EXPECT_NEAR(*realRelativeAsymmetry(c.reach, c.totalDepth), c.rra, 1e-6);
        EXPECT_NEAR(*integrationHH(c.reach, c.totalDepth), c.hh, 1e-6);
    }
}

TEST(EngineFormulas, UndefinedWhereTheFormulaDividesByZero)
{
    // Alone: nothing is defined.
    EXPECT_FALSE(meanDepth(1, 0));
    EXPECT_FALSE(relativeAsymmetry(1, 0));
    // Two elements: a mean depth, but no asymmetry.
    EXPECT_DOUBLE_EQ(*meanDepth(2, 1), 1.0);
    EXPECT_FALSE(relativeAsymmetry(2, 1));
    EXPECT_FALSE(diamondValue(2));
    EXPECT_FALSE(realRelativeAsymmetry(2, 1));
    EXPECT_FALSE(integrationHH(2, 1));
    // The centre of a star (or any corner of a triangle) is adjacent to everything: RA = RRA = 0, no HH.
    EXPECT_DOUBLE_EQ(*relativeAsymmetry(3, 2), 0.0);
    EXPECT_DOUBLE_EQ(*realRelativeAsymmetry(3, 2), 0.0);
    EXPECT_FALSE(integrationHH(3, 2));
    // The end of a chain of three is the smallest defined HH.
    EXPECT_NEAR(*integrationHH(3, 3), *diamondValue(3), 1e-12);
}

TEST(EngineFormulas, Intelligibility)
{
    const std::vector<std::uint32_t> connectivity = {1, 2, 3, 4, 9};
    // Exactly linear over the defined elements; the last one is left out.
    const std::vector<std::optional<double>> linear = {0.5, 1.0, 1.5, 2.0, std::nullopt};
    EXPECT_DOUBLE_EQ(*intelligibility(connectivity, linear), 1.0);
    // By hand: x = 1 2 3, y = 1 3 2: r = 0.5.
    const std::vector<std::optional<double>> scattered = {1.0, 3.0, 2.0, std::nullopt, std::nullopt};
    EXPECT_DOUBLE_EQ(*intelligibility(connectivity, scattered), 0.25);
    // Too few defined values, or nothing varies.
    const std::vector<std::optional<double>> one = {1.0, std::nullopt, std::nullopt, std::nullopt,
                                                    std::nullopt};
    EXPECT_FALSE(intelligibility(connectivity, one));
    const std::vector<std::optional<double>> flat = {2.0, 2.0, 2.0, std::nullopt, std::nullopt};
    EXPECT_FALSE(intelligibility(connectivity, flat));
}
