// Clear and Reload, and Edit > Clear, on the real main window.
#include "support/ImageProbes.h"
#include "support/MainWindowFixture.h"

#include "app/toolkit/Units.h"

#include <QAction>

using namespace vendral;
using Reset = vendral::testing::MainWindowFixture;
using vendral::testing::allPixels;

namespace {

// Leaves a value in the last cell of every table, where only a reset of all rows reaches it.
void leaveStaleValues(ProjectModel& m)
{
    // The tables are indexed from 1, so 500 is the last row and column that tablesAreZero scans.
    // Each value only has to be non-zero.
    m.LineTable(500, 4) = 7;
    m.JunctionTable(500, 1) = 7;
    m.IncidenceMatrix(500, 500) = 1;
    m.LineValues(500) = 0.5f;
    m.JunctionValues(500) = 0.5f;
    m.WorkValues(500) = 0.5f;
    m.LineAdjacency(500, 500) = 1;
    m.JunctionAdjacency(500, 500) = 1;
    m.DepthMatrix(500, 500) = 3;
    m.StepMatrix(500, 500) = 3;
}

// Returns false at the first non-zero cell. For each row it checks the first four columns of both
// tables, the three value vectors, and all 500 columns of the five square matrices, which is
// 250,000 cells per matrix.
bool tablesAreZero(const ProjectModel& m)
{
    for (int r = 1; r <= 500; ++r) {
        for (int c = 1; c <= 4; ++c)
            if (m.LineTable(r, c) != 0 || m.JunctionTable(r, c) != 0)
                return false;
        if (m.LineValues(r) != 0 || m.JunctionValues(r) != 0 || m.WorkValues(r) != 0)
            return false;
        for (int c = 1; c <= 500; ++c)
            if (m.IncidenceMatrix(r, c) || m.LineAdjacency(r, c) || m.JunctionAdjacency(r, c) ||
                m.DepthMatrix(r, c) || m.StepMatrix(r, c))
                return false;
    }
    return true;
}

} // namespace

TEST_F(Reset, AfterZoomFixAndAnalysisStartsANewProjectOnTheStoredMap)
{
    Form1& f = *form;
    // Zooming in twice before fixing the scale makes the window 1.21 times the built-in size and
    // makes fixing store that as the base map. The 8955 checks after the reset then show that it
    // returns to the built-in size.
    f.Command15->click();
    f.Command15->click();
    fix();
    traceLine(1500, 3000, 6000, 3000);
    traceLine(3000, 1500, 3000, 6000);
    // Command2 is expected to find the one junction the two crossing lines make. The assertion
    // stops the test if it does not, since the reset would then have fewer results to clear.
    f.Command2->click();
    ASSERT_EQ(model().junctionCount, 1);
    // This is written after the analysis, so the stale cells sit beyond anything the counts cover.
    leaveStaleValues(model());

    // What a session leaves behind: result windows, the statistics window, a typed threshold,
    // the snapping strip shown, a recoloured inset caption, menu messages switched off.
    f.Form3()->show();
    f.Form4()->show();
    f.Form3()->Picture1->Line(0, 0, 900, 900, Qt::red);
    f.frmText()->show();
    f.Text8->setText("250");
    for (QWidget* w :
         {static_cast<QWidget*>(f.Text8), static_cast<QWidget*>(f.Text10), static_cast<QWidget*>(f.Label3),
          static_cast<QWidget*>(f.Label4), static_cast<QWidget*>(f.Check2), static_cast<QWidget*>(f.Check3)})
        w->show();
    f.Label3->setCaption("3 junctions");
    f.Label2->setForeColor(Qt::red);
    f.Label2->setCaption("Rogue points in red");
    f.Check1->setValue(1);
    f.Picture1->setDrawWidth(4);
    // A map opened earlier: the store holds something the built-in map does not.
    PictureBox* store = f.frmBasicMapPicture1();
    // The green line makes the store differ from the built-in map. Equality with storedMap after
    // the reset therefore shows the window is painted from the store.
    store->Line(0, 0, 8000, 3000, Qt::darkGreen);
    const QImage storedMap = store->Image();

    // Command5 is the reset under test. Everything set up above must be cleared, except the
    // statistics window and Check1, which are kept.
    f.Command5->click();

    // dialogs records every message box shown, so this means the reset asked nothing.
    EXPECT_TRUE(dialogs.boxes.empty());
    // The map window: unzoomed, at its place, showing the stored map with no line or mark.
    EXPECT_EQ(Width(f.Picture1), 8955);
    EXPECT_EQ(Height(f.Picture1), 8955);
    EXPECT_EQ(Left(f.Picture1), 2200);
    EXPECT_EQ(Top(f.Picture1), 500);
    EXPECT_EQ(f.Picture1->Image(), storedMap);
    EXPECT_EQ(store->Image(), storedMap);
    EXPECT_EQ(f.Picture1->DrawWidth(), 1);
    EXPECT_EQ(model().baseMapWidth, 8955);
    EXPECT_EQ(model().baseMapHeight, 8955);
    EXPECT_EQ(model().zoomX, 1.0f);
    EXPECT_EQ(model().zoomY, 1.0f);
    // The expected value is the single-precision quotient, about 0.3685, so the reset must compute
    // the scale in float.
    EXPECT_EQ(model().insetScaleX, 3300.0f / 8955.0f);
    EXPECT_EQ(Left(f.Label1), 11405);
    // The inset is black in every pixel, so the white lines drawn there are gone.
    EXPECT_TRUE(allPixels(f.Picture2->Image(), qRgb(0, 0, 0)));

    // The model.
    EXPECT_EQ(model().lineCount, 0);
    EXPECT_EQ(model().junctionCount, 0);
    EXPECT_EQ(model().intersectionsComputed, 0);
    EXPECT_EQ(model().drawingEnabled, 0);
    EXPECT_TRUE(tablesAreZero(model()));

    // The panel and the controls.
    EXPECT_EQ(f.Text1->Text(), "");
    EXPECT_EQ(f.Text2->Text(), "");
    EXPECT_EQ(f.Text3->Text(), "First Use Zoom In or Out to Get the Correct Drawing Scale and then FIX It");
    EXPECT_EQ(f.Text4->Text(), "IMPORTANT ADVICE TO USERS");
    EXPECT_EQ(f.Text6->Text(), "In short, the accessibilities of the primal and its dual ");
    EXPECT_EQ(f.Label2->Caption(), "Window Shows a Scaled Down Axial Map");
    EXPECT_EQ(f.Label2->ForeColor(), QColor(Qt::black));
    EXPECT_EQ(f.Text8->Text(), "1000");
    EXPECT_EQ(f.Text10->Text(), " Threshold Value");
    EXPECT_EQ(f.Label3->Caption(), "SNAP");
    EXPECT_EQ(f.Label4->Caption(), "");
    EXPECT_EQ(f.Check2->Caption(), "Identify Thresholds");
    EXPECT_EQ(f.Check3->Caption(), "Snap/Merge Identified Junctions");
    for (QWidget* w :
         {static_cast<QWidget*>(f.Text8), static_cast<QWidget*>(f.Text10), static_cast<QWidget*>(f.Label3),
          static_cast<QWidget*>(f.Label4), static_cast<QWidget*>(f.Check2), static_cast<QWidget*>(f.Check3)})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(Top(f.Label3), 70);
    EXPECT_EQ(Left(f.Label3), 100);
    EXPECT_EQ(Top(f.Text8), 50);
    // Fixing hides the three zoom buttons, so the reset must show them again.
    for (QWidget* button : {f.Command15, f.Command16, f.Command17})
        EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString();

    // Windows: the result windows are gone, the statistics window and Check1 are kept.
    EXPECT_EQ(f.loadedForm3(), nullptr);
    EXPECT_EQ(f.loadedForm4(), nullptr);
    EXPECT_NE(f.loadedFrmText(), nullptr);
    EXPECT_EQ(f.Check1->Value(), 1);

    // Drawing waits for FIX again.
    drag({1500, 1500}, {4500, 4500});
    EXPECT_EQ(model().lineCount, 0);
    EXPECT_EQ(f.Picture1->Image(), storedMap);
    fix();
    drag({1500, 1500}, {4500, 4500});
    EXPECT_EQ(model().lineCount, 1);
    EXPECT_EQ(f.Text1->Text(), " 1");
}

