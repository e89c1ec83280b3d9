/*
 * Converts widget geometry between window units and pixels, and colour values into QColor. Each
 * unit setter records the exact value as a widget property before moving or resizing in rounded
 * pixels. Each getter returns that record while it still rounds to the widget's current pixels,
 * and otherwise derives units from pixels, so values set in units read back unchanged.
 */
#include "app/toolkit/Units.h"

#include <QVariant>
#include <QWidget>

#include <cmath>

namespace vendral {

namespace {

const char* const leftKey = "vendralLeft";
const char* const topKey = "vendralTop";
const char* const widthKey = "vendralWidth";
const char* const heightKey = "vendralHeight";

// At 15 units a pixel, a width of 100 gives 7 pixels and reads back as 100, not 105; after Qt
// resizes the widget to 8 pixels it reads 120.
double stored(const QWidget* w, const char* key, int pixels)
{
    const QVariant v = w->property(key);
    // A value set in units is reported as set, unless Qt has since moved the widget elsewhere.
    if (v.isValid() && unitsToPixels(v.toDouble()) == pixels)
        return v.toDouble();
    return pixelsToUnits(pixels);
}

} // namespace

int unitsToPixels(double units)
{
    return static_cast<int>(std::lround(units / UnitsPerPixel));
}

double pixelsToUnits(double pixels)
{
    return pixels * UnitsPerPixel;
}

double Left(const QWidget* w)
{
    return stored(w, leftKey, w->x());
}
double Top(const QWidget* w)
{
    return stored(w, topKey, w->y());
}
double Width(const QWidget* w)
{
    return stored(w, widthKey, w->width());
}
double Height(const QWidget* w)
{
    return stored(w, heightKey, w->height());
}

void setLeft(QWidget* w, double units)
{
    w->setProperty(leftKey, units);
    w->move(unitsToPixels(units), w->y());
}

void setTop(QWidget* w, double units)
{
    w->setProperty(topKey, units);
    w->move(w->x(), unitsToPixels(units));
}

void setWidth(QWidget* w, double units)
{
    w->setProperty(widthKey, units);
    // A width that rounds below 0 pixels sizes the widget to 0; the record then no longer matches,
    // and Width reports 0.
    w->resize(std::max(0, unitsToPixels(units)), w->height());
}

void setHeight(QWidget* w, double units)
{
    w->setProperty(heightKey, units);
    w->resize(w->width(), std::max(0, unitsToPixels(units)));
}

void Move(QWidget* w, double left, double top, double width, double height)
{
    w->setProperty(leftKey, left);
    w->setProperty(topKey, top);
    w->setProperty(widthKey, width);
    w->setProperty(heightKey, height);
    w->setGeometry(unitsToPixels(left), unitsToPixels(top), std::max(0, unitsToPixels(width)),
                   std::max(0, unitsToPixels(height)));
}

QColor colourFromBgr(long bgr)
{
    // The low byte is red, the next green and the third blue, so 0xFF0000 gives pure blue; higher
    // bits are ignored.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

QColor RGB(int red, int green, int blue)
{
    return QColor(red, green, blue);
}

} // namespace vendral
