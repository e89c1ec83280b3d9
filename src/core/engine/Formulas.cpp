#include "core/engine/Formulas.h"

#include <array>
#include <cmath>
#include <numbers>

namespace vendral::engine {

std::optional<double> meanDepth(std::uint32_t reach, std::uint64_t totalDepth)
{
    if (reach < 2)
        return std::nullopt;
    return static_cast<double>(totalDepth) / (static_cast<double>(reach) - 1);
}

std::optional<double> relativeAsymmetry(std::uint32_t reach, std::uint64_t totalDepth)
{
    if (reach < 3)
        return std::nullopt;
    return 2 * (*meanDepth(reach, totalDepth) - 1) / (static_cast<double>(reach) - 2);
}

std::optional<double> diamondValue(std::uint32_t reach)
{
    if (reach < 3)
        return std::nullopt;
    const double k = reach;
    return 2 * (k * (std::log2((k + 2) / 3) - 1) + 1) / ((k - 1) * (k - 2));
}

std::optional<double> realRelativeAsymmetry(std::uint32_t reach, std::uint64_t totalDepth)
{
    if (reach < 3)
        return std::nullopt;
    return *relativeAsymmetry(reach, totalDepth) / *diamondValue(reach);
}

std::optional<double> integrationHH(std::uint32_t reach, std::uint64_t totalDepth)
{
    const std::optional<double> rra = realRelativeAsymmetry(reach, totalDepth);
    if (!rra || *rra == 0)
        return std::nullopt;
    return 1 / *rra;
}

double nain(std::uint32_t reach, std::uint64_t totalDepth)
{
    return std::pow(static_cast<double>(reach), 1.2) / (static_cast<double>(totalDepth) + 2);
}

namespace {

// log2 d!: a table for the depths of real maps, Stirling's series beyond (its error there is far below
// a double's last digit). std::lgamma is avoided: it writes a global and the searches run in threads.
double log2Factorial(std::uint32_t depth)
{
    constexpr std::uint32_t TableSize = 1024;
    static const std::array<double, TableSize> table = [] {
        std::array<double, TableSize> t{};
        for (std::uint32_t d = 2; d < TableSize; ++d)
            t[d] = t[d - 1] + std::log2(static_cast<double>(d));
        return t;
    }();
    if (depth < TableSize)
        return table[depth];
    const double d = depth;
    const double lnFactorial =
        d * std::log(d) - d + 0.5 * std::log(2 * std::numbers::pi * d) + 1 / (12 * d) - 1 / (360 * d * d * d);
    return lnFactorial / std::numbers::ln2;
}

} // namespace

void DepthSpread::add(std::uint32_t depth, std::uint64_t count)
{
    const double n = static_cast<double>(count);
    countLogCount += n * std::log2(n);
    countLogFactorial += n * log2Factorial(depth);
    countOverDepth += n / depth;
}

// With p_d = n_d / k: -sum p_d log2 p_d = ((k - 1) log2 k - sum n_d log2 n_d) / k.
std::optional<double> depthEntropy(std::uint32_t reach, const DepthSpread& spread)
{
    if (reach < 2)
        return std::nullopt;
    const double k = reach;
    return ((k - 1) * std::log2(k) - spread.countLogCount) / k;
}

// log2 q_d = (d - 1) log2 MD - MD log2 e - log2 d!, and sum n_d (d - 1) = TD - (k - 1), so the sum over
// the depths folds into the sums the search keeps.
std::optional<double> relativisedEntropy(std::uint32_t reach, std::uint64_t totalDepth,
                                         const DepthSpread& spread)
{
    if (reach < 2)
        return std::nullopt;
    const double k = reach;
    const double others = k - 1;
    const double md = static_cast<double>(totalDepth) / others;
    const double sumLogP = spread.countLogCount - others * std::log2(k);
    const double sumLogQ = (static_cast<double>(totalDepth) - others) * std::log2(md) -
                           others * md * std::numbers::log2e - spread.countLogFactorial;
    return (sumLogP - sumLogQ) / k;
}

std::optional<double> harmonicMeanDepth(std::uint32_t reach, const DepthSpread& spread)
{
    if (reach < 2)
        return std::nullopt;
    return (static_cast<double>(reach) - 1) / spread.countOverDepth;
}

std::optional<double> normalisedChoice(std::uint32_t reach, double choice)
{
    if (reach < 3)
        return std::nullopt;
    const double k = reach;
    return 2 * choice / ((k - 1) * (k - 2));
}

double nach(double choice, std::uint64_t totalDepth)
{
    return std::log(choice + 1) / std::log(static_cast<double>(totalDepth) + 3);
}

std::optional<double> intelligibility(std::span<const std::uint32_t> connectivity,
                                      std::span<const std::optional<double>> integration)
{
    // Two passes (means, then centred sums) keep the sums of squares accurate for large maps.
    double count = 0, sumX = 0, sumY = 0;
    const std::size_t n = std::min(connectivity.size(), integration.size());
    for (std::size_t e = 0; e < n; ++e) {
        if (integration[e]) {
            ++count;
            sumX += connectivity[e];
            sumY += *integration[e];
        }
    }
    if (count < 2)
        return std::nullopt;
    const double meanX = sumX / count, meanY = sumY / count;
    double xx = 0, yy = 0, xy = 0;
    for (std::size_t e = 0; e < n; ++e) {
        if (integration[e]) {
            const double dx = connectivity[e] - meanX, dy = *integration[e] - meanY;
            xx += dx * dx;
            yy += dy * dy;
            xy += dx * dy;
        }
    }
    if (xx == 0 || yy == 0)
        return std::nullopt;
    return xy * xy / (xx * yy);
}

} // namespace vendral::engine
