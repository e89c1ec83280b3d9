/*
 * Keeps a persistent canvas image the size of the widget less its border, and shows it inside a
 * painted sunken frame. Drawing calls convert window units to pixels, cut the shape to the canvas
 * plus a margin, paint with the current pen, fill and mode, and repaint only the area they
 * touched. Setting the picture or the background colour blanks the canvas and discards earlier
 * drawing. Mouse events go out as signals in the same units and from the same origin as drawing.
 */
#include "app/toolkit/PictureBox.h"

#include "app/toolkit/CanvasClipping.h"
#include "app/toolkit/Units.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace vendral {

namespace {

// Press and release pass the one button that changed, giving 1, 2 or 4; moves pass every held
// button, so left and right together give 3 and none gives 0.
int buttonCode(Qt::MouseButtons buttons)
{
    int code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

// Shift with Ctrl gives 3; other modifiers are dropped.
int shiftCode(Qt::KeyboardModifiers modifiers)
{
    int code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

QPointF toPixels(float x, float y)
{
    return {x / UnitsPerPixel, y / UnitsPerPixel};
}

} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    // paintEvent covers every pixel, so Qt need not erase first; on a resize only the newly
    // uncovered parts are repainted.
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    fitCanvas();
}

QSize PictureBox::drawingSize() const
{
    return {std::max(0, width() - 2 * BorderPixels), std::max(0, height() - 2 * BorderPixels)};
}

void PictureBox::fitCanvas() const
{
    // The canvas is never left null: an empty drawing area gets a 1x1 canvas. Growing keeps the
    // drawing at the top-left on the background colour, and shrinking crops it. The method is
    // const so the const accessors can call it, hence canvas_ is mutable.
    const QSize size = drawingSize();
    const QSize wanted = size.isEmpty() ? QSize(1, 1) : size;
    if (canvas_.size() == wanted)
        return;
    QImage grown(size.isEmpty() ? QSize(1, 1) : size, QImage::Format_RGB32);
    grown.fill(backColor_);
    if (!canvas_.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, canvas_);
    }
    canvas_ = grown;
}

void PictureBox::setBoxSize(double widthUnits, double heightUnits)
{
    setWidth(this, widthUnits);
    setHeight(this, heightUnits);
    fitCanvas();
}

void PictureBox::setPicture(const QImage& picture)
{
    picture_ = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
    // A 593 x 400 picture makes the box 597 x 404 pixels, border included.
    if (autoSize_ && !picture_.isNull())
        setBoxSize(pixelsToUnits(picture_.width() + 2 * BorderPixels),
                   pixelsToUnits(picture_.height() + 2 * BorderPixels));
    // Dropping the old canvas stops fitCanvas from copying earlier drawing over; the picture goes
    // at the top-left, unscaled and cropped to the canvas.
    canvas_ = QImage();
    fitCanvas();
    canvas_.fill(backColor_);
    if (!picture_.isNull()) {
        QPainter p(&canvas_);
        p.drawImage(0, 0, picture_);
    }
    update();
}

void PictureBox::clearToBackground()
{
    setPicture(QImage());
}

void PictureBox::setBackColor(const QColor& colour)
{
    backColor_ = colour;
    // A new background colour blanks the drawing, as users of such canvases expect.
    setPicture(picture_);
}

QRectF PictureBox::reachableArea() const
{
    // Generous beyond the pen's reach, so that what the painter draws near the canvas never depends
    // on where geometry was cut.
    const double margin = drawWidth_ + 64.0;
    // A 100 x 50 canvas at pen width 1 gives -65 to 165 across and -65 to 115 down.
    return QRectF(QPointF(0, 0), QSizeF(canvas_.size())).adjusted(-margin, -margin, margin, margin);
}

void PictureBox::damage(const QRectF& area)
{
    // The area is in canvas pixels; the margin covers the pen's width and rounding, and the shift
    // moves the area past the border. An area at (10, 20), 20 x 20, at pen width 1 repaints the
    // widget rectangle at (9, 19), 26 x 26.
    const int margin = drawWidth_ + 2;
    const QRectF onCanvas = clipRect(area, reachableArea());
    if (onCanvas.isNull())
        return;
    update(onCanvas.toAlignedRect()
               .adjusted(-margin, -margin, margin, margin)
               .translated(BorderPixels, BorderPixels));
}

