// Tracing axial lines with the mouse on the real main window.
#include "support/MainWindowFixture.h"

#include "app/toolkit/Units.h"

#include <QTest>

#include <array>
#include <vector>

using namespace vendral;

namespace {

// Window units of a pixel of the map window, as the picture box delivers them.
QPointF unitsOf(QPoint pixel)
{
    return {(pixel.x() - PictureBox::BorderPixels) * UnitsPerPixel,
            (pixel.y() - PictureBox::BorderPixels) * UnitsPerPixel};
}

class Tracing : public vendral::testing::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Every point the map window delivers, in order, with the event that carried it.
        PictureBox* box = form->Picture1;
        QObject::connect(box, &PictureBox::MouseDown, box, [this](int, int, float x, float y) {
            delivered.push_back({'D', x, y});
        });
        QObject::connect(box, &PictureBox::MouseMove, box, [this](int, int, float x, float y) {
            delivered.push_back({'M', x, y});
        });
        QObject::connect(box, &PictureBox::MouseUp, box, [this](int, int, float x, float y) {
            delivered.push_back({'U', x, y});
        });
    }

    QImage map() const { return form->Picture1->Image(); }

    // The map image as it must look with one more stored line: the line drawn in black by the
    // same picture box code on a copy of the map window.
    QImage withLine(const QImage& before, float x1, float y1, float x2, float y2) const
    {
        PictureBox copy;
        copy.setBoxSize(Width(form->Picture1), Height(form->Picture1));
        copy.setPicture(before);
        copy.setForeColor(Qt::black);
        copy.Line(x1, y1, x2, y2);
        return copy.Image();
    }

    std::array<float, 4> row(int i) const
    {
        return {form->model().LineTable(i, 1), form->model().LineTable(i, 2), form->model().LineTable(i, 3),
                form->model().LineTable(i, 4)};
    }

    struct Event {
        char kind;
        float x, y;
    };
    std::vector<Event> delivered;
};

} // namespace

TEST_F(Tracing, BeforeFixTheMouseChangesNothing)
{
    Form1& f = *form;
    model().intersectionsComputed = 1;
    const QImage before = map();
    const QString advice = f.Text3->Text();
    const QString intro = f.Text5->Text();

    drag({1500, 1500}, {4500, 3000});
    drag({3000, 600}, {600, 6000}, Qt::RightButton);

    EXPECT_EQ(map(), before);
    EXPECT_EQ(model().lineCount, 0);
    EXPECT_EQ(model().lineInProgress, 0);
    EXPECT_EQ(model().intersectionsComputed, 1);
    EXPECT_EQ(model().LineTable(1, 3), 0.0f);
    EXPECT_EQ(f.Picture1->DrawMode(), PictureBox::DrawModeCopyPen);
    EXPECT_EQ(f.Text1->Text(), "");
    EXPECT_EQ(f.Text3->Text(), advice);
    EXPECT_EQ(f.Text5->Text(), intro);
}

