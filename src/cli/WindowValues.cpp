#include "cli/WindowValues.h"

#include "core/analysis/AccessValues.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vendral::cli {

std::vector<float> windowValues(const engine::Measures& measures)
{
    const auto& totals = measures.totalDepthN;
    if (totals.size() == 1)
        return {0.0f};
    std::vector<float> values;
    const auto fitsWindow = [](std::uint64_t total) {
        return total <= std::numeric_limits<std::int32_t>::max();
    };
    if (std::ranges::all_of(totals, fitsWindow)) {
        const std::vector<std::int32_t> narrow(totals.begin(), totals.end());
        values = rawValues(narrow, false);
    } else {
        // Totals beyond the window's 32-bit sums (a very long chain of lines): the same value, taken
        // from the wide total.
        values.reserve(totals.size());
        for (const std::uint64_t total : totals)
            values.push_back(total > 0 ? static_cast<float>(1.0 / static_cast<double>(total)) : 0.0f);
    }
    normaliseValues(values);
    return values;
}

} // namespace vendral::cli
