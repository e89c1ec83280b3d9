/*
 * These tests cover the two result windows' frames and menus and the picture entries of those
 * menus. Each picture entry first shows a help message unless Check1 is on. Result entries press
 * hidden main-window buttons. Copy and Paste pass a picture through a store shared by both
 * windows. Open and Save run through the fixture's scripted file dialogs and report failures in a
 * message box. The describe helpers turn a menu bar into text, so a whole bar compares as one
 * string list.
 */
#include "app/analysis/AnalysisFixture.h"

#include "app/mapwindow/PictureStore.h"
#include "app/toolkit/Units.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace vendral;
using vendral::testing::AnalysisFixture;
using vendral::testing::allPixels;

namespace {

// The menu bar as text: each entry's control name, caption and, when greyed, "-", nested in braces.
QString describeMenu(const QMenu* menu);

// Separators become "|", submenus recurse, and a leaf becomes its object name and caption. A
// greyed entry gets " -" appended, so a change to any enabled state shows up in the comparison.
QString describeEntry(const QAction* action)
{
    if (action->isSeparator())
        return QStringLiteral("|");
    QString text;
    if (const QMenu* sub = action->menu())
        text = describeMenu(sub);
    else
        text = action->objectName() + QLatin1Char(' ') + action->text();
    return action->isEnabled() ? text : text + QStringLiteral(" -");
}

// Renders a menu as its object name and title, followed by its entries in braces in menu order.
QString describeMenu(const QMenu* menu)
{
    QStringList entries;
    for (const QAction* a : menu->actions())
        entries << describeEntry(a);
    return menu->objectName() + QLatin1Char(' ') + menu->title() + QStringLiteral(" {") +
           entries.join(QStringLiteral(", ")) + QLatin1Char('}');
}

// One string per top-level menu, in menu-bar order.
QStringList describeMenuBar(const QMainWindow* window)
{
    QStringList menus;
    for (const QAction* a : window->menuBar()->actions())
        menus << describeEntry(a);
    return menus;
}

// Every pixel's colour depends on its position, so a copy that is shifted, cropped wrongly or
// scaled fails an exact comparison.
QImage pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 5) % 256, (y * 3) % 256, 90));
    return image;
}

class ResultWindows : public AnalysisFixture {
protected:
    // Both result windows shown as an analysis shows them, with a red line on each canvas.
    void SetUp() override
    {
        // The red line on each canvas gives Copy, Clear, Open and Save something to change or
        // keep.
        AnalysisFixture::SetUp();
        for (ResultWindow* w : {form->Form3(), form->Form4()}) {
            w->showSizedLike(form->Picture1);
            w->Picture1->setDrawWidth(3);
            w->Picture1->Line(1500, 1500, 6000, 1500, red);
        }
    }

    ResultWindow* form3() { return form->Form3(); }
    ResultWindow* form4() { return form->Form4(); }
};

// Both windows share a grey frame and a black canvas inset by 120 units. Their menus share File
// and Edit and differ in Maps, Graphs and Statistics, where the names and captions are compared
// exactly as they stand.
TEST_F(ResultWindows, FramesCanvasesAndMenus)
{
    EXPECT_EQ(form3()->windowTitle(), QStringLiteral("Accessibility/Integration Values of the Axial Map"));
    EXPECT_EQ(form4()->windowTitle(),
              QStringLiteral("Accessibility/Integration Values of the Junctions/Nodes"));
    for (ResultWindow* w : {form3(), form4()}) {
        EXPECT_EQ(w->centralWidget()->palette().color(QPalette::Window), QColor(224, 224, 224));
        EXPECT_EQ(Left(w->Picture1), 120);
        EXPECT_EQ(Top(w->Picture1), 120);
        EXPECT_EQ(w->Picture1->BackColor(), black);
    }

    const QStringList common = {
        QStringLiteral("mnuFile &File {mnuOpen &Open, mnuSave &Save {mnuMap &MapWindow, mnuAccessData "
                       "&AccessibilityScores}}"),
        QStringLiteral("mnuEdit &Edit {mnuCopy &Copy, mnuPaste &Paste, mnuClear &Clear}"),
    };
    const QStringList form3Menus =
        common + QStringList{
                     QStringLiteral(
                         "mnuMaps &Maps {mnuSyntax &Syntax_Color_Map, mnuDepthMaps &Depth_Maps -, mnuSurface "
                         "&Smoothed_Surface -}"),
                     QStringLiteral("mnuGraphs &Graphs {mnuAxial &Axial_Line_Graph -}"),
                     QStringLiteral("mnuStatistics &Statistics {mnuComing &Coming -}"),
                 };
    const QStringList form4Menus =
        common + QStringList{
                     QStringLiteral(
                         "mnuMaps &Maps {mnuSyntax &Syntax_Color_Map, mnuDepthMaps &Depth_Maps -, mnuSurface "
                         "&Smoothed-Surface -}"),
                     QStringLiteral("mnuGraphs &Graphs {mnuJunction &Junction_Graph -}"),
                     QStringLiteral("munStatistics &Statistics {mnuComping &Coming... -}"),
                 };
    EXPECT_EQ(describeMenuBar(form3()), form3Menus);
    EXPECT_EQ(describeMenuBar(form4()), form4Menus);
}

