#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace vendral {

// A picture box: a background picture, a persistent image (the picture with everything drawn
// over it), drawing in window units, and mouse events in window units. A fixed 2-pixel border
// surrounds the drawing area, so a 593-pixel picture makes a box 597 pixels (8955 units) wide.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    static constexpr int BorderPixels = 2;
    static constexpr int DrawModeInvert = 6;
    static constexpr int DrawModeCopyPen = 13;

    explicit PictureBox(QWidget* parent = nullptr);

    // The background picture; a null image is the empty picture and blanks the box.
    void setPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }
    // The persistent image: background plus drawing.
    QImage Image() const
    {
        fitCanvas();
        return canvas_;
    }
    const QImage& canvas() const
    {
        fitCanvas();
        return canvas_;
    }

    // The box takes the size of a picture set as its background (the map window does).
    void setAutoSize(bool on) { autoSize_ = on; }
    bool AutoSize() const { return autoSize_; }
    void setAutoRedraw(bool on) { autoRedraw_ = on; }
    bool AutoRedraw() const { return autoRedraw_; }

    void setBackColor(const QColor& colour);
    QColor BackColor() const { return backColor_; }
    void setForeColor(const QColor& colour) { foreColor_ = colour; }
    QColor ForeColor() const { return foreColor_; }
    void setDrawWidth(int pixels) { drawWidth_ = pixels < 1 ? 1 : pixels; }
    int DrawWidth() const { return drawWidth_; }
    void setDrawMode(int mode) { drawMode_ = mode; }
    int DrawMode() const { return drawMode_; }
    void setFillStyle(int style) { fillStyle_ = style; } // 0 solid, 1 transparent
    int FillStyle() const { return fillStyle_; }
    void setFillColor(const QColor& colour) { fillColor_ = colour; }
    QColor FillColor() const { return fillColor_; }

    // Drawing, in window units from the top-left corner of the drawing area.
    void Line(float x1, float y1, float x2, float y2);
    void Line(float x1, float y1, float x2, float y2, const QColor& colour);
    void Circle(float x, float y, float radius);
    void Circle(float x, float y, float radius, const QColor& outline);
    void PaintPicture(const QImage& picture, float x, float y);
    void PaintPicture(const QImage& picture, float x, float y, float width, float height);
    // Blanks the drawing to the background colour and forgets the background picture.
    void clearToBackground();

    // Size of the box in window units, border included.
    void setBoxSize(double widthUnits, double heightUnits);
    // The drawing area's extent for a box extent, both in window units: the border taken off.
    static float drawingExtent(float boxUnits) { return boxUnits - 2 * BorderPixels * 15.0f; }

signals:
    // button: 1 left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt; x, y in window units.
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QSize drawingSize() const;
    // The drawing area follows the box's size, however the size was set.
    void fitCanvas() const;
    void strokeLine(float x1, float y1, float x2, float y2, const QColor& colour);
    void damage(const QRectF& area);
    // The canvas and a margin around it, in pixels: drawing is cut to this before it is painted.
    QRectF reachableArea() const;

    QImage picture_;
    mutable QImage canvas_;
    QColor backColor_{Qt::white};
    QColor foreColor_{Qt::black};
    QColor fillColor_{Qt::black};
    int drawWidth_ = 1;
    int drawMode_ = DrawModeCopyPen;
    int fillStyle_ = 1;
    bool autoSize_ = false;
    bool autoRedraw_ = false;
};

} // namespace vendral
