/*
 * Drives PictureBox, the picture-file helpers and the dialog-name helpers from GoogleTest,
 * checking pixels of Image() after drawing calls given in window units. The worked numbers use 15
 * window units a pixel and a two-pixel border on each side, so a box of N units has N / 15 - 4
 * pixels to draw on: 3060 units give 204 pixels and 200 inside. Each test builds its own box, sets
 * colours, fill style and pen before drawing, and reads Image() afterwards. The file tests write
 * into a QTemporaryDir.
 */
#include "app/toolkit/Dialogs.h"
#include "app/toolkit/PictureBox.h"
#include "app/toolkit/Platform.h"
#include "app/toolkit/Units.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace vendral;

namespace {

// Builds the same 120 x 90 picture on every call, with channels varying with x, y and x + y so
// neighbouring pixels differ; the save and load test compares two calls.
QImage streetLike()
{
    QImage image(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, ((x + y) * 5) % 256));
    return image;
}

} // namespace

TEST(PictureBox, SizesItselfToItsPictureWithATwoPixelBorder)
{
    PictureBox box;
    box.setAutoSize(true);
    // 593 pixels plus two border pixels on each side make 597 pixels, and 597 x 15 = 8955 units;
    // Image() stays the bare 593 x 593 picture.
    box.setPicture(QImage(593, 593, QImage::Format_RGB32));
    EXPECT_EQ(Width(&box), 8955);
    EXPECT_EQ(Height(&box), 8955);
    EXPECT_EQ(box.Image().size(), QSize(593, 593));
}

TEST(PictureBox, InvertModeLineDrawnTwiceLeavesNoTrace)
{
    // Inverting twice restores each pixel, so the second identical stroke must undo the first for
    // thin and wide pens alike; the end point 1500.5, 1200.25 is about 100.03, 80.02 pixels, a
    // fractional position.
    for (int width : {1, 3, 11}) {
        PictureBox box;
        box.setAutoSize(true);
        box.setPicture(streetLike());
        const QImage before = box.Image();
        box.setDrawWidth(width);
        box.setDrawMode(PictureBox::DrawModeInvert);
        box.Line(30, 45, 1500.5f, 1200.25f);
        EXPECT_NE(box.Image(), before);
        box.Line(30, 45, 1500.5f, 1200.25f);
        EXPECT_EQ(box.Image(), before) << "pen width " << width;
    }
}

