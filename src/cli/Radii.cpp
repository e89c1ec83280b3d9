/*
 * Turns the --radius items into radii and builds the radius endings of column names. Each item is
 * trimmed of spaces and tabs, then read either as n or N, or as a number that must fill the whole
 * text. The segment parser records n as a flag and keeps each finite value once, in first-seen
 * order. The axial parser drops n and keeps whole step counts. A bad item throws
 * std::invalid_argument through notARadius, so the message names the item and what was wanted.
 */
#include "cli/Radii.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace vendral::cli {

namespace {

std::string trimmed(const std::string& text)
{
    // An all-blank item becomes empty, which numberOf then rejects.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool isN(const std::string& item)
{
    return item == "n" || item == "N";
}

// The whole text as a number, or nothing.
std::optional<double> numberOf(const std::string& item)
{
    double value = 0;
    const char* end = item.data() + item.size();
    // from_chars takes no leading '+' or space; "1e3" reads as 1000, while "12m" stops before 'm'
    // and fails the ptr test. "inf" and "nan" parse but fail isfinite.
    const auto [ptr, error] = std::from_chars(item.data(), end, value);
    if (item.empty() || error != std::errc{} || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::invalid_argument notARadius(const std::string& item, const std::string& wanted)
{
    return std::invalid_argument("'" + item + "' is not a radius: give n or " + wanted);
}

} // namespace

SegmentRadii parseSegmentRadii(const std::vector<std::string>& items, RadiusKind kind)
{
    SegmentRadii radii{false, {}};
    const std::string wanted = kind == RadiusKind::Steps ? "a whole number of steps from 1"
                               : kind == RadiusKind::Angular
                                   ? "a number of right angles greater than 0"
                                   : "a distance in map units greater than 0";
    for (const std::string& raw : items) {
        const std::string item = trimmed(raw);
        if (isN(item)) {
            radii.n = true;
            continue;
        }
        const std::optional<double> value = numberOf(item);
        // Rejects 0 and negatives, and for steps any fraction such as 2.5.
        if (!value || !(*value > 0) || (kind == RadiusKind::Steps && *value != std::floor(*value)))
            throw notARadius(item, wanted);
        if (std::ranges::find(radii.finite, *value) == radii.finite.end())
            radii.finite.push_back(*value);
    }
    // Reached for an empty list, or for one whose items were all blank-free numbers rejected
    // above; every item being skipped cannot happen here.
    if (!radii.n && radii.finite.empty())
        throw std::invalid_argument("no radius given");
    return radii;
}

std::vector<int> parseAxialRadii(const std::vector<std::string>& items)
{
    std::vector<int> radii;
    for (const std::string& raw : items) {
        const std::string item = trimmed(raw);
        if (isN(item))
            continue; // radius n is always computed
        const std::optional<double> value = numberOf(item);
        // The upper bound keeps the cast to int below in range.
        if (!value || *value < 1 || *value > 1'000'000 || *value != std::floor(*value))
            throw notARadius(item, "a whole number of steps from 1 to 1000000");
        const int r = static_cast<int>(*value);
        if (std::ranges::find(radii, r) == radii.end())
            radii.push_back(r);
    }
    return radii;
}

std::string radiusSuffix(std::optional<double> radius)
{
    if (!radius)
        return "_rn";
    char text[32];
    // to_chars with no format gives the shortest round-trip text: 800.0 gives "800" and 1.5 gives
    // "1.5", so the suffix is "_r1_5".
    const auto result = std::to_chars(text, text + sizeof text, *radius);
    std::string digits(text, result.ptr);
    std::ranges::replace(digits, '.', '_');
    return "_r" + digits;
}

const char* radiusKindName(RadiusKind kind)
{
    switch (kind) {
    case RadiusKind::Metric:
        return "metric";
    case RadiusKind::Angular:
        return "angular";
    case RadiusKind::Steps:
        return "steps";
    }
    // Reached only for a value outside the three enumerators.
    return "metric";
}

} // namespace vendral::cli