void PictureBox::strokeLine(float x1, float y1, float x2, float y2, const QColor& colour)
{
    fitCanvas();
    // Cutting keeps huge coordinates away from the painter; a segment that misses the area
    // entirely draws nothing.
    const std::optional<QLineF> line =
        clipSegment(QLineF(toPixels(x1, y1), toPixels(x2, y2)), reachableArea());
    if (!line)
        return;
    QPainter p(&canvas_);
    // Inversion ignores the colour and flips the pixels under the pen, so drawing the same line
    // twice restores them.
    if (drawMode_ == DrawModeInvert)
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
    p.setPen(QPen(colour, drawWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(*line);
    damage(QRectF(line->p1(), line->p2()).normalized());
}

void PictureBox::Line(float x1, float y1, float x2, float y2)
{
    strokeLine(x1, y1, x2, y2, foreColor_);
}

void PictureBox::Line(float x1, float y1, float x2, float y2, const QColor& colour)
{
    strokeLine(x1, y1, x2, y2, colour);
}

void PictureBox::Circle(float x, float y, float radius)
{
    Circle(x, y, radius, foreColor_);
}

void PictureBox::Circle(float x, float y, float radius, const QColor& outline)
{
    fitCanvas();
    QPainter p(&canvas_);
    if (drawMode_ == DrawModeInvert)
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
    p.setPen(QPen(outline, drawWidth_));
    // Fill style 0 fills with fillColor_; any other value leaves the inside alone.
    p.setBrush(fillStyle_ == 0 ? QBrush(fillColor_) : QBrush(Qt::NoBrush));
    const QPointF centre = toPixels(x, y);
    const double r = std::fabs(radius) / UnitsPerPixel;
    // A circle larger than the canvas draws no larger: only what reaches the canvas is painted.
    const QRectF area(QPointF(0, 0), QSizeF(canvas_.size()));
    const double margin = drawWidth_ + 2.0;
    switch (circleReach(centre, r, area, margin)) {
    case CircleReach::Misses:
        return;
    // Only a solid fill shows: the whole canvas is painted in the fill colour with no outline, and
    // a transparent circle paints nothing.
    case CircleReach::Covers:
        if (fillStyle_ == 0) {
            p.setPen(Qt::NoPen);
            p.drawRect(area);
            damage(area);
        }
        return;
    case CircleReach::Crosses:
        p.drawEllipse(centre, r, r);
        damage(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r));
        return;
    case CircleReach::CrossesFar: {
        constexpr int arcPoints = 256;
        // The band is filled without a pen, then only its first arcPoints points are stroked, so
        // the edges closing the band get no outline; the pen is restored after a solid fill
        // cleared it.
        const QPolygonF band = farCircleBand(centre, r, area, margin, arcPoints);
        if (fillStyle_ == 0) {
            p.setPen(Qt::NoPen);
            p.drawPolygon(band);
        }
        p.setPen(QPen(outline, drawWidth_));
        p.drawPolyline(band.constData(), arcPoints);
        damage(area);
        return;
    }
    }
}

void PictureBox::PaintPicture(const QImage& picture, float x, float y)
{
    if (picture.isNull())
        return;
    fitCanvas();
    QPainter p(&canvas_);
    const QPointF at = toPixels(x, y);
    p.drawImage(at, picture);
    damage(QRectF(at, QSizeF(picture.size())));
}

void PictureBox::PaintPicture(const QImage& picture, float x, float y, float width, float height)
{
    if (picture.isNull())
        return;
    fitCanvas();
    QPainter p(&canvas_);
    const QRectF target(toPixels(x, y), QSizeF(width / UnitsPerPixel, height / UnitsPerPixel));
    p.drawImage(target, picture);
    damage(target);
}

void PictureBox::paintEvent(QPaintEvent*)
{
    fitCanvas();
    QPainter p(this);
    const QRect all = rect();
    p.fillRect(all, palette().color(QPalette::Window));
    p.drawImage(BorderPixels, BorderPixels, canvas_, 0, 0, drawingSize().width(), drawingSize().height());
    // A sunken 3-D border two pixels wide.
    p.setPen(QColor(128, 128, 128));
    p.drawLine(0, 0, all.width() - 1, 0);
    p.drawLine(0, 0, 0, all.height() - 1);
    p.setPen(QColor(64, 64, 64));
    p.drawLine(1, 1, all.width() - 2, 1);
    p.drawLine(1, 1, 1, all.height() - 2);
    p.setPen(QColor(255, 255, 255));
    p.drawLine(0, all.height() - 1, all.width() - 1, all.height() - 1);
    p.drawLine(all.width() - 1, 0, all.width() - 1, all.height() - 1);
    p.setPen(QColor(212, 208, 200));
    p.drawLine(1, all.height() - 2, all.width() - 2, all.height() - 2);
    p.drawLine(all.width() - 2, 1, all.width() - 2, all.height() - 2);
}

void PictureBox::resizeEvent(QResizeEvent*)
{
    fitCanvas();
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    // The border is subtracted so that positions share the drawing origin and come out negative
    // over the border; a press at widget pixel (12, 7) reports (10, 5) times UnitsPerPixel.
    const QPointF at = event->position() - QPointF(BorderPixels, BorderPixels);
    emit MouseDown(buttonCode(event->button()), shiftCode(event->modifiers()),
                   static_cast<float>(at.x() * UnitsPerPixel), static_cast<float>(at.y() * UnitsPerPixel));
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position() - QPointF(BorderPixels, BorderPixels);
    emit MouseMove(buttonCode(event->buttons()), shiftCode(event->modifiers()),
                   static_cast<float>(at.x() * UnitsPerPixel), static_cast<float>(at.y() * UnitsPerPixel));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF at = event->position() - QPointF(BorderPixels, BorderPixels);
    emit MouseUp(buttonCode(event->button()), shiftCode(event->modifiers()),
                 static_cast<float>(at.x() * UnitsPerPixel), static_cast<float>(at.y() * UnitsPerPixel));
}

} // namespace vendral