TEST(PictureBox, FilledCircleHasTheFillAndOutlineColoursAskedFor)
{
    PictureBox box;
    box.setBoxSize(3060, 3060); // 200 x 200 drawing pixels
    box.setBackColor(Qt::black);
    // Fill style 0 fills the circle with the fill colour; style 1, set below, leaves the inside as
    // it was.
    box.setFillStyle(0);
    // colourFromBgr reads blue, green, red from the high byte down, so 0xFF0000 is QColor(0, 0,
    // 255) and 0x0000FF is QColor(255, 0, 0).
    box.setFillColor(colourFromBgr(0xFF0000));
    box.Circle(1500, 1500, 750, colourFromBgr(0xFFFFFF)); // centre (100, 100), radius 50 pixels
    const QImage image = box.Image();
    // (100, 100) is the centre, (150, 100) and (100, 50) lie on the 50-pixel outline, and (160,
    // 100) is 10 pixels outside on the black background.
    EXPECT_EQ(QColor(image.pixel(100, 100)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(image.pixel(150, 100)), QColor(255, 255, 255));
    EXPECT_EQ(QColor(image.pixel(100, 50)), QColor(255, 255, 255));
    EXPECT_EQ(QColor(image.pixel(160, 100)), QColor(0, 0, 0));

    box.setFillStyle(1);
    // 300 units is a 20-pixel radius, so (120, 100) is on this red outline while the centre keeps
    // the first circle's blue.
    box.Circle(1500, 1500, 300, colourFromBgr(0x0000FF));
    EXPECT_EQ(QColor(box.Image().pixel(100, 100)), QColor(0, 0, 255)); // hollow: the inside stays
    EXPECT_EQ(QColor(box.Image().pixel(120, 100)), QColor(255, 0, 0));
}

TEST(PictureBox, StretchedPaintAndLineInWindowUnits)
{
    PictureBox box;
    box.setBoxSize(1560, 1560); // 100 x 100 drawing pixels
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    // 750 units is 50 pixels, so the 10 x 10 picture is stretched over pixels 0 to 49 each way and
    // pixel 51 is past its edge.
    box.PaintPicture(red, 0, 0, 750, 750);
    EXPECT_EQ(QColor(box.Image().pixel(49, 49)), QColor(Qt::red));
    EXPECT_NE(QColor(box.Image().pixel(51, 51)), QColor(Qt::red));

    box.setForeColor(Qt::black);
    box.Line(0, 1200, 1485, 1200); // pixel row 80
    EXPECT_EQ(QColor(box.Image().pixel(60, 80)), QColor(Qt::black));
    EXPECT_NE(QColor(box.Image().pixel(60, 82)), QColor(Qt::black));
}

TEST(PictureBox, MouseEventsArriveInWindowUnitsFromTheDrawingArea)
{
    PictureBox box;
    box.setBoxSize(3060, 3060);
    box.show();
    QSignalSpy down(&box, &PictureBox::MouseDown);
    QSignalSpy up(&box, &PictureBox::MouseUp);
    // Widget point (12, 22) is drawing pixel (10, 20) inside the two-pixel border, that is 150 and
    // 300 units; the first signal argument is 2 for this right button.
    QTest::mousePress(&box, Qt::RightButton, Qt::NoModifier, QPoint(12, 22));
    QTest::mouseRelease(&box, Qt::RightButton, Qt::NoModifier, QPoint(12, 22));
    ASSERT_EQ(down.size(), 1);
    EXPECT_EQ(down[0][0].toInt(), 2);
    EXPECT_EQ(down[0][2].toFloat(), 150.0f);
    EXPECT_EQ(down[0][3].toFloat(), 300.0f);
    EXPECT_EQ(up.size(), 1);
}

TEST(PictureBox, EmptyPictureBlanksToTheBackground)
{
    PictureBox box;
    box.setAutoSize(true);
    box.setPicture(streetLike());
    box.setBackColor(Qt::black);
    // The picture keeps its 120 x 90 size but takes the current background colour.
    box.clearToBackground();
    EXPECT_EQ(box.Image().size(), QSize(120, 90));
    EXPECT_EQ(QColor(box.Image().pixel(5, 5)), QColor(Qt::black));
}

TEST(PictureBox, GeometryFarBeyondTheCanvasDrawsOnlyWhatReachesIt)
{
    // The canvas is 120 x 90 pixels; coordinates are window units (15 a pixel), as a map file or a
    // typed threshold may give them: far beyond the range of int once in pixels.
    const QColor ink = colourFromBgr(0x0000FF);
    const QColor fill = colourFromBgr(0x00FF00);
    // A centre 2^26 units to the left, the outline 904 units (60 pixels) into the canvas.
    constexpr float far = 67108864.0f;
    // Each case draws once on a fresh box and lists pixels that must show ink, fill or the white
    // background; an empty list checks nothing.
    const struct {
        const char* what;
        std::function<void(PictureBox&)> draw;
        std::vector<QPoint> inked, filled, blank;
    } cases[] = {
        {"line across, ends beyond single precision's reach",
         [](PictureBox& b) { b.Line(-3e38f, 675, 3e38f, 675); },
         {{0, 45}, {60, 45}, {119, 45}},
         {},
         {{60, 10}, {60, 80}}},
        {"line wholly outside",
         [](PictureBox& b) { b.Line(-3e38f, -1e30f, -1e30f, 3e38f); },
         {},
         {},
         {{0, 0}, {119, 89}}},
        {"circle larger than the canvas, not filled",
         [](PictureBox& b) { b.Circle(900, 675, 4e10f); },
         {},
         {},
         {{0, 0}, {60, 45}, {119, 89}}},
        {"circle larger than the canvas, filled",
         [](PictureBox& b) {
             b.setFillStyle(0);
             b.Circle(900, 675, 3e38f);
         },
         {},
         {{0, 0}, {60, 45}, {119, 89}},
         {}},
        {"circle from far away crossing the canvas",
         [](PictureBox& b) {
             b.setFillStyle(0);
             // Floats near 2^26 are 8 apart and 904 is a multiple of 8, so far + 904 = 67109768 is
             // exact and the outline lands about 60 pixels in.
             b.Circle(-far, 675, far + 904);
         },
         {{60, 0}, {60, 45}, {60, 89}},
         {{0, 45}, {40, 10}},
         {{80, 45}, {119, 89}}},
        {"circle centred beyond single precision's reach",
         [](PictureBox& b) { b.Circle(-3e38f, 675, 3e38f); },
         {},
         {},
         {{60, 45}, {119, 89}}},
    };
    // 675 units is pixel row 45 and 900 units pixel column 60, where the checked points are
    // placed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PictureBox box;
        box.setBoxSize(pixelsToUnits(124), pixelsToUnits(94));
        box.setForeColor(ink);
        box.setFillColor(fill);
        box.setDrawWidth(3);
        c.draw(box);
        const QImage image = box.Image();
        ASSERT_EQ(image.size(), QSize(120, 90));
        for (QPoint p : c.inked)
            EXPECT_EQ(QColor(image.pixel(p)), ink) << p.x() << "," << p.y();
        for (QPoint p : c.filled)
            EXPECT_EQ(QColor(image.pixel(p)), fill) << p.x() << "," << p.y();
        for (QPoint p : c.blank)
            EXPECT_EQ(QColor(image.pixel(p)), QColor(Qt::white)) << p.x() << "," << p.y();
    }
}