TEST_F(Tracing, DragStoresTheDeliveredPointsAndOnlyTheFinalLineMarksTheMap)
{
    struct Case {
        Qt::MouseButton button;
        QPoint press;
        std::vector<QPoint> moves;
        QPoint release; // not used: the line ends where the last move was
    };
    const Case cases[] = {
        {Qt::LeftButton, {102, 102}, {{300, 50}, {451, 333}, {250, 400}}, {260, 410}},
        {Qt::RightButton, {500, 80}, {{60, 90}, {41, 560}}, {41, 561}},
        {Qt::MiddleButton, {300, 300}, {{310, 420}, {520, 517}}, {520, 517}},
        // Out of the window to the left and below it: negative and too large coordinates are kept.
        {Qt::LeftButton, {200, 500}, {{-30, 520}, {-41, 640}}, {-41, 640}},
    };
    Form1& f = *form;
    fix();

    int count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(count + 1);
        const QImage before = map();
        delivered.clear();
        QTest::mousePress(f.Picture1, c.button, Qt::NoModifier, c.press);
        for (const QPoint& p : c.moves)
            QTest::mouseMove(f.Picture1, p);

        // While the button is held the rubber band shows, in invert mode.
        EXPECT_EQ(model().lineInProgress, -1);
        EXPECT_EQ(f.Picture1->DrawMode(), PictureBox::DrawModeInvert);
        EXPECT_NE(map(), before);
        EXPECT_EQ(f.Text3->Text(), "This is the Map Window Where You Draw Axial Lines Using the Mouse.");
        EXPECT_EQ(f.Text3->FontSize(), 12);
        for (TextBox* box : {f.Text5, f.Text6, f.Text7})
            EXPECT_EQ(box->Text(), "");

        QTest::mouseRelease(f.Picture1, c.button, Qt::NoModifier, c.release);
        ++count;

        ASSERT_EQ(delivered.size(), c.moves.size() + 2);
        const Event& down = delivered.front();
        const Event& last = delivered[delivered.size() - 2];
        ASSERT_EQ(down.kind, 'D');
        ASSERT_EQ(last.kind, 'M');
        EXPECT_EQ(QPointF(down.x, down.y), unitsOf(c.press));
        EXPECT_EQ(QPointF(last.x, last.y), unitsOf(c.moves.back()));
        EXPECT_EQ(row(count), (std::array<float, 4>{down.x, down.y, last.x, last.y}));

        EXPECT_EQ(model().lineCount, count);
        EXPECT_EQ(model().lineInProgress, 0);
        EXPECT_EQ(f.Picture1->DrawMode(), PictureBox::DrawModeCopyPen);
        EXPECT_EQ(map(), withLine(before, down.x, down.y, last.x, last.y));
        EXPECT_EQ(f.Text1->Text(), QString(" %1").arg(count));
        EXPECT_EQ(f.Text3->Text(), "");
    }
}

TEST_F(Tracing, AClickWithoutMovementStoresAZeroLengthLine)
{
    Form1& f = *form;
    fix();
    const QImage before = map();
    QTest::mouseClick(f.Picture1, Qt::LeftButton, Qt::NoModifier, {152, 77});

    const QPointF at = unitsOf({152, 77});
    EXPECT_EQ(model().lineCount, 1);
    EXPECT_EQ(row(1), (std::array<float, 4>{float(at.x()), float(at.y()), float(at.x()), float(at.y())}));
    EXPECT_EQ(f.Text1->Text(), " 1");
    EXPECT_EQ(map(), withLine(before, at.x(), at.y(), at.x(), at.y()));
}

TEST_F(Tracing, TheInsetShowsEachLineInWhiteAtTheInsetScale)
{
    Form1& f = *form;
    fix();
    // The whole diagonal of the built-in map fills the inset's diagonal (3300 units, past its
    // 216-pixel drawing area); a line to the map's centre ends at the inset's centre, 110 pixels.
    traceLine(0, 0, 8955, 8955);
    traceLine(8955, 0, 4477.5f, 4477.5f);

    const QImage inset = f.Picture2->Image();
    ASSERT_EQ(inset.size(), QSize(216, 216));
    const QRgb white = qRgb(255, 255, 255);
    const QRgb black = qRgb(0, 0, 0);
    for (int k = 0; k < 216; ++k)
        ASSERT_EQ(inset.pixel(k, k), white) << k;
    // The second line runs from (220, 0), outside the drawing area, to (110, 110) and no further.
    for (int y = 5; y <= 108; ++y) {
        const int x = 220 - y;
        EXPECT_TRUE(inset.pixel(x - 1, y) == white || inset.pixel(x, y) == white ||
                    inset.pixel(x + 1, y) == white)
            << y;
    }
    for (QPoint beyondTheEnd : {QPoint(106, 114), QPoint(100, 120), QPoint(60, 160)})
        EXPECT_EQ(inset.pixel(beyondTheEnd), black);
}

