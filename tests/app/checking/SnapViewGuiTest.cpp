/*
 * Tests the snap view opened by Command8, which reads a threshold from Text8. The view reveals the
 * threshold strip, fills the advice panel and repaints the lines. It marks each junction red on
 * the map and the inset when another junction lies within the threshold, and blue otherwise. press
 * sets the threshold and clicks, and expectMarks reads each junction's position from JunctionTable
 * and probes both images there. The tests also cover threshold circles toggled by Check2, which
 * only appear at the next press, and recomputation of junctions only after the lines change.
 */
#include "support/ImageProbes.h"
#include "support/MainWindowFixture.h"

#include <array>
#include <vector>

using namespace vendral;
using vendral::testing::MainWindowFixture;

using vendral::testing::at;
using vendral::testing::near;

namespace {

const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

// Junctions at (2000, 2000) and (2999, 2010): the first line of each pair is vertical, so the junction's
// X is exactly that line's X.
const std::vector<Segment> Apart999By10{
    {2000, 1500, 2000, 2500}, {1500, 2000, 2500, 2000}, {2999, 1500, 2999, 2500}, {2500, 2010, 3500, 2010}};
// Junctions at (2000, 2000) and (2900, 2900).
const std::vector<Segment> Apart900By900{
    {2000, 1500, 2000, 2500}, {1500, 2000, 2500, 2000}, {2900, 2400, 2900, 3400}, {2400, 2900, 3400, 2900}};
// Three lines through (3000, 3000): three junctions at one point.
const std::vector<Segment> ThreeThroughOnePoint{
    {3000, 2000, 3000, 4000}, {2000, 3000, 4000, 3000}, {2000, 2000, 4000, 4000}};

class SnapView : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        fix();
    }

    void press(const QString& threshold)
    {
        form->Text8->setText(threshold);
        form->Command8->click();
    }

    // The marks of every junction: its centre pixel on the map, and whether the inset shows red there.
    void expectMarks(const QColor& colour)
    {
        const QImage map = form->Picture1->Image();
        const QImage inset = form->Picture2->Image();
        for (int k = 1; k <= model().junctionCount; ++k) {
            // Columns 3 and 4 of JunctionTable hold the junction's x and y.
            const float x = model().JunctionTable(k, 3);
            const float y = model().JunctionTable(k, 4);
            EXPECT_EQ(at(map, x, y), colour) << "junction " << k;
            // The inset must show red exactly when the map mark is red; blue marks leave no red in
            // the inset.
            EXPECT_EQ(near(inset, x * model().insetScaleX, y * model().insetScaleY, Red), colour == Red)
                << "junction " << k;
        }
    }
};

} // namespace

TEST_F(SnapView, RevealsTheStripAndMarksALoneJunctionBlue)
{
    // The third line, at y 6007.5, crosses nothing, so there is exactly one junction and it has no
    // partner to be close to.
    storeLines({{1000, 2000, 5000, 2000}, {3000, 1000, 3000, 4000}, {1000, 6007.5f, 5000, 6007.5f}});
    const QWidget* strip[] = {form->Label3, form->Label4, form->Text8,
                              form->Text10, form->Check2, form->Check3};
    for (const QWidget* w : strip)
        ASSERT_FALSE(w->isVisible()) << w->objectName().toStdString();
    form->Command2->click();
    // The junction mark of the intersection computation reaches further than the view's own mark.
    ASSERT_EQ(at(form->Picture1->Image(), 3065, 2065), Blue);

    form->Command8->click();

    for (const QWidget* w : strip)
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(form->Text3->Text(),
              "You Are Checking Axial Lines for Correct Junctions and If Not, Snapping.");
    EXPECT_EQ(form->Text5->Text(), "This stage lets you reposition the junctions if they are below a certain "
                                   "distance from each other.");
    EXPECT_EQ(form->Text6->Text(), "It shows the junctions that should be snapped and asks to you do this. ");
    EXPECT_EQ(form->Text7->Text(),
              "This iterative procedure snaps junctions two at a time. If the lines "
              "reposition wrongly then you must return to the check axial line stage and "
              "redraw");
    EXPECT_EQ(form->Text3->FontSize(), 12);
    EXPECT_EQ(form->Text7->FontSize(), 10);
    EXPECT_EQ(form->Label2->Caption(), "Red Show Junctions within Threshold");
    EXPECT_EQ(form->Label2->ForeColor(), Red);
    EXPECT_EQ(form->Picture1->FillStyle(), 1);
    EXPECT_TRUE(dialogs.boxes.empty());

    const QImage map = form->Picture1->Image();
    ASSERT_EQ(model().junctionCount, 1);
    EXPECT_EQ(at(map, 3000, 2000), Blue);
    // (3030, 2030) is about 42 from the junction, inside the mark. (3065, 2065) is about 92 away,
    // so it was blue only from the larger Command2 mark, which the view's repaint removes.
    EXPECT_EQ(at(map, 3030, 2030), Blue);                 // within the radius of 60
    EXPECT_NE(at(map, 3065, 2065), Blue);                 // the older, larger mark is painted over
    EXPECT_EQ(at(map, 1500, 6007.5f), QColor(Qt::black)); // lines are drawn again
    EXPECT_TRUE(
        near(form->Picture2->Image(), 1500 * model().insetScaleX, 6007.5f * model().insetScaleY, Qt::white));
    EXPECT_FALSE(near(form->Picture2->Image(), 3000 * model().insetScaleX, 2000 * model().insetScaleY, Red));
    // Lines and junctions are untouched.
    EXPECT_EQ(model().lineCount, 3);
    EXPECT_EQ(model().intersectionsComputed, 1);
}

