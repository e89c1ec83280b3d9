/*
 * Sorts the finite values and cuts them into classes by quantile, equal-interval or Jenks breaks,
 * kept as ascending upper bounds with duplicate bounds merged. classOf places a value by binary
 * search over those bounds. colour maps a class's position between the first and last class onto
 * an entry of the colour ramp. Two small functions convert between method names and ClassMethod
 * values.
 */
#include "core/analysis/ColourClasses.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vendral {

namespace {

// Upper bounds of equal-count classes: the value at the end of each share of the sorted values.
std::vector<double> quantileBreaks(const std::vector<double>& sorted, std::size_t count)
{
    std::vector<double> upper;
    const std::size_t n = sorted.size();
    for (std::size_t c = 1; c <= count; ++c) {
        // Example: with 10 values and 4 classes the ends are 3, 5, 8 and 10, so the bounds are
        // sorted[2], sorted[4], sorted[7] and sorted[9].
        const std::size_t end = (c * n + count - 1) / count; // ceil(c n / count)
        upper.push_back(sorted[std::max<std::size_t>(end, 1) - 1]);
    }
    return upper;
}

std::vector<double> equalBreaks(const std::vector<double>& sorted, std::size_t count)
{
    const double low = sorted.front(), high = sorted.back();
    std::vector<double> upper;
    for (std::size_t c = 1; c < count; ++c)
        upper.push_back(low + (high - low) * static_cast<double>(c) / static_cast<double>(count));
    upper.push_back(high);
    return upper;
}

// Fisher's exact optimisation of Jenks's natural breaks by dynamic programming over the sorted values:
// cost[k][j] is the least sum of squared deviations of values 0..j cut into k + 1 classes.
std::vector<double> jenksBreaks(const std::vector<double>& sorted, std::size_t count)
{
    constexpr std::size_t maxSample = 3000;
    std::vector<double> x;
    if (sorted.size() <= maxSample) {
        x = sorted;
    } else {
        // Above 3000 values, 3000 evenly spaced ones are taken, the first and the largest
        // included, which bounds the cubic cost of the table.
        for (std::size_t i = 0; i < maxSample; ++i)
            x.push_back(sorted[i * (sorted.size() - 1) / (maxSample - 1)]);
    }
    const std::size_t n = x.size();
    // There cannot be more classes than sample values, so every class gets at least one value.
    count = std::min(count, n);
    std::vector<double> sum(n + 1, 0), sumSquares(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        sum[i + 1] = sum[i] + x[i];
        sumSquares[i + 1] = sumSquares[i] + x[i] * x[i];
    }
    // Squared deviation of values i..j (inclusive) from their mean.
    const auto deviation = [&](std::size_t i, std::size_t j) {
        const double s = sum[j + 1] - sum[i], m = static_cast<double>(j + 1 - i);
        // Rounding in the running sums can make the difference slightly negative, so it is clamped
        // at 0.
        return std::max(0.0, sumSquares[j + 1] - sumSquares[i] - s * s / m);
    };
    constexpr double infinite = std::numeric_limits<double>::infinity();
    std::vector<std::vector<double>> cost(count, std::vector<double>(n, infinite));
    std::vector<std::vector<std::size_t>> start(count, std::vector<std::size_t>(n, 0));
    for (std::size_t j = 0; j < n; ++j)
        cost[0][j] = deviation(0, j);
    for (std::size_t k = 1; k < count; ++k) {
        for (std::size_t j = k; j < n; ++j) {
            // The last class runs from i to j.
            for (std::size_t i = j; i >= k; --i) {
                const double candidate = cost[k - 1][i - 1] + deviation(i, j);
                if (candidate < cost[k][j]) {
                    cost[k][j] = candidate;
                    start[k][j] = i;
                }
            }
        }
    }
    std::vector<double> upper(count);
    std::size_t end = n - 1;
    // The backtrack walks from the last class down, taking each class's last value as its bound
    // and stepping to the end of the class before it.
    for (std::size_t k = count; k-- > 0;) {
        upper[k] = x[end];
        if (k > 0)
            end = start[k][end] - 1;
    }
    return upper;
}

} // namespace

std::optional<ClassMethod> classMethodNamed(std::string_view name)
{
    if (name == "quantile")
        return ClassMethod::Quantile;
    if (name == "equal")
        return ClassMethod::Equal;
    if (name == "jenks")
        return ClassMethod::Jenks;
    return std::nullopt;
}

const char* classMethodName(ClassMethod method)
{
    switch (method) {
    case ClassMethod::Quantile:
        return "quantile";
    case ClassMethod::Equal:
        return "equal";
    case ClassMethod::Jenks:
        return "jenks";
    }
    // Reached only for a value outside the named cases.
    return "quantile";
}

std::size_t ColourClasses::classOf(double value) const
{
    const auto it = std::lower_bound(upper.begin(), upper.end(), value);
    // lower_bound gives the first bound not below the value, and a value above every bound goes to
    // the last class. Example: with bounds {2, 5, 9}, 5 falls in class 1 and 10 in class 2.
    return it == upper.end() ? upper.size() - 1 : static_cast<std::size_t>(it - upper.begin());
}

double ColourClasses::position(std::size_t c) const
{
    // A single class sits mid-ramp; otherwise classes spread from 0 to 1. Example: with 4 classes,
    // class 2 sits at 2/3.
    return count() < 2 ? 0.5 : static_cast<double>(c) / static_cast<double>(count() - 1);
}

Rgb ColourClasses::colour(std::size_t c) const
{
    const int size = ColourRampTable::size;
    const int step = static_cast<int>(std::lround(position(c) * (size - 1)));
    // The first class takes entry `size`, the last takes entry 1.
    return ColourRamp(size - step); // entry 13 is blue, entry 1 red
}

ColourClasses colourClasses(std::span<const double> values, ClassMethod method, std::size_t count)
{
    std::vector<double> sorted;
    sorted.reserve(values.size());
    for (const double v : values)
        if (std::isfinite(v))
            sorted.push_back(v);
    ColourClasses classes;
    // No finite values, or a count of 0, gives empty classes.
    if (sorted.empty() || count == 0)
        return classes;
    std::sort(sorted.begin(), sorted.end());
    classes.minimum = sorted.front();
    std::vector<double> upper = method == ClassMethod::Quantile ? quantileBreaks(sorted, count)
                                : method == ClassMethod::Equal  ? equalBreaks(sorted, count)
                                                                : jenksBreaks(sorted, count);
    // Equal bounds, which are common when many values repeat, are merged, so fewer classes than
    // `count` can result.
    upper.erase(std::unique(upper.begin(), upper.end()), upper.end());
    upper.back() = sorted.back(); // the top class always ends at the maximum
    classes.upper = std::move(upper);
    return classes;
}

} // namespace vendral