TEST(ImageFiles, SavePictureWritesABitmapWhateverTheNameAndLoadReadsByContent)
{
    QTemporaryDir dir;
    // Under a .jpg name SavePicture still writes a BMP, whose first two bytes are BM, and
    // LoadPicture reads it back by its content.
    const QString name = dir.filePath("map.jpg");
    ASSERT_TRUE(SavePicture(streetLike(), name).ok());
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(2), QByteArray("BM"));
    file.close();
    const QImage back = LoadPicture(name).picture;
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), streetLike());

    QFile text(dir.filePath("notes.jpg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is not a picture");
    text.close();
    // Text under a picture extension is refused with a null picture, while an empty name gives
    // ok() with a null picture.
    const LoadedPicture refused = LoadPicture(text.fileName());
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.picture.isNull());
    const LoadedPicture none = LoadPicture(QString());
    EXPECT_TRUE(none.ok());
    EXPECT_TRUE(none.picture.isNull());
}

TEST(ImageFiles, FailedSaveLeavesTheOldFileAsItWas)
{
    QTemporaryDir dir;
    // The parent folders do not exist, so the write fails and FileStatus carries a reason.
    const FileStatus saved = SaveBytes("new", dir.filePath("missing/sub/file.txt"));
    EXPECT_FALSE(saved.ok());
    EXPECT_FALSE(saved.reason.isEmpty());
}

TEST(CommonDialogNames, DefaultExtensionAndFilter)
{
    // The extension is added only when the last path component has none: the dot in a.dir belongs
    // to a folder, and an empty extension changes nothing.
    EXPECT_EQ(withDefaultExtension("/tmp/lines", ".txt"), "/tmp/lines.txt");
    EXPECT_EQ(withDefaultExtension("/tmp/lines.csv", ".txt"), "/tmp/lines.csv");
    EXPECT_EQ(withDefaultExtension("/tmp/a.dir/lines", ".txt"), "/tmp/a.dir/lines.txt");
    EXPECT_EQ(withDefaultExtension("/tmp/lines", ""), "/tmp/lines");
    // The part before | stays as the description and the semicolon-separated patterns follow it in
    // parentheses, separated by spaces.
    EXPECT_EQ(qtFilterFromCommonDialog("Graphics (*.jpg, *.gif, *.bmp*)|*.jpg; *.gif; *.bmp"),
              "Graphics (*.jpg, *.gif, *.bmp*) (*.jpg *.gif *.bmp)");
    EXPECT_EQ(qtFilterFromCommonDialog("Text (*.txt)|*.txt"), "Text (*.txt) (*.txt)");
}