TEST_F(SnapView, StrictSquareTestDecidesTheColours)
{
    const struct {
        const char* name;
        const std::vector<Segment>* lines;
        QString threshold;
        QColor colour;
    } cases[] = {
        {"999 by 10 at 1000", &Apart999By10, "1000", Red},
        {"999 by 10 at 999", &Apart999By10, "999", Blue},
        {"900 by 900 at 1000", &Apart900By900, "1000", Red},
        {"900 by 900 at 900", &Apart900By900, "900", Blue},
        {"one point at 0.5", &ThreeThroughOnePoint, "0.5", Red},
        {"one point at abc", &ThreeThroughOnePoint, "abc", Blue},
        {"one point at -5", &ThreeThroughOnePoint, "-5", Blue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the line count first makes the case's own lines the only ones, as the junction
        // count assertion below confirms.
        model().lineCount = 0;
        storeLines(*c.lines);
        press(c.threshold);
        // Three lines through one point make three pairwise junctions, all at (3000, 3000).
        ASSERT_EQ(model().junctionCount, c.lines == &ThreeThroughOnePoint ? 3 : 2);
        expectMarks(c.colour);
    }
}

TEST_F(SnapView, ThresholdCirclesFollowCheck2AtTheNextPress)
{
    storeLines(Apart999By10);
    press("1000");
    const QImage plain = form->Picture1->Image();
    // The circle around (2000, 2000) passes through (2000, 1000).
    EXPECT_FALSE(near(plain, 2000, 1000, Red));

    // Ticking Check2 alone does not repaint; the circles appear only at the next Command8 press.
    form->Check2->click();
    ASSERT_EQ(form->Check2->Value(), 1);
    EXPECT_EQ(form->Picture1->Image(), plain);

    form->Command8->click();
    // Each circle has the threshold as its radius, so with 1000 it passes 1000 above each
    // junction: (2000, 1000) and (2999, 1010).
    EXPECT_TRUE(near(form->Picture1->Image(), 2000, 1000, Red));
    EXPECT_TRUE(near(form->Picture1->Image(), 2999, 1010, Red));
    expectMarks(Red); // the circles are hollow

    // At 999 the pair is no longer within the threshold, so the circle through (2000, 1001) is
    // drawn in blue.
    press("999");
    EXPECT_TRUE(near(form->Picture1->Image(), 2000, 1001, Blue));
    EXPECT_FALSE(near(form->Picture1->Image(), 2000, 1001, Red));

    // A threshold of "abc" draws no circle there, and the marks turn blue.
    press("abc");
    EXPECT_FALSE(near(form->Picture1->Image(), 2000, 1001, Blue));
    expectMarks(Blue);
}

TEST_F(SnapView, ComputesJunctionsOnlyWhenTheLinesChanged)
{
    storeLines(Apart999By10);
    press("1000");
    ASSERT_EQ(model().junctionCount, 2);

    // Unchanged lines: the junction table is used as it stands.
    model().JunctionTable(2, 3) = 5000;
    form->Command8->click();
    EXPECT_EQ(model().JunctionTable(2, 3), 5000);
    expectMarks(Blue);

    // A new line crossing the first: the next press computes the junctions afresh.
    traceLine(1500, 2200, 2500, 2200);
    ASSERT_EQ(model().intersectionsComputed, 0);
    form->Command8->click();
    EXPECT_EQ(model().intersectionsComputed, 1);
    ASSERT_EQ(model().junctionCount, 3);
    EXPECT_EQ(model().JunctionTable(3, 3), 2999);
    // The new junction at (2000, 2200) is 200 from the one at (2000, 2000), within the threshold
    // of 1000.
    EXPECT_EQ(at(form->Picture1->Image(), 2000, 2200), Red);
}
