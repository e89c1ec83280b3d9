/*
 * Checks the main window that the fixture builds before each test: where its controls sit, the
 * texts and visibility it starts with, its menu bar, the menu message box, the about window,
 * quitting, and the splash window that comes first. Each TEST_F case reads the fixture's form, its
 * model() and the dialogs record, whose boxes list holds the message boxes the window asked for;
 * endRequests counts how often the program asked to end. The two Splash tests build their own
 * Form1 with a do-nothing end hook and call Form_Load themselves, so they see the splash before
 * the main window appears.
 */
#include "support/MainWindowFixture.h"

#include "app/toolkit/Units.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace vendral;
using vendral::testing::MainWindowFixture;

using MainWindow = MainWindowFixture;

// The guidance column starts 250 past the map window's right edge: 2200 + 8955 + 250 = 11405.
TEST_F(MainWindow, LaysOutTheBuiltInMapAtItsNaturalSize)
{
    Form1& f = *form;
    EXPECT_EQ(Left(f.Picture1), 2200);
    EXPECT_EQ(Top(f.Picture1), 500);
    EXPECT_EQ(Width(f.Picture1), 8955);
    EXPECT_EQ(Height(f.Picture1), 8955);
    EXPECT_EQ(Left(f.Label1), 11405);

    // Expected tops of the guidance column, top to bottom; every entry also shares the column's
    // left edge.
    const struct {
        QWidget* w;
        double top;
    } column[] = {
        {f.Label1, 500}, {f.Text3, 1110}, {f.Text4, 2210},    {f.Text5, 2910},
        {f.Text6, 3910}, {f.Text7, 4510}, {f.Picture2, 5860}, {f.Label2, 9260},
    };
    for (const auto& c : column) {
        EXPECT_EQ(Top(c.w), c.top) << c.w->objectName().toStdString();
        EXPECT_EQ(Left(c.w), 11405) << c.w->objectName().toStdString();
    }
    EXPECT_EQ(Width(f.Picture2), 3300);
    EXPECT_EQ(Height(f.Picture2), 3300);
    // The inset scale maps map-window coordinates into Picture2: 3300 / 8955, about 0.368, on both
    // axes because the built-in map is square.
    EXPECT_FLOAT_EQ(model().insetScaleX, 3300.0f / 8955.0f);
    EXPECT_FLOAT_EQ(model().insetScaleY, 3300.0f / 8955.0f);
    EXPECT_EQ(Top(f.Image1), 8175);

    // Each control is 750 high and the next starts 850 lower, so the tops run 500, 1350, 2200 and
    // so on up to 500 + 8 * 850 = 7300 for Check1.
    QWidget* buttons[] = {f.Text1,    f.Text2,    f.Command1, f.Command2, f.Command8,
                          f.Command3, f.Command4, f.Command5, f.Check1};
    double top = 500;
    for (QWidget* w : buttons) {
        EXPECT_EQ(Left(w), 700) << w->objectName().toStdString();
        EXPECT_EQ(Top(w), top) << w->objectName().toStdString();
        EXPECT_EQ(Width(w), 1250);
        EXPECT_EQ(Height(w), 750);
        top += 850;
    }
    // The three zoom controls sit side by side, 495 apart.
    EXPECT_EQ(Left(f.Command15), 100);
    EXPECT_EQ(Left(f.Command16), 595);
    EXPECT_EQ(Left(f.Command17), 1090);
    // At start the base map width is the natural width and the zoom factor is 1.
    EXPECT_EQ(model().baseMapWidth, 8955);
    EXPECT_EQ(model().zoomX, 1.0f);
}

// Widening the map window by 1000 moves the column from 11405 to 12405; the inset keeps its 3300
// height and takes its width from the map's aspect ratio, so it grows for a wider map and shrinks
// for a narrower one.
TEST_F(MainWindow, GuidanceColumnFollowsTheMapWindow)
{
    Form1& f = *form;
    // The layout is redone explicitly after each size change, before any position is read.
    f.Picture1->setBoxSize(9955, 8955);
    f.LayoutMainWindow();
    for (QWidget* w :
         {static_cast<QWidget*>(f.Label1), static_cast<QWidget*>(f.Text3), static_cast<QWidget*>(f.Text7),
          static_cast<QWidget*>(f.Picture2), static_cast<QWidget*>(f.Label2)})
        EXPECT_EQ(Left(w), 12405) << w->objectName().toStdString();
    EXPECT_EQ(Height(f.Picture2), 3300);
    EXPECT_GT(Width(f.Picture2), 3300);

    f.Picture1->setBoxSize(6000, 8955);
    f.LayoutMainWindow();
    EXPECT_EQ(Height(f.Picture2), 3300);
    EXPECT_LT(Width(f.Picture2), 3300);
    // The vertical scale still follows the unchanged 8955 height, whatever the width.
    EXPECT_FLOAT_EQ(model().insetScaleY, 3300.0f / 8955.0f);
}

