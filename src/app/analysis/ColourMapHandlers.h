#pragma once

namespace vendral {

class MapView;
class PictureBox;

// The syntax colour maps of the last analyses, drawn on a result window's canvas.
void drawAxialColourMap(const MapView& map, PictureBox* canvas);
void drawJunctionColourMap(const MapView& map, PictureBox* canvas);

} // namespace vendral
