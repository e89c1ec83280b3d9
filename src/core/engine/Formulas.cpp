#include "core/engine/Formulas.h"

#include <cmath>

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
