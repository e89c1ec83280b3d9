#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vendral {

struct ProjectModel;

struct MapPoint {
    float x, y;
};

// Columns 3 and 4 (X, Y) of JunctionTable rows 1..junctionCount.
std::vector<MapPoint> junctionPoints(const ProjectModel& model);

// b lies within the threshold of a when |ax - bx| < snapThreshold and |ay - by| < snapThreshold: a square
// of half-side snapThreshold, not a circle. Symmetric.
bool withinThreshold(MapPoint a, MapPoint b, float snapThreshold);

// One flag per junction (entry k - 1 for junction k): 1 when another junction lies within the threshold,
// else 0. A threshold of 0 or below flags nothing.
std::vector<std::int16_t> nearFlags(std::span<const MapPoint> junctions, float snapThreshold);

} // namespace vendral
