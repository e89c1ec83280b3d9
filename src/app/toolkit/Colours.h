#pragma once

#include <QColor>

namespace vendral {

// The colours the handlers draw and write in, each spelled once.
inline const QColor Red{255, 0, 0};       // flagged lines and points, the primal's lines, junction discs
inline const QColor Blue{0, 0, 255};      // junctions clear of the snap threshold, the junction marks
inline const QColor White{255, 255, 255}; // lines in the inset and in the junction window
inline const QColor Black{0, 0, 0};       // lines over the map, outlines, the inset's caption

} // namespace vendral
