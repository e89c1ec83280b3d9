#include "core/analysis/ColourMap.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/text/Conversions.h"

namespace vendral {

int colourClass(float value)
{
    const float scaled = 12.0f * value;
    const float shifted = scaled + 1.0f;
    return static_cast<int>(roundHalfEven(shifted));
}

Rgb colourOfValue(float value)
{
    const int k = std::clamp(colourClass(value), 1, ColourRampTable::size);
    return ColourRamp(ColourRampTable::size + 1 - k);
}

std::vector<int> drawingOrder(std::span<const float> values)
{
    // Repeated selection of the strictly largest remaining value yields a descending order in
    // which equal values keep their element order; a stable sort gives the same in O(n log n).
    std::vector<int> order(values.size());
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return values[static_cast<std::size_t>(a - 1)] > values[static_cast<std::size_t>(b - 1)];
    });
    std::reverse(order.begin(), order.end());
    return order;
}

float colourMapDiscRadius(float value)
{
    const float scaled = 50000.0f * value;
    const float radiusSquared = scaled + 10000.0f;
    return std::sqrt(radiusSquared);
}

} // namespace vendral
