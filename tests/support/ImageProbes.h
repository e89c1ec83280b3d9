#pragma once

#include <QColor>
#include <QImage>

namespace vendral::testing {

// The colour of a picture box image at a point given in window units.
inline QColor at(const QImage& image, float x, float y)
{
    return image.pixelColor(static_cast<int>(x / 15.0f), static_cast<int>(y / 15.0f));
}

// Whether a colour appears within a pixel of a point in window units (inset marks are tiny).
inline bool near(const QImage& image, float x, float y, const QColor& colour)
{
    const int cx = static_cast<int>(x / 15.0f);
    const int cy = static_cast<int>(y / 15.0f);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.valid(cx + dx, cy + dy) && image.pixelColor(cx + dx, cy + dy) == colour)
                return true;
    return false;
}

} // namespace vendral::testing