// For every picture entry in both windows: with Check1 at 0 the entry shows its one help message
// in style 32, and with Check1 at 1 it shows none.
TEST_F(ResultWindows, PictureEntriesShowTheirMenuMessageOnceUnlessSwitchedOff)
{
    struct Entry {
        QAction* ResultWindow::*action;
        QString title;
        QString text;
    };
    const Entry entries[] = {
        {&ResultWindow::mnuOpen, QStringLiteral("Opening the Map Window"),
         QStringLiteral("This let's you open a map in the window from a jpeg or bitmap file")},
        {&ResultWindow::mnuMap, QStringLiteral("Saving the Map Window"),
         QStringLiteral("This let's you save the graphics in the window as a jpeg file")},
        {&ResultWindow::mnuCopy, QStringLiteral("Copying the Map Window"),
         QStringLiteral("This let's you copy the contents of the window to a clipboard")},
        {&ResultWindow::mnuPaste, QStringLiteral("Pasting into the Map Window"),
         QStringLiteral(
             "This let's you paste whatever you most recently copied to the clipboard to the current "
             "window")},
        {&ResultWindow::mnuClear, QStringLiteral("Clearing the Map Window"),
         QStringLiteral("This let's you clear whatever is in the current window")},
    };
    for (ResultWindow* w : {form3(), form4()}) {
        for (const Entry& e : entries) {
            form->Check1->setValue(0);
            dialogs.boxes.clear();
            (w->*e.action)->trigger();
            ASSERT_EQ(dialogs.boxes.size(), 1u) << e.title.toStdString();
            EXPECT_EQ(dialogs.boxes[0].title, e.title);
            EXPECT_EQ(dialogs.boxes[0].prompt, e.text);
            EXPECT_EQ(dialogs.boxes[0].style, 32);

            form->Check1->setValue(1);
            dialogs.boxes.clear();
            (w->*e.action)->trigger();
            EXPECT_TRUE(dialogs.boxes.empty()) << e.title.toStdString();
        }
    }
}

// The first click records what a button shows on its own. The menu entry must then press that
// button exactly once and show the same titles, adding none of its own.
TEST_F(ResultWindows, ResultEntriesPressTheHiddenButtonsAndShowNothingOfTheirOwn)
{
    struct Entry {
        ResultWindow* window;
        QAction* ResultWindow::*action;
        CommandButton* button;
    };
    const Entry entries[] = {
        {form3(), &ResultWindow::mnuAccessData, form->Command13},
        {form4(), &ResultWindow::mnuAccessData, form->Command14},
        {form3(), &ResultWindow::mnuSyntax, form->Command9},
        {form4(), &ResultWindow::mnuSyntax, form->Command11},
    };
    for (const Entry& e : entries) {
        // Whatever the pressed button shows by itself is all that appears.
        dialogs.boxes.clear();
        e.button->click();
        const QStringList ownTitles = dialogs.titles();

        QSignalSpy pressed(e.button, &QPushButton::clicked);
        dialogs.boxes.clear();
        (e.window->*e.action)->trigger();
        EXPECT_EQ(pressed.count(), 1) << e.button->objectName().toStdString();
        EXPECT_EQ(dialogs.titles(), ownTitles) << e.button->objectName().toStdString();
    }
}

