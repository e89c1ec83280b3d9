#pragma once

#include <cstdint>
#include <optional>
#include <span>

// The field's standard measures from an element's reach k (elements within the radius, the element
// itself included) and total depth TD (sum of their depths). Each is undefined (nullopt) where its
// formula divides by zero.
namespace vendral::engine {

// MD = TD / (k - 1); defined for k >= 2.
std::optional<double> meanDepth(std::uint32_t reach, std::uint64_t totalDepth);

// RA = 2 (MD - 1) / (k - 2); defined for k >= 3.
std::optional<double> relativeAsymmetry(std::uint32_t reach, std::uint64_t totalDepth);

// D_k = 2 [k (log2((k + 2) / 3) - 1) + 1] / ((k - 1)(k - 2)): the RA of the root of a diamond-shaped
// graph of k elements; defined for k >= 3.
std::optional<double> diamondValue(std::uint32_t reach);

// RRA = RA / D_k; defined for k >= 3.
std::optional<double> realRelativeAsymmetry(std::uint32_t reach, std::uint64_t totalDepth);

// Integration (HH) = 1 / RRA; defined for k >= 3 and RA != 0 (an element adjacent to all the others
// it reaches has RA = 0).
std::optional<double> integrationHH(std::uint32_t reach, std::uint64_t totalDepth);

// Intelligibility: r^2 of the linear correlation of connectivity with integration at radius n, over
// the elements whose integration is defined (both spans by element). Undefined with fewer than two
// such elements or when either variable does not vary.
std::optional<double> intelligibility(std::span<const std::uint32_t> connectivity,
                                      std::span<const std::optional<double>> integration);

} // namespace vendral::engine
