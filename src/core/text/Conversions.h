#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vendral {

// Rounds to the nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4). A value beyond
// the result's range gives its nearest end, not a number gives 0.
long roundHalfEven(double value);
// The same, into the 16-bit integers the tables use for counts and line numbers.
std::int16_t toInt16HalfEven(double value);

// Decimal text with a leading blank for a non-negative number: Str(4) == " 4", Str(-3) == "-3".
std::string Str(long value);

// The number at the start of a text: leading blanks skipped, an optional sign, digits with a
// period as decimal point, an optional exponent. A text that begins with no number gives 0.
double Val(std::string_view text);

// A digit pattern such as "#.##", "######" or "##.##": no leading zero before the point, no
// trailing zeros after it, the point printed wherever the pattern has one, the value rounded
// to the places the pattern shows, an exact half away from zero (6.625 -> "6.63"). Digits beyond the
// pattern's width in front of the point are all printed. decimalPoint is the separator of the user's locale.
std::string Format(double value, std::string_view pattern, char decimalPoint = '.');

} // namespace vendral
