// Zooming the map window before tracing, and FIX, which freezes the drawing scale.
#include "app/mapwindow/Zoom.h"

#include "app/mapwindow/MapView.h"
#include "app/toolkit/PictureBox.h"
#include "app/toolkit/Platform.h"
#include "app/toolkit/Units.h"
#include "core/model/ProjectModel.h"

#include <QWidget>

namespace vendral {

namespace {

constexpr double ZoomStep = 1.1;

// Resizes the map window to the zoom factors, keeping its top-left corner, and repaints the base
// map stretched from the map store, so that repeated zooming never degrades the picture.
void applyZoom(const MapView& map)
{
    const ProjectModel& m = map.model();
    PictureBox* mapWindow = map.Picture1;
    const double left = Left(mapWindow);
    const double top = Top(mapWindow);
    const float width = m.zoomX * m.baseMapWidth;
    const float height = m.zoomY * m.baseMapHeight;
    Move(mapWindow, left, top, width, height);
    // The map fills the drawing area inside the border, so at factor 1.0 it is painted pixel for pixel.
    mapWindow->PaintPicture(map.mapStore()->Image(), 0, 0, PictureBox::drawingExtent(width),
                            PictureBox::drawingExtent(height));
}

// Whether a map window of this many units across shows more map than the largest picture the program
// opens. Beyond that no screen shows it, and every click would stretch the map into an image of hundreds
// of megabytes.
bool beyondLargestPicture(float boxUnits)
{
    return PictureBox::drawingExtent(boxUnits) / UnitsPerPixel > MaxPictureSide;
}

// The smallest map window zooming out leaves: enough drawing area to see the map and trace on it.
// Without a floor the factors shrink towards zero, and zooming in again could never bring them back.
constexpr float MinZoomedSide = 50;

bool belowSmallestMapWindow(float boxUnits)
{
    return PictureBox::drawingExtent(boxUnits) / UnitsPerPixel < MinZoomedSide;
}

} // namespace

void ZoomStrip::show() const
{
    zoomIn->show();
    zoomOut->show();
    fix->show();
}

void ZoomStrip::hide() const
{
    zoomIn->hide();
    zoomOut->hide();
    fix->hide();
}

void zoomIn(const MapView& map)
{
    ProjectModel& m = map.model();
    // The step is taken in double; the factors are kept in float, so their rounding accumulates.
    const float zoomX = static_cast<float>(static_cast<double>(m.zoomX) * ZoomStep);
    const float zoomY = static_cast<float>(static_cast<double>(m.zoomY) * ZoomStep);
    if (beyondLargestPicture(zoomX * m.baseMapWidth) || beyondLargestPicture(zoomY * m.baseMapHeight))
        return;
    m.zoomX = zoomX;
    m.zoomY = zoomY;
    applyZoom(map);
}

void zoomOut(const MapView& map)
{
    ProjectModel& m = map.model();
    const float zoomX = static_cast<float>(static_cast<double>(m.zoomX) / ZoomStep);
    const float zoomY = static_cast<float>(static_cast<double>(m.zoomY) / ZoomStep);
    if (belowSmallestMapWindow(zoomX * m.baseMapWidth) || belowSmallestMapWindow(zoomY * m.baseMapHeight))
        return;
    m.zoomX = zoomX;
    m.zoomY = zoomY;
    applyZoom(map);
}

void fixScale(const MapView& map, const ZoomStrip& strip, const ScaleRestart& restartScale)
{
    strip.hide();
    restartScale(QStringLiteral("To Begin, Start Drawing the Axial Map in the Map Window, Using the Mouse"));
    map.model().drawingEnabled = -1;
}

} // namespace vendral
