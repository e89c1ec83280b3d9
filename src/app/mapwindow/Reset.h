#pragma once

#include "app/mapwindow/Zoom.h"
#include "app/shell/OnDemandWindow.h"

namespace vendral {

class MapView;
class GuidancePanel;
class ResultWindow;
class TextBox;
struct SnappingStrip;

// What Clear and Reload restarts: the map window, inset and guidance, the line and junction counts
// (Text1, Text2), the result windows, the snapping strip, the zoom strip and the drawing scale.
struct ResetControls {
    const MapView& map;
    GuidancePanel& guidance;
    TextBox* lineCountBox;
    TextBox* junctionCountBox;
    OnDemandWindow<ResultWindow>& axialResults;
    OnDemandWindow<ResultWindow>& junctionResults;
    const SnappingStrip& snappingStrip;
    const ZoomStrip& zoom;
    const ScaleRestart& restartScale;
};

// Clear and Reload: a new project on the same map, at a new drawing scale.
void startNewProject(const ResetControls& controls);

} // namespace vendral
