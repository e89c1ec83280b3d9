#pragma once

#include "app/shell/OnDemandWindow.h"

class QAbstractButton;

namespace vendral {

class MapView;
class GuidancePanel;
class ProgressBar;
class ResultWindow;

// What the analyses use: the map window and inset, the guidance panel, the progress bar, Compute
// Intersections (pressed when the junctions are stale) and the result window they draw in.
struct AnalysisControls {
    const MapView& map;
    GuidancePanel& guidance;
    ProgressBar* progress;
    QAbstractButton* computeIntersections;
    OnDemandWindow<ResultWindow>& resultWindow;
};

// The primal: every axial line's value, drawn in the axial result window (Form3) with widths by value.
void analyseAxialLines(const AnalysisControls& controls);
// The dual: every junction's value, drawn in the junction result window (Form4) as discs by value.
void analyseJunctions(const AnalysisControls& controls);

} // namespace vendral
