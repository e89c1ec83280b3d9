#pragma once

namespace vendral {

class MapView;
class GuidancePanel;
class TextBox;

// Tracing an axial line with the mouse in the map window (positions in window units): a rubber band
// while the button is held, the stored line on release, its number in lineCountBox (Text1).
void beginLine(const MapView& map, GuidancePanel& guidance, float x, float y);
void dragLine(const MapView& map, float x, float y);
void endLine(const MapView& map, GuidancePanel& guidance, TextBox* lineCountBox);

} // namespace vendral
