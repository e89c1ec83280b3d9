// The syntax colour maps: the values of the last analyses on the 13-colour ramp, lowest drawn
// first so that the highest lie on top.
#include "app/analysis/ColourMapHandlers.h"

#include "app/mapwindow/MapView.h"
#include "app/toolkit/Colours.h"
#include "app/toolkit/PictureBox.h"
#include "app/toolkit/Units.h"
#include "core/analysis/ColourMap.h"
#include "core/model/ProjectModel.h"

#include <span>

namespace vendral {

namespace {

// Looks up the value's ramp colour with colourOfValue and packs its three channels into the QColor
// that each line or disc is drawn in.
QColor rampColour(float value)
{
    const Rgb c = colourOfValue(value);
    return RGB(c.red, c.green, c.blue);
}

} // namespace

void drawAxialColourMap(const MapView& map, PictureBox* canvas)
{
    const ProjectModel& m = map.model();
    // The canvas is given an empty picture before anything is drawn, so the colour map starts from
    // a blank canvas.
    canvas->setPicture(QImage());
    // Only the first lineCount values are ordered; drawingOrder gives the lines lowest value
    // first, so later and higher lines are drawn over earlier ones.
    const auto values = std::span<const float>(m.LineValues.data(), static_cast<std::size_t>(m.lineCount));
    for (const int line : drawingOrder(values)) {
        canvas->setDrawWidth(3);
        canvas->Line(m.LineTable(line, 1), m.LineTable(line, 2), m.LineTable(line, 3), m.LineTable(line, 4),
                     rampColour(m.LineValues(line)));
    }
    // Only the map window's width goes back to 1; the canvas keeps width 3 from the loop.
    map.Picture1->setDrawWidth(1);
}

void drawJunctionColourMap(const MapView& map, PictureBox* canvas)
{
    const ProjectModel& m = map.model();
    canvas->setPicture(QImage());
    // The lines go down first, thin and white, so the discs drawn after them sit on top.
    for (int i = 1; i <= m.lineCount; ++i) {
        canvas->setDrawWidth(1);
        canvas->Line(m.LineTable(i, 1), m.LineTable(i, 2), m.LineTable(i, 3), m.LineTable(i, 4), White);
    }
    const auto values =
        std::span<const float>(m.JunctionValues.data(), static_cast<std::size_t>(m.junctionCount));
    for (const int junction : drawingOrder(values)) {
        const float value = m.JunctionValues(junction);
        canvas->setDrawWidth(1);
        canvas->setFillStyle(0);
        canvas->setFillColor(rampColour(value));
        // Both the fill colour and the radius come from the same value, so a high junction is
        // larger and warmer; the outline is always black.
        canvas->Circle(m.JunctionTable(junction, 3), m.JunctionTable(junction, 4), colourMapDiscRadius(value),
                       Black);
    }
    map.Picture1->setDrawWidth(1);
}

} // namespace vendral
