#include "core/text/Conversions.h"

#include <gtest/gtest.h>

using namespace vendral;

TEST(Conversions, RoundHalfEven)
{
    const struct {
        double in;
        long out;
    } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2},   {3.5, 4}, {-2.5, -2}, {10.0 * 0.05f + 1, 2},
        {4.4, 4}, {4.6, 5}, {11.0, 11},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
    EXPECT_EQ(toInt16HalfEven(40000.0), 32767);
}

TEST(Conversions, StrHasLeadingBlankForNonNegative)
{
    EXPECT_EQ(Str(4), " 4");
    EXPECT_EQ(Str(0), " 0");
    EXPECT_EQ(Str(500), " 500");
    EXPECT_EQ(Str(-3), "-3");
}

TEST(Conversions, ValReadsTheLeadingNumber)
{
    const struct {
        const char* in;
        double out;
    } cases[] = {
        {"1000", 1000}, {"  999.5", 999.5}, {"12abc", 12}, {"abc", 0},       {"", 0},   {"-5", -5},
        {".5", 0.5},    {"1e3", 1000},      {"1,5", 1},    {"+7.25x", 7.25}, {"1e", 1}, {"-", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Val(c.in), c.out) << c.in;
}

TEST(Conversions, FormatPatterns)
{
    const struct {
        double in;
        const char* pattern;
        const char* out;
    } cases[] = {
        {0.5, "#.##", ".5"},
        {3, "#.##", "3."},
        {1.256, "#.##", "1.26"},
        {2, "#.##", "2."},
        {1, "#.##", "1."},
        {0, "#.##", "."},
        {123.456, "#.##", "123.46"},
        {866.0254, "######", "866"},
        {0, "######", ""},
        {1500, "######", "1500"},
        {1234567.4, "######", "1234567"},
        {1.7320508, "##.##", "1.73"},
        {0.25, "##.##", ".25"},
        {0.004, "#.##", "."},
        {-0.5, "#.##", "-.5"},
        {-0.001, "#.##", "."},
        {6000, "######", "6000"},
        {0.1, "##.##", ".1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.in, c.pattern), c.out) << c.in << " " << c.pattern;
    EXPECT_EQ(Format(0.5, "#.##", ','), ",5");
}
