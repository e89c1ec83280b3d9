#pragma once

namespace vendral {

class MapView;
class TextBox;

// Edit > Undo Last Line: the last stored line, traced or opened, taken back while drawing is on,
// and the map painted anew under the lines that remain. True when a line was taken back.
bool undoLastLine(const MapView& map, TextBox* lineCountBox);

} // namespace vendral
