// Compute Intersections on the real main window: texts, marks, tables and the stage flag.
#include "support/MainWindowFixture.h"

#include <QTest>

#include <cmath>

using namespace vendral;

namespace {

class ComputeIntersections : public vendral::testing::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        fix();
    }
    QImage map() const { return form->Picture1->Image(); }
};

} // namespace

TEST_F(ComputeIntersections, MarksTheJunctionAndFillsTheTablesAndTheTexts)
{
    Form1& f = *form;
    // Lines 1 and 2 cross at (1350, 450), pixel (90, 30), over buildings (no white map there).
    traceLine(900, 450, 1800, 450);
    traceLine(1350, 900, 1350, 150);
    traceLine(6000, 6000, 7000, 7000);
    f.Text7->setText("left from before");
    model().IncidenceMatrix(3, 1) = 1; // stale: must be cleared by the rebuild
    const QImage before = map();
    const QPoint centre(90, 30);
    for (int dy = -10; dy <= 10; ++dy)
        for (int dx = -10; dx <= 10; ++dx)
            ASSERT_NE(before.pixel(centre + QPoint(dx, dy)), qRgb(255, 255, 255));

    f.Command2->click();

    EXPECT_EQ(f.Text3->Text(),
              "In this Window, We Show the Intersections of Each Axial Lines with Every Other.");
    EXPECT_EQ(f.Text3->FontSize(), 12);
    EXPECT_EQ(f.Text5->Text(),
              "Street intersections occur where axial lines cross. The biggest problem is where you "
              "get more than two lines intersecting");
    EXPECT_EQ(f.Text6->Text(), "In such a case you need to be careful and if necessary, redraw");
    EXPECT_EQ(f.Text7->Text(), "");
    for (TextBox* box : {f.Text5, f.Text6, f.Text7})
        EXPECT_EQ(box->FontSize(), 10);
    EXPECT_EQ(f.Text2->Text(), " 1");
    EXPECT_TRUE(dialogs.boxes.empty());

    const ProjectModel& m = model();
    EXPECT_EQ(m.junctionCount, 1);
    EXPECT_EQ(m.JunctionTable(1, 1), 1.0f);
    EXPECT_EQ(m.JunctionTable(1, 2), 2.0f);
    EXPECT_EQ(m.JunctionTable(1, 3), 1350.0f);
    EXPECT_EQ(m.JunctionTable(1, 4), 450.0f);
    EXPECT_EQ(m.IncidenceMatrix(1, 1), 1);
    EXPECT_EQ(m.IncidenceMatrix(2, 1), 1);
    EXPECT_EQ(m.IncidenceMatrix(3, 1), 0);
    EXPECT_EQ(m.intersectionsComputed, 1);

    // A blue disc of radius 100 units (6.7 pixels) with a white edge; nothing else changes.
    const QImage after = map();
    const QRgb blue = qRgb(0, 0, 255);
    const QRgb white = qRgb(255, 255, 255);
    int whiteEdge[4] = {};
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            const double r = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
            const QRgb p = after.pixel(x, y);
            if (r <= 5)
                ASSERT_EQ(p, blue) << x << "," << y;
            else if (r > 8.5)
                ASSERT_EQ(p, before.pixel(x, y)) << x << "," << y;
            else if (p == white)
                ++whiteEdge[(x >= centre.x() ? 1 : 0) + (y >= centre.y() ? 2 : 0)];
        }
    }
    for (int quadrant : whiteEdge)
        EXPECT_GT(quadrant, 3);
    EXPECT_EQ(f.Picture1->FillStyle(), 0);
    EXPECT_EQ(f.Picture1->FillColor(), QColor(blue));

    // Computing again on the same lines gives the same tables and draws the same marks again.
    f.Command2->click();
    EXPECT_EQ(m.junctionCount, 1);
    EXPECT_EQ(map(), after);
}

TEST_F(ComputeIntersections, ARunWithoutCrossingShowsZero)
{
    Form1& f = *form;
    traceLine(900, 450, 1800, 450);
    traceLine(1350, 900, 1350, 150);
    f.Command2->click();
    ASSERT_EQ(f.Text2->Text(), " 1");

    // The check deletes the second line: no crossing is left.
    model().lineCount = 1;
    model().intersectionsComputed = 0;
    const QImage before = map();
    f.Command2->click();

    EXPECT_EQ(f.Text2->Text(), " 0");
    EXPECT_EQ(model().junctionCount, 0);
    EXPECT_EQ(model().intersectionsComputed, 1);
    EXPECT_EQ(map(), before);
}

TEST_F(ComputeIntersections, AMouseDownMakesTheJunctionsStaleEvenIfTheLineIsNeverFinished)
{
    Form1& f = *form;
    traceLine(900, 450, 1800, 450);
    traceLine(1350, 900, 1350, 150);
    f.Command2->click();
    ASSERT_EQ(model().intersectionsComputed, 1);

    QTest::mousePress(f.Picture1, Qt::LeftButton, Qt::NoModifier, {200, 200});
    EXPECT_EQ(model().intersectionsComputed, 0);
    EXPECT_EQ(model().lineCount, 2);
    QTest::mouseRelease(f.Picture1, Qt::LeftButton, Qt::NoModifier, {200, 200});
}

TEST_F(ComputeIntersections, KeepsTheFirst500JunctionsAndSaysHowManyCrossingsThereAre)
{
    Form1& f = *form;
    // 23 horizontal lines (1 to 23) and 23 vertical ones (24 to 46): 529 crossings.
    for (int k = 0; k < 23; ++k)
        traceLine(300, 300 + 360 * k, 8600, 300 + 360 * k);
    for (int k = 0; k < 23; ++k)
        traceLine(300 + 360 * k, 300, 300 + 360 * k, 8600);

    f.Command2->click();

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].style, StyleQuestion);
    EXPECT_EQ(dialogs.boxes[0].title, "Too Many Junctions");
    EXPECT_TRUE(dialogs.boxes[0].prompt.contains("529")) << dialogs.boxes[0].prompt.toStdString();
    EXPECT_TRUE(dialogs.boxes[0].prompt.contains("500")) << dialogs.boxes[0].prompt.toStdString();
    const ProjectModel& m = model();
    EXPECT_EQ(m.junctionCount, 500);
    EXPECT_EQ(f.Text2->Text(), " 500");
    EXPECT_EQ(m.intersectionsComputed, 1);
    // Lines 1 to 21 give 483 junctions; the 500th is line 22 with the 17th vertical line, line 40.
    EXPECT_EQ(m.JunctionTable(500, 1), 22.0f);
    EXPECT_EQ(m.JunctionTable(500, 2), 40.0f);
    EXPECT_NEAR(m.JunctionTable(500, 3), 300.0f + 360 * 16, 0.01);
    EXPECT_EQ(m.IncidenceMatrix(22, 500), 1);
    EXPECT_EQ(m.IncidenceMatrix(40, 500), 1);
    // The 500th junction is marked; the first crossing left out (line 22 with line 41) is not.
    EXPECT_EQ(map().pixel((300 + 360 * 16) / 15, (300 + 360 * 21) / 15), qRgb(0, 0, 255));
    EXPECT_NE(map().pixel((300 + 360 * 17) / 15, (300 + 360 * 21) / 15), qRgb(0, 0, 255));
}
