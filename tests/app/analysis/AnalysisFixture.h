#pragma once

#include "support/ImageProbes.h"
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
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Drawing at the built-in scale, as after FIX without zoom.
        model().drawingEnabled = -1;
    }

    void trace(std::initializer_list<Segment> lines) { traceLines(lines); }

    static QColor pixelAt(const PictureBox* canvas, float xUnits, float yUnits)
    {
        return at(canvas->Image(), xUnits, yUnits);
    }

    // Pixels of `colour` in the column through x, within 30 pixels of y: the drawn width of a
    // horizontal line at (x, y).
    static int columnRun(const PictureBox* canvas, float xUnits, float yUnits, QColor colour)
    {
        const QImage image = canvas->Image();
        const int x = pixelOf(xUnits);
        const int y = pixelOf(yUnits);
        int count = 0;
        for (int py = std::max(0, y - 30); py <= std::min(image.height() - 1, y + 30); ++py)
            count += image.pixelColor(x, py) == colour ? 1 : 0;
        return count;
    }

    // The same across a vertical line: pixels of `colour` in the row through y.
    static int rowRun(const PictureBox* canvas, float xUnits, float yUnits, QColor colour)
    {
        const QImage image = canvas->Image();
        const int x = pixelOf(xUnits);
        const int y = pixelOf(yUnits);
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
        const int y = pixelOf(yUnits);
        int x = pixelOf(xUnits);
        int count = 0;
        while (x < image.width() && image.pixelColor(x, y) == colour) {
            ++count;
            ++x;
        }
        return count;
    }

    static inline const QColor red{255, 0, 0};
    static inline const QColor white{255, 255, 255};
    static inline const QColor black{0, 0, 0};
};

} // namespace vendral::testing
