#pragma once

#include "app/toolkit/Units.h"

#include <QColor>
#include <QImage>

namespace vendral::testing {

// The pixel that holds a position in window units.
inline int pixelOf(float units)
{
    return static_cast<int>(units / static_cast<float>(UnitsPerPixel));
}

// The colour of a picture box image at a point given in window units.
inline QColor at(const QImage& image, float x, float y)
{
    return image.pixelColor(pixelOf(x), pixelOf(y));
}

// Whether a colour appears within a pixel of a point in window units (inset marks are tiny).
inline bool near(const QImage& image, float x, float y, const QColor& colour)
{
    const int cx = pixelOf(x);
    const int cy = pixelOf(y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.valid(cx + dx, cy + dy) && image.pixelColor(cx + dx, cy + dy) == colour)
                return true;
    return false;
}

// Whether every pixel of the image has the colour.
inline bool allPixels(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != colour)
                return false;
    return true;
}

// Whether any pixel of the image has the colour.
inline bool holdsColour(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

} // namespace vendral::testing