// Copy stores Form3's drawing, canvas size included, and Paste gives Form4's canvas that size and
// picture while the window keeps its width.
TEST_F(ResultWindows, CopyInForm3ThenPasteInForm4CarriesThePictureAndItsSize)
{
    form3()->Picture1->setBoxSize(6000, 4500);
    form3()->Picture1->Circle(3000, 2250, 600, Qt::yellow);
    const QImage copied = form3()->Picture1->Image();
    const double windowWidth = Width(form4());

    form3()->mnuCopy->trigger();
    // The drawing has become the copied window's picture.
    EXPECT_EQ(form3()->Picture1->Picture(), copied);
    form4()->mnuPaste->trigger();

    EXPECT_EQ(Width(form4()->Picture1), 6000);
    EXPECT_EQ(Height(form4()->Picture1), 4500);
    EXPECT_EQ(form4()->Picture1->Image(), copied);
    EXPECT_EQ(Width(form4()), windowWidth);

    // A second Copy replaces the first.
    form4()->mnuClear->trigger();
    form4()->mnuCopy->trigger();
    form3()->mnuPaste->trigger();
    EXPECT_TRUE(allPixels(form3()->Picture1->Image(), black));
}

// Before any Copy the store holds a blank 4815 by 3375 picture in the application's button colour.
TEST_F(ResultWindows, PasteBeforeAnyCopyGivesTheBlankStore)
{
    form4()->mnuPaste->trigger();
    EXPECT_EQ(Width(form4()->Picture1), 4815);
    EXPECT_EQ(Height(form4()->Picture1), 3375);
    EXPECT_TRUE(allPixels(form4()->Picture1->Image(), QApplication::palette().color(QPalette::Button)));
}

// Clear drops the loaded picture and everything drawn, but keeps the canvas at its 8955-unit
// width.
TEST_F(ResultWindows, ClearLeavesABlackCanvasOfTheSameSize)
{
    form3()->Picture1->setPicture(pattern(200, 150));
    form3()->Picture1->Line(150, 150, 3000, 3000, red);
    const QSize before = form3()->Picture1->size();

    form3()->mnuClear->trigger();

    EXPECT_EQ(form3()->Picture1->size(), before);
    EXPECT_EQ(Width(form3()->Picture1), 8955);
    EXPECT_TRUE(form3()->Picture1->Picture().isNull());
    EXPECT_TRUE(allPixels(form3()->Picture1->Image(), black));
}

// A 700 by 650 picture is larger than the canvas: the canvas keeps its width and shows the
// picture's top-left part.
TEST_F(ResultWindows, OpenPutsThePictureAtTheTopLeftOfAnUnchangedCanvas)
{
    QTemporaryDir dir;
    const QString bmp = dir.filePath(QStringLiteral("map.bmp"));
    const QImage big = pattern(700, 650);
    ASSERT_TRUE(big.save(bmp, "BMP"));
    // Turning Check1 on suppresses the help message, so any box seen later comes from the open
    // itself.
    form->Check1->setValue(1);

    dialogs.chooseFile(bmp);
    form3()->mnuOpen->trigger();

    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_FALSE(dialogs.fileDialogs[0].save);
    EXPECT_EQ(dialogs.fileDialogs[0].request.filter,
              QStringLiteral("Graphics (*.jpg, *.gif, *.bmp*)|*.jpg; *.gif; *.bmp"));
    EXPECT_EQ(Width(form3()->Picture1), 8955);
    const QImage shown = form3()->Picture1->Image();
    EXPECT_EQ(shown, big.copy(0, 0, shown.width(), shown.height()));
    EXPECT_TRUE(dialogs.boxes.empty());

    // Each window's dialog offers the name chosen last in it.
    form3()->mnuOpen->trigger();
    form4()->mnuOpen->trigger();
    ASSERT_EQ(dialogs.fileDialogs.size(), 3u);
    EXPECT_EQ(dialogs.fileDialogs[1].request.fileName, bmp);
    EXPECT_EQ(dialogs.fileDialogs[2].request.fileName, QString());
}

