/*
 * Reads junction positions from the model and flags each junction that has another within a square
 * snap distance. Every pair is tested once, so the cost grows with the square of the junction
 * count.
 */
#include "core/checks/SnapView.h"

#include "core/model/ProjectModel.h"

#include <algorithm>
#include <cmath>

namespace vendral {

std::vector<MapPoint> junctionPoints(const ProjectModel& model)
{
    const int count = model.junctionsInUse();
    std::vector<MapPoint> points;
    points.reserve(static_cast<std::size_t>(count));
    for (int k = 1; k <= count; ++k)
        points.push_back({model.JunctionTable(k, 3), model.JunctionTable(k, 4)});
    return points;
}

bool withinThreshold(MapPoint a, MapPoint b, float snapThreshold)
{
    const float apartX = std::fabs(a.x - b.x);
    const float apartY = std::fabs(a.y - b.y);
    return apartX < snapThreshold && apartY < snapThreshold;
}

std::vector<std::int16_t> nearFlags(std::span<const MapPoint> junctions, float snapThreshold)
{
    std::vector<std::int16_t> flags(junctions.size(), 0);
    // Written as "not greater than 0" so that a NaN threshold also flags nothing.
    if (!(snapThreshold > 0.0f))
        return flags;
    // a - b is exactly -(b - a) in floating point, so each unordered pair needs testing only once.
    for (std::size_t i = 0; i < junctions.size(); ++i)
        for (std::size_t j = i + 1; j < junctions.size(); ++j)
            if (withinThreshold(junctions[i], junctions[j], snapThreshold))
                flags[i] = flags[j] = 1;
    return flags;
}

} // namespace vendral
