#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/geometry/Intersections.h"

namespace vendral {

// Written into the first text box instead of the statistics while the junctions are not current.
inline constexpr std::string_view MissingJunctionsText =
    "You need to compute the line intersections before you can generate statistics";

// The numbers behind the statistics texts, all in single precision. A quotient whose divisor is 0 (or
// whose result is not finite) is left empty.
struct AxialMapQuantities {
    int lineCount = 0;
    int junctionCount = 0;
    std::optional<float> linesPerJunction;
    std::optional<float> junctionsPerLine;
    float upperDensity = 0;
    float totalLength = 0;
    std::optional<float> meanLength;
    std::optional<float> standardDeviation;
    std::optional<float> meanToDeviation;
    std::optional<float> skewness;
};

// The four paragraphs of the statistics window, top to bottom.
struct AxialStatisticsTexts {
    std::string text1, text2, text3, text4;
};

AxialMapQuantities axialMapQuantities(std::span<const Segment> lines, int junctionCount);

// " skewed to the right" from 1 up, " skewed to the left" from -1 down, " near normal" between.
std::string_view skewFragment(float skewness);

// decimalPoint is the separator of the user's locale.
AxialStatisticsTexts axialStatisticsTexts(const AxialMapQuantities& quantities, char decimalPoint);

AxialStatisticsTexts axialStatistics(std::span<const Segment> lines, int junctionCount, char decimalPoint);

} // namespace vendral
