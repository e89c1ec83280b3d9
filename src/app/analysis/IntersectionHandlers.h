#pragma once

namespace vendral {

class MapView;
class GuidancePanel;
class TextBox;

// Compute Intersections: the junctions of the traced lines, marked in the map window, their count in
// junctionCountBox (Text2).
void computeIntersections(const MapView& map, GuidancePanel& guidance, TextBox* junctionCountBox);

} // namespace vendral
