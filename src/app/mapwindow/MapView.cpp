// Drawing steps that several actions share when they redraw the map window and the inset.
#include "app/mapwindow/MapView.h"

#include "app/shell/Controls.h"
#include "app/toolkit/Colours.h"
#include "app/toolkit/PictureBox.h"
#include "core/model/ProjectModel.h"

namespace vendral {

// Keeps the model by reference and the boxes as given; nothing is drawn until a method is called.
MapView::MapView(ProjectModel& model, PictureBox* mapWindow, PictureBox* inset, Label* insetCaption,
                 PictureBox* mapStore)
    : Picture1(mapWindow), Picture2(inset), Label2(insetCaption), model_(model), mapStore_(mapStore)
{
}

QWidget* MapView::window() const
{
    // The top-level widget that holds the map window, so message boxes open over the main window.
    return Picture1->window();
}

void MapView::paintMapFromStore() const
{
    mapStore_->setAutoRedraw(true);
    mapStore_->setPicture(mapStore_->Image());
    // The map fills the drawing area inside the border: at the fixed scale it is reproduced exactly,
    // so the traced lines stay on their streets.
    Picture1->PaintPicture(mapStore_->Picture(), 0, 0,
                           PictureBox::drawingExtent(model_.zoomX * model_.baseMapWidth),
                           PictureBox::drawingExtent(model_.zoomY * model_.baseMapHeight));
}

void MapView::clearInset() const
{
    Picture2->setPicture(QImage());
}

void MapView::drawStoredLine(int i) const
{
    // The line is copied into the model's currentLine, which the mouse drag also uses; LineTable
    // columns 1 to 4 hold x1, y1, x2, y2.
    for (int c = 0; c < 4; ++c)
        model_.currentLine[static_cast<std::size_t>(c)] = model_.LineTable(i, c + 1);
    const auto& l = model_.currentLine;
    Picture1->Line(l[0], l[1], l[2], l[3], Black);
    drawInsetLine(i, White);
}

void MapView::drawInsetLine(int i, const QColor& colour) const
{
    // For example, with insetScaleX 0.1 and insetScaleY 0.2, a line from (1000, 500) to (3000,
    // 2500) is drawn in the inset from (100, 100) to (300, 500).
    const float sx1 = model_.LineTable(i, 1) * model_.insetScaleX;
    const float sy1 = model_.LineTable(i, 2) * model_.insetScaleY;
    const float sx2 = model_.LineTable(i, 3) * model_.insetScaleX;
    const float sy2 = model_.LineTable(i, 4) * model_.insetScaleY;
    Picture2->Line(sx1, sy1, sx2, sy2, colour);
}

void MapView::redrawInset() const
{
    clearInset();
    // Draw width and fill style are set before the lines so that settings left by other inset
    // drawing do not carry over.
    Picture2->setDrawWidth(1);
    Picture2->setFillStyle(0);
    // Lines are numbered from 1 to lineCount; with no lines the inset is only cleared.
    for (int i = 1; i <= model_.lineCount; ++i)
        drawInsetLine(i, White);
}

void MapView::redrawLines() const
{
    // The map store's picture covers every line and mark in the map window first, then the inset
    // is blanked, and each line is drawn again in both.
    paintMapFromStore();
    clearInset();
    for (int i = 1; i <= model_.lineCount; ++i)
        drawStoredLine(i);
}

void MapView::insetCircle(float x, float y, float radius, const QColor& colour) const
{
    const float insetX = x * model_.insetScaleX;
    const float insetY = y * model_.insetScaleY;
    // The radius follows the horizontal factor only, so the inset shows a circle: with insetScaleX
    // 0.1, a radius of 50 becomes 5.
    const float insetRadius = radius * model_.insetScaleX;
    Picture2->Circle(insetX, insetY, insetRadius, colour);
}

void MapView::showInsetCaption(const QColor& colour, const QString& caption) const
{
    Label2->setForeColor(colour);
    Label2->setCaption(caption);
}

void MapView::resetInsetCaption() const
{
    showInsetCaption(Black, QStringLiteral("Window Shows a Scaled Down Axial Map"));
}

} // namespace vendral
