/*
 * Tests every pair i < j in ascending order, so each pair appears once and the result is already
 * sorted by (first, second).
 */
#include "core/engine/Crossings.h"

#include "core/engine/CrossingPairs.h"

namespace vendral::engine {

std::vector<Crossing> findCrossingsPairwise(std::span<const Line> lines, const CrossingOptions& options)
{
    std::vector<Crossing> found;
    const auto search = [&](const auto& prepared) {
        const auto n = static_cast<std::uint32_t>(lines.size());
        for (std::uint32_t i = 0; i < n; ++i)
            for (std::uint32_t j = i + 1; j < n; ++j)
                if (const auto crossing = prepared.test(i, j))
                    found.push_back(*crossing);
    };
    // Any arithmetic other than Single takes the exact double path.
    if (options.arithmetic == Arithmetic::Single)
        search(PreparedLines<float>(lines, options.tolerance));
    else
        search(PreparedLines<double>(lines, options.tolerance));
    return found;
}

} // namespace vendral::engine
