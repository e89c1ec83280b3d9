#pragma once

class QAbstractButton;

namespace vendral {

class MapView;
class GuidancePanel;
class TextBox;

// What Check Axial Lines uses: the map window and inset, the guidance panel, the line and junction
// counts (Text1, Text2) and Compute Intersections, pressed when the junctions are stale.
struct CheckControls {
    const MapView& map;
    GuidancePanel& guidance;
    TextBox* lineCountBox;
    TextBox* junctionCountBox;
    QAbstractButton* computeIntersections;
};

// The three checks of the traced lines in turn: rogue, disconnected, each line by eye.
void checkAxialLines(const CheckControls& controls);

} // namespace vendral
