#pragma once

#include <QColor>

class QWidget;

namespace vendral {

// Window units: 1/1440 inch, 15 units per logical pixel whatever the screen's scaling.
constexpr double UnitsPerPixel = 15.0;

int unitsToPixels(double units);
double pixelsToUnits(double pixels);

// Positions and sizes of windows and controls in window units. The value set is kept exactly
// (9850.5 stays 9850.5) while the widget itself is placed on whole pixels.
double Left(const QWidget* w);
double Top(const QWidget* w);
double Width(const QWidget* w);
double Height(const QWidget* w);
void setLeft(QWidget* w, double units);
void setTop(QWidget* w, double units);
void setWidth(QWidget* w, double units);
void setHeight(QWidget* w, double units);
void Move(QWidget* w, double left, double top, double width, double height);

// Colours given in the 0x00BBGGRR form.
QColor colourFromBgr(long bgr);
QColor RGB(int red, int green, int blue);

} // namespace vendral
