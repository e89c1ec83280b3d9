/*
 * Sets up the per-source tallies that depth searches add to, and turns them into Measures once the
 * searches finish.
 */
#include "core/engine/DepthTotals.h"

#include <stdexcept>
#include <string>

namespace vendral::engine {

// Every element starts with reach 1 and depth 0, having reached itself.
DepthTotals::DepthTotals(std::size_t elements, const std::vector<int>& radii)
    : asked_(radii.size()), reachN_(elements, 1), depthN_(elements, 0), spreadN_(elements)
{
    for (const int r : radii) {
        if (r < 1)
            throw std::invalid_argument("radius " + std::to_string(r) + " is below 1");
        radii_.push_back(static_cast<std::uint32_t>(r));
    }
    // Radius 1 sits at index asked_ and radius 2 at asked_ + 1, which is where measures reads
    // them.
    radii_.push_back(1);
    radii_.push_back(2);
    reach_.assign(radii_.size(), std::vector<std::uint32_t>(elements, 1));
    depth_.assign(radii_.size(), std::vector<std::uint64_t>(elements, 0));
}

// Rvalue-qualified because the tallies are moved out; the object must not be used afterwards.
Measures DepthTotals::measures() &&
{
    Measures m;
    const std::size_t n = reachN_.size();
    const std::vector<std::uint32_t>& withinOne = reach_[asked_];
    const std::vector<std::uint32_t>& withinTwo = reach_[asked_ + 1];
    m.connectivity.resize(n);
    m.controllability.resize(n);
    for (std::size_t e = 0; e < n; ++e) {
        // Subtracting 1 removes the source itself, leaving the elements at depth 1.
        m.connectivity[e] = withinOne[e] - 1;
        // Left at 0 where nothing lies within two steps. For example, withinOne 4 and withinTwo 9
        // give connectivity 3 and controllability 3/8 = 0.375.
        if (withinTwo[e] > 1)
            m.controllability[e] =
                static_cast<double>(m.connectivity[e]) / static_cast<double>(withinTwo[e] - 1);
    }
    m.reachN = std::move(reachN_);
    m.totalDepthN = std::move(depthN_);
    m.spreadN = std::move(spreadN_);
    // Only the asked radii are returned; radii 1 and 2 are dropped.
    for (std::size_t r = 0; r < asked_; ++r) {
        m.radii.push_back(static_cast<int>(radii_[r]));
        m.reachR.push_back(std::move(reach_[r]));
        m.totalDepthR.push_back(std::move(depth_[r]));
    }
    m.control.assign(n, 0.0);
    return m;
}

} // namespace vendral::engine