TEST_F(Reset, EditClearBlanksOnlyTheMapWindow)
{
    // Both passes share one form, so each starts with Command5 to drop the previous pass's line
    // and return to an empty project.
    for (int messagesOff : {0, 1}) {
        SCOPED_TRACE(messagesOff);
        Form1& f = *form;
        f.Command5->click();
        fix();
        traceLine(1500, 1500, 6000, 4500);
        f.Check1->setValue(messagesOff);
        // The boxes are cleared after tracing, so only a box shown by Edit > Clear is counted.
        dialogs.boxes.clear();
        const QImage inset = f.Picture2->Image();

        f.mnuClear->trigger();

        if (messagesOff) {
            EXPECT_TRUE(dialogs.boxes.empty());
        } else {
            ASSERT_EQ(dialogs.boxes.size(), 1u);
            EXPECT_EQ(dialogs.boxes[0].title, "Clearing the Map Window");
            EXPECT_EQ(dialogs.boxes[0].prompt, "This let's you clear whatever is in the current window");
            EXPECT_EQ(dialogs.boxes[0].style, StyleQuestion);
        }
        // The window is blank, but the model keeps the line: lineCount stays 1 and LineTable(1, 3)
        // still holds the end x of 6000.
        EXPECT_TRUE(allPixels(f.Picture1->Image(), f.Picture1->BackColor().rgb()));
        EXPECT_EQ(Width(f.Picture1), 8955);
        EXPECT_EQ(model().lineCount, 1);
        EXPECT_EQ(model().LineTable(1, 3), 6000);
        EXPECT_EQ(f.Text1->Text(), " 1");
        EXPECT_EQ(f.Picture2->Image(), inset);
        EXPECT_EQ(model().drawingEnabled, -1);

        // Tracing goes on over the blank window.
        drag({1500, 6000}, {7500, 6000});
        EXPECT_EQ(model().lineCount, 2);
        // Dividing by 15 turns the line's y of 6000 into pixel row 400. Column 300 lies between
        // 100 and 500, the pixel columns of x 1500 and 7500 at the same scale.
        EXPECT_EQ(f.Picture1->Image().pixel(300, 6000 / 15), qRgb(0, 0, 0));
    }
}
