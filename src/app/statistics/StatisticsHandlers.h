#pragma once

#include "app/shell/OnDemandWindow.h"

namespace vendral {

class MapView;
class StatisticsWindow;

// Statistics > Axial_Map: the statistics of the traced lines in the statistics window (frmText), the
// junctions marked in the inset; without current junctions, only why there are no statistics.
void showAxialStatistics(const MapView& map, OnDemandWindow<StatisticsWindow>& statisticsWindow);

} // namespace vendral