// The file is written as a bitmap even though its name ends in .jpg; the first two bytes are the
// BMP signature "BM".
TEST_F(ResultWindows, SaveWritesABitmapWhateverTheName)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("result.jpg"));
    form->Check1->setValue(1);

    dialogs.chooseFile(name);
    form4()->mnuMap->trigger();

    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(2), QByteArray("BM"));
    file.close();
    // The file is read back as BMP and converted to the canvas format, then compared pixel for
    // pixel with the canvas.
    EXPECT_EQ(QImage(name, "BMP").convertToFormat(QImage::Format_RGB32), form4()->Picture1->Image());
    EXPECT_TRUE(dialogs.fileDialogs.at(0).save);
    EXPECT_TRUE(dialogs.boxes.empty());
}

// chooseFile(std::nullopt) cancels each dialog, so neither entry may touch the canvas, the
// remembered name or the directory.
TEST_F(ResultWindows, CancelledOpenOrSaveChangesNothingAndShowsNothing)
{
    QTemporaryDir dir;
    const QString earlier = dir.filePath(QStringLiteral("earlier.bmp"));
    form->Check1->setValue(1);
    form3()->CommonDialog1.FileName = earlier;
    const QImage before = form3()->Picture1->Image();

    for (QAction* entry : {form3()->mnuOpen, form3()->mnuMap}) {
        dialogs.chooseFile(std::nullopt);
        entry->trigger();
    }

    EXPECT_EQ(dialogs.fileDialogs.size(), 2u);
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(form3()->Picture1->Image(), before);
    EXPECT_EQ(form3()->CommonDialog1.FileName, earlier);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// Three failures: a .bmp file holding plain text, a named pipe and a save into a missing folder.
// Each must show one box in style 32 naming the file and its reason. The save's empty reason
// matches any prompt.
TEST_F(ResultWindows, FailedOpenOrSaveSaysWhichFileAndWhy)
{
    QTemporaryDir dir;
    const QString notAPicture = dir.filePath(QStringLiteral("notes.bmp"));
    {
        QFile f(notAPicture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture at all");
    }
    const QString unwritable = dir.filePath(QStringLiteral("missing/result.bmp"));
    // A named pipe would block the window for good if it were opened for reading.
    const QString pipe = dir.filePath(QStringLiteral("result.jpg"));
    // The pipe is only readable once a writer opens it, which is why the open must refuse it
    // before reading.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    form->Check1->setValue(1);
    const QImage before = form3()->Picture1->Image();

    struct Case {
        QAction* entry;
        QString file;
        QString title;
        QString reason;
    };
    const QString openTitle = QStringLiteral("Opening the Map Window");
    for (const Case& c : {Case{form3()->mnuOpen, notAPicture, openTitle, "not a picture"},
                          Case{form3()->mnuOpen, pipe, openTitle, "it is a named pipe, not a picture file"},
                          Case{form3()->mnuMap, unwritable, QStringLiteral("Saving the Map Window"), ""}}) {
        dialogs.boxes.clear();
        dialogs.chooseFile(c.file);
        c.entry->trigger();
        ASSERT_EQ(dialogs.boxes.size(), 1u) << c.title.toStdString();
        EXPECT_EQ(dialogs.boxes[0].title, c.title);
        EXPECT_EQ(dialogs.boxes[0].style, 32);
        EXPECT_TRUE(dialogs.boxes[0].prompt.contains(c.file)) << dialogs.boxes[0].prompt.toStdString();
        EXPECT_TRUE(dialogs.boxes[0].prompt.contains(c.reason)) << dialogs.boxes[0].prompt.toStdString();
    }
    // No failure may change the canvas or leave a file behind.
    EXPECT_EQ(form3()->Picture1->Image(), before);
    EXPECT_FALSE(QFile::exists(unwritable));
}

} // namespace
