#include "core/text/Conversions.h"

#include <gtest/gtest.h>

#include <limits>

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

TEST(Conversions, RoundingClampsValuesBeyondTheIntegersRange)
{
    // Coordinates read from a file or typed in can be anything a float holds; converting them
    // unclamped is undefined behaviour (the sanitizer build stops on it).
    constexpr long most = std::numeric_limits<long>::max();
    constexpr long least = std::numeric_limits<long>::min();
    const struct {
        double in;
        long out;
        std::int16_t out16;
    } cases[] = {
        {3.2e10, 32000000000L, 32767},
        {-3.2e10, -32000000000L, -32768},
        {1e30, most, 32767},
        {-3e38, least, -32768},
        {9.3e18, most, 32767},
        {-32768.4, -32768, -32768},
        {32767.5, 32768, 32767},
        {std::numeric_limits<double>::infinity(), most, 32767},
        {-std::numeric_limits<double>::infinity(), least, -32768},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
        EXPECT_EQ(toInt16HalfEven(c.in), c.out16) << c.in;
    }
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

// A figure exactly half-way between two shown values is printed as readers round it: away from
// zero. Only an exact half counts: the value as stored decides, not its shortest decimal text.
TEST(Conversions, FormatRoundsExactHalvesAwayFromZero)
{
    const struct {
        double in;
        const char* pattern;
        const char* out;
    } cases[] = {
        {265.0 / 40.0, "##.##", "6.63"}, // 40 lines and 265 junctions
        {6.625, "##.##", "6.63"},
        {0.125, "#.##", ".13"},
        {static_cast<double>(1.0f / 8.0f), "#.##", ".13"},
        {2.5, "######", "3"},
        {0.5, "######", "1"},
        {3.5, "######", "4"},
        {-2.5, "######", "-3"},
        {-0.125, "#.##", "-.13"},
        {0.995, "#.##", ".99"},   // stored as 0.99499999...
        {0.285, "#.##", ".28"},   // stored as 0.28499999...
        {1.005, "#.##", "1."},    // stored as 1.00499999...; rounds down to a whole number
        {0.375, "#.##", ".38"},   // exact in binary
        {9.995, "##.##", "9.99"}, // stored as 9.99499999...
        {99.5, "######", "100"},  // a carry through every digit
        {9.875, "#.##", "9.88"},
        {0.005, "#.##", ".01"}, // stored as 0.005000000000000000104...
        {1e-300, "#.##", "."},
        {static_cast<double>(0.1f + 0.2f), "#.#", ".3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.in, c.pattern), c.out) << c.in << " " << c.pattern;
    EXPECT_EQ(Format(6.625, "##.##", ','), "6,63");
}
