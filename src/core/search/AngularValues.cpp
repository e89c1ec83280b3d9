/*
 * Derives the reported per-segment values from one radius's raw sums, converting turn units to
 * right angles. Values that would divide by zero return nullopt.
 */
#include "core/search/AngularValues.h"

#include "core/network/SegmentGraph.h"

#include <cmath>

namespace vendral::search {

SegmentSums sumsOf(const RadiusMeasures& m, std::uint32_t s)
{
    return {m.nodeCount[s], m.totalDepth[s], m.totalLength[s], m.metricTotal[s], m.weightedTotalDepth[s]};
}

double rightAngles(std::uint64_t turnUnits)
{
    return static_cast<double>(turnUnits) / network::TurnUnitsPerRightAngle;
}

std::optional<double> angularMeanDepth(const SegmentSums& sums)
{
    // nodeCount includes the root, so the mean runs over the others; a root that reaches nothing
    // else has none.
    if (sums.nodeCount < 2)
        return std::nullopt;
    return rightAngles(sums.totalDepth) / (sums.nodeCount - 1);
}

std::optional<double> angularIntegration(const SegmentSums& sums)
{
    if (sums.totalDepth == 0)
        return std::nullopt;
    // With 4 segments reached and 2 right angles of total depth: 16 / 2 = 8.
    const double nc = sums.nodeCount;
    return nc * nc / rightAngles(sums.totalDepth);
}

std::optional<double> nain(const SegmentSums& sums)
{
    // The +2 keeps the divisor positive even at depth 0.
    return std::pow(static_cast<double>(sums.nodeCount), 1.2) / (rightAngles(sums.totalDepth) + 2);
}

std::optional<double> nach(double choice, const SegmentSums& sums)
{
    return std::log(choice + 1) / std::log(rightAngles(sums.totalDepth) + 3);
}

std::optional<double> metricMeanDepth(const SegmentSums& sums)
{
    if (sums.nodeCount < 2)
        return std::nullopt;
    return sums.metricTotal / (sums.nodeCount - 1);
}

double weightedTotalDepth(const SegmentSums& sums)
{
    return sums.weightedTotalDepth / network::TurnUnitsPerRightAngle;
}

std::optional<double> weightedIntegration(const SegmentSums& sums)
{
    const double weighted = weightedTotalDepth(sums);
    // The negated test also catches NaN.
    if (!(weighted > 0))
        return std::nullopt;
    return sums.totalLength * sums.totalLength / weighted;
}

} // namespace vendral::search
