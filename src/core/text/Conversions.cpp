#include "core/text/Conversions.h"

#include <array>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace vendral {

namespace {

// Rounds halves to even and clamps to [low, high] while still in floating point: converting a value
// beyond the integer's range is undefined behaviour. Not a number gives 0.
template <typename Int>
Int roundClamped(double value)
{
    if (std::isnan(value))
        return 0;
    // nearbyint rounds halves to even under the default rounding mode.
    const double rounded = std::nearbyint(value);
    // The bounds as doubles: the upper one of a 64-bit type rounds up to a power of two, out of range.
    constexpr double low = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double high = static_cast<double>(std::numeric_limits<Int>::max());
    if (rounded <= low)
        return std::numeric_limits<Int>::min();
    if (rounded >= high)
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(rounded);
}

} // namespace

long roundHalfEven(double value)
{
    return roundClamped<long>(value);
}

std::int16_t toInt16HalfEven(double value)
{
    return roundClamped<std::int16_t>(value);
}

std::string Str(long value)
{
    std::string text = std::to_string(value);
    return value >= 0 ? " " + text : text;
}

double Val(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        number += text[i++];
    bool digits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        number += text[i++];
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            number += text[i++];
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::string exponent = "e";
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            exponent += text[j++];
        bool expDigits = false;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            exponent += text[j++];
            expDigits = true;
        }
        if (expDigits)
            number += exponent;
    }
    const double result = std::strtod(number.c_str(), nullptr);
    return std::isfinite(result) ? result : 0.0;
}

namespace {

// The decimal digits of |value| rounded to the given places, an exact half away from zero.
// printf writes a double's exact binary value when asked for enough places (at most 1074 after
// the point), so the first dropped digit decides: 5 or more rounds up, and a 5 followed only by
// zeros is a true half. A value stored just below a half (0.285 is 0.28499999...) rounds down.
std::string roundedDigitsHalfAway(double magnitude, int places)
{
    constexpr int exactPlaces = 1100;
    // 309 digits before the point at most, the point, the places and the terminating zero.
    std::array<char, 309 + 1 + exactPlaces + 1> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.*f", exactPlaces, magnitude);
    const std::string exact = buffer.data();

    const std::size_t dot = exact.find('.');
    std::string digits = exact.substr(0, dot) + exact.substr(dot + 1, static_cast<std::size_t>(places));
    const bool roundUp = exact[dot + 1 + static_cast<std::size_t>(places)] >= '5';
    if (roundUp) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    const std::size_t wholeDigits = digits.size() - static_cast<std::size_t>(places);
    return places > 0 ? digits.substr(0, wholeDigits) + '.' + digits.substr(wholeDigits) : digits;
}

} // namespace

std::string Format(double value, std::string_view pattern, char decimalPoint)
{
    const std::size_t point = pattern.find('.');
    const int places = point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
    if (!std::isfinite(value))
        return {};

    bool negative = std::signbit(value);
    const std::string text = roundedDigitsHalfAway(std::fabs(value), places);
    std::string whole = text;
    std::string fraction;
    if (places > 0) {
        const std::size_t dot = text.find('.');
        whole = text.substr(0, dot);
        fraction = text.substr(dot + 1);
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
    }
    if (whole == "0")
        whole.clear();
    if (whole.empty() && fraction.empty())
        negative = false; // a rounded zero has no sign

    std::string result = negative ? "-" : "";
    result += whole;
    if (point != std::string_view::npos) {
        result += decimalPoint;
        result += fraction;
    }
    return result;
}

} // namespace vendral
