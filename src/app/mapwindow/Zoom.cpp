// Zooming the map window before tracing, and FIX, which freezes the drawing scale.
#include "app/shell/Form1.h"
#include "app/toolkit/Platform.h"
#include "app/toolkit/Units.h"

namespace vendral {

namespace {

constexpr double ZoomStep = 1.1;

// Resizes the map window to the zoom factors, keeping its top-left corner, and repaints the base
// map stretched from the map store, so that repeated zooming never degrades the picture.
void applyZoom(Form1& form)
{
    const ProjectModel& m = form.model();
    const double left = Left(form.Picture1);
    const double top = Top(form.Picture1);
    const float width = m.zoomX * m.baseMapWidth;
    const float height = m.zoomY * m.baseMapHeight;
    Move(form.Picture1, left, top, width, height);
    // The map fills the drawing area inside the border, so at factor 1.0 it is painted pixel for pixel.
    form.Picture1->PaintPicture(form.frmBasicMapPicture1()->Image(), 0, 0, PictureBox::drawingExtent(width),
                                PictureBox::drawingExtent(height));
}

// Whether a map window of this many units across shows more map than the largest picture the program
// opens. Beyond that no screen shows it, and every click would stretch the map into an image of hundreds
// of megabytes.
bool beyondLargestPicture(float boxUnits)
{
    return PictureBox::drawingExtent(boxUnits) / UnitsPerPixel > MaxPictureSide;
}

} // namespace

void Form1::Command15_Click()
{
    ProjectModel& m = model();
    // The step is taken in double; the factors are kept in float, so their rounding accumulates.
    const float zoomX = static_cast<float>(static_cast<double>(m.zoomX) * ZoomStep);
    const float zoomY = static_cast<float>(static_cast<double>(m.zoomY) * ZoomStep);
    if (beyondLargestPicture(zoomX * m.baseMapWidth) || beyondLargestPicture(zoomY * m.baseMapHeight))
        return;
    m.zoomX = zoomX;
    m.zoomY = zoomY;
    applyZoom(*this);
}

void Form1::Command16_Click()
{
    ProjectModel& m = model();
    m.zoomX = static_cast<float>(static_cast<double>(m.zoomX) / ZoomStep);
    m.zoomY = static_cast<float>(static_cast<double>(m.zoomY) / ZoomStep);
    applyZoom(*this);
}

void Form1::Command17_Click()
{
    ProjectModel& m = model();
    Command15->hide();
    Command16->hide();
    Command17->hide();

    restartScale(QStringLiteral("To Begin, Start Drawing the Axial Map in the Map Window, Using the Mouse"));

    m.drawingEnabled = -1;
}

} // namespace vendral
