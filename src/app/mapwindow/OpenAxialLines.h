#pragma once

namespace vendral {

class CommonDialog;
class MapView;
class MenuMessages;
class TextBox;

// What opening axial lines uses: the map they are drawn on, the main window's file dialog, its
// menu messages and the line count (Text1).
struct LineFileControls {
    const MapView& map;
    CommonDialog& dialog;
    const MenuMessages& messages;
    TextBox* lineCountBox;
};

// File > Open Axial Lines...: the lines of an axial-lines file, as File > Save > AxialLines writes
// it, replace the project's and are drawn over the map shown. True when they did; a refused file,
// a cancelled dialog or a declined replacement leave the project as it was.
bool openAxialLines(const LineFileControls& controls);

} // namespace vendral
