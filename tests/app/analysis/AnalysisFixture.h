#pragma once

#include "support/MainWindowFixture.h"

#include <QColor>
#include <QImage>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace vendral::testing {

// The main window ready for tracing, with helpers that read the result canvases.
class AnalysisFixture : public MainWindowFixture {
protected:
    using Line = std::array<float, 4>;

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Drawing at the built-in scale, as after FIX without zoom.
        model().drawingEnabled = -1;
    }

    void trace(std::initializer_list<Line> lines)
    {
        for (const Line& l : lines)
            traceLine(l[0], l[1], l[2], l[3]);
    }

    static QColor pixelAt(const PictureBox* canvas, float xUnits, float yUnits)
    {
        return canvas->Image().pixelColor(static_cast<int>(xUnits / 15), static_cast<int>(yUnits / 15));
    }

    // Pixels of `colour` in the column through x, within 30 pixels of y: the drawn width of a
    // horizontal line at (x, y).
    static int columnRun(const PictureBox* canvas, float xUnits, float yUnits, QColor colour)
    {
        const QImage image = canvas->Image();
        const int x = static_cast<int>(xUnits / 15);
        const int y = static_cast<int>(yUnits / 15);
        int count = 0;
        for (int py = std::max(0, y - 30); py <= std::min(image.height() - 1, y + 30); ++py)
            count += image.pixelColor(x, py) == colour ? 1 : 0;
        return count;
    }

    // The same across a vertical line: pixels of `colour` in the row through y.
    static int rowRun(const PictureBox* canvas, float xUnits, float yUnits, QColor colour)
    {
        const QImage image = canvas->Image();
        const int x = static_cast<int>(xUnits / 15);
        const int y = static_cast<int>(yUnits / 15);
        int count = 0;
        for (int px = std::max(0, x - 30); px <= std::min(image.width() - 1, x + 30); ++px)
            count += image.pixelColor(px, y) == colour ? 1 : 0;
        return count;
    }

    // Consecutive pixels of `colour` from a disc's centre to the right: its radius in pixels,
    // less the outline.
    static int runFromCentre(const PictureBox* canvas, float xUnits, float yUnits, QColor colour)
    {
        const QImage image = canvas->Image();
        const int y = static_cast<int>(yUnits / 15);
        int x = static_cast<int>(xUnits / 15);
        int count = 0;
        while (x < image.width() && image.pixelColor(x, y) == colour) {
            ++count;
            ++x;
        }
        return count;
    }

    static bool holdsColour(const QImage& image, QColor colour)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour)
                    return true;
        return false;
    }

    static bool allOf(const QImage& image, QColor colour)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != colour)
                    return false;
        return true;
    }

    static inline const QColor red{255, 0, 0};
    static inline const QColor white{255, 255, 255};
    static inline const QColor black{0, 0, 0};
};

} // namespace vendral::testing
