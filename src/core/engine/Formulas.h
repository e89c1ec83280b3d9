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

// NAIN = k^1.2 / (TD + 2): integration normalised so that maps of different sizes compare; defined
// for every k (an element alone has 1/2).
double nain(std::uint32_t reach, std::uint64_t totalDepth);

// What the entropy measures need of an element's depth distribution: n_d elements at depth d >= 1 (the
// element itself, at depth 0, left out). Summed per depth as the search reaches it, so the distribution
// itself is never kept.
struct DepthSpread {
    double countLogCount = 0;     // sum of n_d log2 n_d
    double countLogFactorial = 0; // sum of n_d log2 d!
    double countOverDepth = 0;    // sum of n_d / d

    void add(std::uint32_t depth, std::uint64_t count);
    bool operator==(const DepthSpread&) const = default;
};

// Entropy of the depth distribution, p_d = n_d / k (k counts the element itself, which has no term):
// E = -sum p_d log2 p_d; defined for k >= 2.
std::optional<double> depthEntropy(std::uint32_t reach, const DepthSpread& spread);

// Relativised entropy: sum p_d log2(p_d / q_d) against q_d = MD^(d-1) e^(-MD) / d!, the Poisson-like
// expectation the field's programs use; defined for k >= 2.
std::optional<double> relativisedEntropy(std::uint32_t reach, std::uint64_t totalDepth,
                                         const DepthSpread& spread);

// Harmonic mean depth: (k - 1) / sum over the other elements of 1 / depth; defined for k >= 2.
std::optional<double> harmonicMeanDepth(std::uint32_t reach, const DepthSpread& spread);

// Normalised choice: 2 CH / ((k - 1)(k - 2)), CH counting ordered pairs; defined for k >= 3.
std::optional<double> normalisedChoice(std::uint32_t reach, double choice);

// NACH = log(CH + 1) / log(TD + 3): choice normalised by the total depth; defined for every element.
double nach(double choice, std::uint64_t totalDepth);

// Intelligibility: r^2 of the linear correlation of connectivity with integration at radius n, over
// the elements whose integration is defined (both spans by element). Undefined with fewer than two
// such elements or when either variable does not vary.
std::optional<double> intelligibility(std::span<const std::uint32_t> connectivity,
                                      std::span<const std::optional<double>> integration);

} // namespace vendral::engine