TEST_F(Tracing, The501stLineIsRefusedWithAMessage)
{
    Form1& f = *form;
    fix();
    for (int i = 0; i < MaxLines; ++i)
        traceLine(100 + 15 * i, 300, 200 + 15 * i, 8000);
    ASSERT_EQ(model().lineCount, 500);
    ASSERT_TRUE(dialogs.boxes.empty());
    const QImage before = map();
    const QImage inset = f.Picture2->Image();
    const std::array<float, 4> last = row(500);

    drag({1500, 4500}, {7500, 4650});

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].style, StyleQuestion);
    EXPECT_EQ(dialogs.boxes[0].title, "Data Input Warning");
    EXPECT_TRUE(dialogs.boxes[0].prompt.contains("500")) << dialogs.boxes[0].prompt.toStdString();
    EXPECT_EQ(model().lineCount, 500);
    EXPECT_EQ(row(500), last);
    EXPECT_EQ(f.Text1->Text(), " 500");
    EXPECT_EQ(model().lineInProgress, 0);
    EXPECT_EQ(f.Picture1->DrawMode(), PictureBox::DrawModeCopyPen);
    // Neither the rubber band nor the refused line is left on the map or in the inset.
    EXPECT_EQ(map(), before);
    EXPECT_EQ(f.Picture2->Image(), inset);
}

TEST_F(Tracing, ASecondButtonDuringADragIsIgnoredAndTheFirstReleaseEndsTheLine)
{
    Form1& f = *form;
    fix();
    const QImage before = map();

    QTest::mousePress(f.Picture1, Qt::LeftButton, Qt::NoModifier, {100, 100});
    QTest::mouseMove(f.Picture1, {200, 150});
    QTest::mousePress(f.Picture1, Qt::RightButton, Qt::NoModifier, {210, 160});
    EXPECT_EQ(model().lineInProgress, -1);
    QTest::mouseMove(f.Picture1, {300, 400});
    QTest::mouseRelease(f.Picture1, Qt::RightButton, Qt::NoModifier, {300, 400});

    const QPointF a = unitsOf({100, 100});
    const QPointF b = unitsOf({300, 400});
    EXPECT_EQ(model().lineCount, 1);
    EXPECT_EQ(row(1), (std::array<float, 4>{float(a.x()), float(a.y()), float(b.x()), float(b.y())}));
    EXPECT_EQ(f.Picture1->DrawMode(), PictureBox::DrawModeCopyPen);
    const QImage expected = withLine(before, a.x(), a.y(), b.x(), b.y());
    EXPECT_EQ(map(), expected);

    // The first button, still held, draws nothing more.
    QTest::mouseMove(f.Picture1, {450, 90});
    QTest::mouseRelease(f.Picture1, Qt::LeftButton, Qt::NoModifier, {450, 90});
    EXPECT_EQ(model().lineCount, 1);
    EXPECT_EQ(map(), expected);
    EXPECT_EQ(f.Picture1->DrawMode(), PictureBox::DrawModeCopyPen);
}

TEST_F(Tracing, AResetDuringADragDropsTheLineAndTheNextFixDrawsAfresh)
{
    Form1& f = *form;
    fix();
    // The button is pressed from the keyboard while the mouse button is still held in the map window.
    QTest::mousePress(f.Picture1, Qt::LeftButton, Qt::NoModifier, {100, 100});
    QTest::mouseMove(f.Picture1, {300, 200});
    f.Command5->click();
    const QImage restored = map();
    QTest::mouseMove(f.Picture1, {350, 250});
    QTest::mouseRelease(f.Picture1, Qt::LeftButton, Qt::NoModifier, {350, 250});

    EXPECT_EQ(model().lineInProgress, 0);
    EXPECT_EQ(model().lineCount, 0);
    EXPECT_EQ(f.Picture1->DrawMode(), PictureBox::DrawModeCopyPen);
    EXPECT_EQ(map(), restored);

    fix();
    const QImage before = map();
    drag({3000, 3000}, {6000, 4500});
    const QPointF a = unitsOf(toPixel({3000, 3000}));
    const QPointF b = unitsOf(toPixel({6000, 4500}));
    EXPECT_EQ(model().lineCount, 1);
    EXPECT_EQ(row(1), (std::array<float, 4>{float(a.x()), float(a.y()), float(b.x()), float(b.y())}));
    EXPECT_EQ(map(), withLine(before, a.x(), a.y(), b.x(), b.y()));
}