// A fresh window has no lines, junctions or computed intersections, drawing is off, and the line
// table reads zero even at row 500.
TEST_F(MainWindow, StartsWithAnEmptyModelAndTheStartAdvice)
{
    Form1& f = *form;
    EXPECT_EQ(model().lineCount, 0);
    EXPECT_EQ(model().junctionCount, 0);
    EXPECT_EQ(model().intersectionsComputed, 0);
    EXPECT_EQ(model().drawingEnabled, 0);
    EXPECT_EQ(model().LineTable(500, 4), 0.0f);
    EXPECT_EQ(f.windowTitle(), "Vendral V1.01");
    EXPECT_EQ(f.Text3->Text(), "First Use Zoom In or Out to Get the Correct Drawing Scale and then FIX It");
    EXPECT_EQ(f.Text3->FontSize(), 12);
    EXPECT_EQ(f.Text4->Text(), "IMPORTANT ADVICE TO USERS");
    EXPECT_EQ(f.Text6->Text(), "In short, the accessibilities of the primal and its dual ");
    EXPECT_EQ(f.Text5->FontSize(), 10);
    EXPECT_TRUE(f.Text7->Text().startsWith(" This program lets you do space syntax  the traditional way"));
    EXPECT_EQ(f.Text1->Text(), "");
    EXPECT_EQ(f.Text2->Text(), "");
    EXPECT_EQ(f.Label1->Caption(), " The Text Box Below Tells You What Analytical Operations You Are Using");
    EXPECT_EQ(f.Label2->Caption(), "Window Shows a Scaled Down Axial Map");
    EXPECT_EQ(f.Text8->Text(), "1000");
    EXPECT_EQ(f.Text10->Text(), " Threshold Value");
    EXPECT_EQ(f.Label3->Caption(), "SNAP");
    // Ten controls used only by later steps start hidden, while the zoom strip is shown.
    for (QWidget* hidden :
         {static_cast<QWidget*>(f.Label3), static_cast<QWidget*>(f.Label4), static_cast<QWidget*>(f.Text8),
          static_cast<QWidget*>(f.Text10), static_cast<QWidget*>(f.Check2), static_cast<QWidget*>(f.Check3),
          static_cast<QWidget*>(f.ProgressBar1), static_cast<QWidget*>(f.Command9),
          static_cast<QWidget*>(f.Command13), static_cast<QWidget*>(f.Command18)})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_TRUE(f.Command15->isVisible());
    EXPECT_TRUE(f.Command17->isVisible());
    EXPECT_EQ(f.Command1->Caption(), "Check Axial  Lines");
    EXPECT_EQ(f.Command3->toolTip(), "The PRIMAL: Computes Line Accessibilities");
    EXPECT_EQ(f.Picture2->toolTip(), "This always show the axial map");
    // The map store holds the built-in map at its natural size.
    EXPECT_EQ(f.frmBasicMapPicture1()->Image(), f.Picture1->Image());
}

