#pragma once

#include "app/mapwindow/Zoom.h"

namespace vendral {

class MapView;
class GuidancePanel;
class MenuMessages;
class CommonDialog;
class PictureStore;

// What the main window's picture operations use.
struct MapImageControls {
    const MapView& map;
    GuidancePanel& guidance;
    const MenuMessages& messages;
    CommonDialog& dialog;
    PictureStore& pictureStore;
    const ZoomStrip& zoom;
    const ScaleRestart& restartScale;
};

// File > Open: a street map into the map window and the map store, at a new drawing scale.
void openMap(const MapImageControls& controls);
// File > Save > MapWindow: the map window with its drawing as a bitmap.
void saveMapWindow(const MapImageControls& controls);
// Edit > Copy and Edit > Paste through the picture store.
void copyMapWindow(const MapImageControls& controls);
void pasteIntoMapWindow(const MapImageControls& controls);
// Edit > Clear: blanks the map window only.
void clearMapWindow(const MapImageControls& controls);

} // namespace vendral
