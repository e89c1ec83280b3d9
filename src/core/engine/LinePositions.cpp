/*
 * Gives each line the mean position of the crossings on it. One pass sums coordinates and counts
 * per line, a second divides, and lines with no crossing get NaN.
 */
#include "core/engine/LinePositions.h"

#include <limits>

namespace vendral::engine {

std::vector<std::pair<double, double>> linePositions(std::size_t lineCount,
                                                     std::span<const Crossing> crossings)
{
    std::vector<std::pair<double, double>> sum(lineCount, {0.0, 0.0});
    std::vector<double> count(lineCount, 0.0);
    for (const Crossing& c : crossings) {
        // Each crossing adds to both of its lines.
        for (const std::uint32_t line : {c.first, c.second}) {
            sum[line].first += c.x;
            sum[line].second += c.y;
            count[line] += 1;
        }
    }
    for (std::size_t l = 0; l < lineCount; ++l) {
        // The count stays 0 only for lines that no crossing names, so the division never sees
        // zero.
        if (count[l] > 0)
            sum[l] = {sum[l].first / count[l], sum[l].second / count[l]};
        else
            sum[l] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    }
    return sum;
}

} // namespace vendral::engine