// Walks the menu bar in order, comparing each entry's text and enabled state; an empty text marks
// a separator, which the checks on entry 3 of File and Edit confirm.
TEST_F(MainWindow, HasEveryMenuEntryWithItsCaptionAndState)
{
    const struct {
        QString menu;
        QStringList entries;
        QList<bool> enabled;
    } menus[] = {
        // The entries added for saved work follow the first ones, after a separator.
        {"&File", {"&Open", "&Save", "&Quit", "", "Open &Axial Lines..."}, {true, true, true, true, true}},
        {"&Edit", {"&Copy", "&Paste", "&Clear", "", "&Undo Last Line"}, {true, true, true, true, true}},
        {"&View", {"&Not_Available_Yet"}, {false}},
        {"&Statistics", {"&Axial_Map"}, {true}},
        {"&Help", {"&Coming ..."}, {false}},
        {"&About", {"&This Program"}, {true}},
    };
    // The count is asserted first so the indexed loop never reads past the six top-level entries.
    const QList<QAction*> top = form->menuBar()->actions();
    ASSERT_EQ(top.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(top[i]->text(), menus[i].menu);
        const QList<QAction*> entries = top[i]->menu()->actions();
        ASSERT_EQ(entries.size(), menus[i].entries.size());
        for (int j = 0; j < entries.size(); ++j) {
            EXPECT_EQ(entries[j]->text(), menus[i].entries[j]);
            EXPECT_EQ(entries[j]->isEnabled(), menus[i].enabled[j]) << entries[j]->text().toStdString();
        }
    }
    // Save is a submenu; its four actions are compared in order.
    QStringList save;
    for (QAction* a : form->mnuSave->actions())
        save << a->text();
    EXPECT_EQ(save, QStringList({"&MapWindow", "&AxialLines", "&Junction-Nodes", "&Data-Matrix"}));
    EXPECT_TRUE(form->mnuFile->actions()[3]->isSeparator());
    EXPECT_TRUE(form->mnuEdit->actions()[3]->isSeparator());
    EXPECT_EQ(form->mnuUndo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
}

// The first MenuMessage raises one box with the given title and prompt in style 32; once Check1 is
// ticked, neither a direct call nor a menu entry adds another.
TEST_F(MainWindow, MenuMessageShowsOncePerUseUnlessSwitchedOff)
{
    form->MenuMessage("Clearing the Map Window", "This let's you clear whatever is in the current window");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].title, "Clearing the Map Window");
    EXPECT_EQ(dialogs.boxes[0].prompt, "This let's you clear whatever is in the current window");
    EXPECT_EQ(dialogs.boxes[0].style, 32);

    // Clicking Check1 sets its Value to 1, which is the switch the later calls observe.
    form->Check1->click();
    EXPECT_EQ(form->Check1->Value(), 1);
    form->MenuMessage("Clearing the Map Window", "This let's you clear whatever is in the current window");
    form->mnuClear->trigger();
    EXPECT_EQ(dialogs.boxes.size(), 1u);
}

// A second trigger of the About entry returns the same loadedForm2 pointer, so only one window
// exists; it is not modal and no message box comes with it.
TEST_F(MainWindow, AboutBoxIsOneModelessWindow)
{
    form->mnuProgram->trigger();
    AboutWindow* first = form->loadedForm2();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal());
    EXPECT_EQ(first->windowTitle(), "This Program");
    EXPECT_EQ(first->width(), 461);
    form->mnuProgram->trigger();
    EXPECT_EQ(form->loadedForm2(), first);
    EXPECT_TRUE(dialogs.boxes.empty());
}

// With nothing traced there is nothing to lose, so Quit ends at once: one end request, the about
// and statistics windows unloaded, the main window hidden and no question asked.
TEST_F(MainWindow, QuitAndTheCloseBoxEndTheProgramWithEveryWindowGone)
{
    form->mnuProgram->trigger();
    form->frmText()->show();
    form->mnuQuit->trigger();
    EXPECT_EQ(endRequests, 1);
    EXPECT_EQ(form->loadedForm2(), nullptr);
    EXPECT_EQ(form->loadedFrmText(), nullptr);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(dialogs.boxes.empty());

    // The window is shown again so the close box acts on a visible window and counts a second end
    // request.
    form->show();
    form->close();
    EXPECT_EQ(endRequests, 2);
}

// The splash timer is 2500 ms, so at 2300 ms the main window is still hidden; within a further
// 1500 ms it appears maximised and the splash pointer then clears.
TEST(Splash, ShowsAloneFor2500MillisecondsThenTheMaximisedMainWindow)
{
    vendral::testing::ScriptedDialogs dialogs;
    Form1 form;
    form.setEndProgram([] {});
    form.Form_Load();
    SplashWindow* splash = form.frmSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(splash->size(), QSize(600, 290));
    EXPECT_EQ(splash->Timer1.interval(), 2500);
    EXPECT_FALSE(form.isVisible());

    // The wait stops 200 ms short of the timer so the hidden check can't race it.
    QTest::qWait(2300);
    EXPECT_FALSE(form.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(form.isVisible(), 1500);
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(form.Picture1->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(form.frmSplash() == nullptr, 1000);
}

// Closing the splash early shows the main window at once, without waiting for the timer.
TEST(Splash, ClosedEarlyStillShowsTheMainWindow)
{
    vendral::testing::ScriptedDialogs dialogs;
    Form1 form;
    form.setEndProgram([] {});
    form.Form_Load();
    ASSERT_NE(form.frmSplash(), nullptr);
    form.frmSplash()->close();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.Picture1->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(form.frmSplash() == nullptr, 1000);
}
