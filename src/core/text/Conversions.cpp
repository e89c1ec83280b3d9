#include "core/text/Conversions.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace vendral {

long roundHalfEven(double value)
{
    // nearbyint rounds halves to even under the default rounding mode.
    return static_cast<long>(std::nearbyint(value));
}

std::int16_t toInt16HalfEven(double value)
{
    const long r = roundHalfEven(value);
    if (r > std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    if (r < std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    return static_cast<std::int16_t>(r);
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

std::string Format(double value, std::string_view pattern, char decimalPoint)
{
    const std::size_t point = pattern.find('.');
    const int places = point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
    if (!std::isfinite(value))
        return {};

    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", places, value);
    std::string text = buffer;

    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        text.erase(0, 1);
    }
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
