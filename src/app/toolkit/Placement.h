#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace vendral {

// Where new windows and boxes go so that they hide nothing the user works with. Rectangles are in
// global (screen) pixels; a frame size includes the title bar and border.

// To the right of `beside` when the frame fits there on the screen, otherwise as far right as the
// screen allows but never left of minLeft; the top at minTop.
QPoint besideOnTheRight(QSize frame, const QRect& screen, const QRect& beside, int minLeft, int minTop);

// Clear of `keepClear`: on its right, else on its left, else below it, else above it, centred
// along its side; where no side has room, as far right and as low as the screen allows.
QPoint clearOf(QSize frame, const QRect& screen, const QRect& keepClear);

// The title bar and border around a window of this program: measured on a window already shown,
// which the same window manager decorates.
QMargins decorationOf(const QWidget* shownWindow);

// A widget's rectangle on the screen.
QRect globalRect(const QWidget* widget);

} // namespace vendral
