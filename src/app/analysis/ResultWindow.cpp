// The result windows: their frame, canvas and menus, and the picture operations on the canvas.
#include "app/analysis/ResultWindow.h"

#include "app/mapwindow/PictureStore.h"
#include "app/shell/Controls.h"
#include "app/shell/MenuMessages.h"
#include "app/shell/WindowPlaces.h"
#include "app/toolkit/Colours.h"
#include "app/toolkit/Platform.h"
#include "app/toolkit/Units.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace vendral {

namespace {

// Each title heads both the menu message and any failure report of its handler, so the two boxes
// of one action share a title.
const QString openTitle = QStringLiteral("Opening the Map Window");
const QString saveTitle = QStringLiteral("Saving the Map Window");

} // namespace

// The kind chooses the object name and title; the canvas is then created and placed, and the menus
// are built last.
ResultWindow::ResultWindow(Kind kind, QWidget* mainWindow, const Services& services)
    : QMainWindow(mainWindow, Qt::Window), kind_(kind), services_(services)
{
    const bool axial = kind_ == Kind::Axial;
    setObjectName(axial ? QStringLiteral("Form3") : QStringLiteral("Form4"));
    setWindowTitle(axial ? QStringLiteral("Accessibility/Integration Values of the Axial Map")
                         : QStringLiteral("Accessibility/Integration Values of the Junctions/Nodes"));
    // Closing the window discards it with its canvas; the next analysis creates it anew.
    setAttribute(Qt::WA_DeleteOnClose, true);
    // Closing a result window then never counts toward quitting the application, even when it is
    // the last window left open.
    setAttribute(Qt::WA_QuitOnClose, false);

    // A grey client area fills the frame around the black canvas.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setAutoFillBackground(true);
    QPalette background = client->palette();
    background.setColor(QPalette::Window, QColor(224, 224, 224));
    client->setPalette(background);
    setCentralWidget(client);

    Picture1 = new PictureBox(client);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoRedraw(true);
    Picture1->setBackColor(Black);
    // The canvas sits at (120, 120) in window units, the offset that showSizedLike's extra 350 and
    // 1000 leave room for.
    setLeft(Picture1, 120);
    setTop(Picture1, 120);

    createMenus();
}

// The menu bar reads File, Edit, Maps, Graphs, Statistics for both kinds. Only the seven entries
// connected at the end have handlers; every entry created with a trailing false is left
// unconnected.
void ResultWindow::createMenus()
{
    const bool axial = kind_ == Kind::Axial;
    QMenuBar* bar = menuBar();

    mnuFile = addNamedMenu(bar, QStringLiteral("&File"), "mnuFile");
    mnuOpen = addNamedEntry(mnuFile, QStringLiteral("&Open"), "mnuOpen");
    // Save is a submenu made with addMenu, so its object name is set on a separate line.
    mnuSave = mnuFile->addMenu(QStringLiteral("&Save"));
    mnuSave->setObjectName(QStringLiteral("mnuSave"));
    mnuMap = addNamedEntry(mnuSave, QStringLiteral("&MapWindow"), "mnuMap");
    mnuAccessData = addNamedEntry(mnuSave, QStringLiteral("&AccessibilityScores"), "mnuAccessData");

    mnuEdit = addNamedMenu(bar, QStringLiteral("&Edit"), "mnuEdit");
    mnuCopy = addNamedEntry(mnuEdit, QStringLiteral("&Copy"), "mnuCopy");
    mnuPaste = addNamedEntry(mnuEdit, QStringLiteral("&Paste"), "mnuPaste");
    mnuClear = addNamedEntry(mnuEdit, QStringLiteral("&Clear"), "mnuClear");

    mnuMaps = addNamedMenu(bar, QStringLiteral("&Maps"), "mnuMaps");
    mnuSyntax = addNamedEntry(mnuMaps, QStringLiteral("&Syntax_Color_Map"), "mnuSyntax");
    mnuDepthMaps = addNamedEntry(mnuMaps, QStringLiteral("&Depth_Maps"), "mnuDepthMaps", false);
    // The two kinds label this entry differently: an underscore for the axial window, a hyphen for
    // the junction window.
    mnuSurface = addNamedEntry(
        mnuMaps, axial ? QStringLiteral("&Smoothed_Surface") : QStringLiteral("&Smoothed-Surface"),
        "mnuSurface", false);

    mnuGraphs = addNamedMenu(bar, QStringLiteral("&Graphs"), "mnuGraphs");
    if (axial) {
        mnuAxial = addNamedEntry(mnuGraphs, QStringLiteral("&Axial_Line_Graph"), "mnuAxial", false);
        mnuStatistics = addNamedMenu(bar, QStringLiteral("&Statistics"), "mnuStatistics");
        mnuComing = addNamedEntry(mnuStatistics, QStringLiteral("&Coming"), "mnuComing", false);
    } else {
        mnuJunction = addNamedEntry(mnuGraphs, QStringLiteral("&Junction_Graph"), "mnuJunction", false);
        munStatistics = addNamedMenu(bar, QStringLiteral("&Statistics"), "munStatistics");
        mnuComping = addNamedEntry(munStatistics, QStringLiteral("&Coming..."), "mnuComping", false);
    }

    connect(mnuOpen, &QAction::triggered, this, &ResultWindow::mnuOpen_Click);
    connect(mnuMap, &QAction::triggered, this, &ResultWindow::mnuMap_Click);
    connect(mnuAccessData, &QAction::triggered, this, &ResultWindow::mnuAccessData_Click);
    connect(mnuCopy, &QAction::triggered, this, &ResultWindow::mnuCopy_Click);
    connect(mnuPaste, &QAction::triggered, this, &ResultWindow::mnuPaste_Click);
    connect(mnuClear, &QAction::triggered, this, &ResultWindow::mnuClear_Click);
    connect(mnuSyntax, &QAction::triggered, this, &ResultWindow::mnuSyntax_Click);
}

void ResultWindow::showSizedLike(const PictureBox* mapWindow)
{
    // Returning to the normal state first means that a minimised or maximised window takes the
    // sizes set below.
    setWindowState(Qt::WindowNoState);
    Picture1->setBoxSize(Width(mapWindow), Height(mapWindow));
    // The frame's size is the window's own (menu bar included; the title bar and border drawn by
    // the platform come on top), so the canvas at (120, 120) under the menu bar fits inside it.
    setWidth(this, Width(Picture1) + 350);
    // For a map canvas of 6000 by 4000 units, the frame becomes 6350 wide and 5000 high.
    setHeight(this, Height(Picture1) + 1000);
    // Placement and showing are left to the WindowPlaces entry for the map window.
    WindowPlaces::of(mapWindow).show(this);
}

bool ResultWindow::chooseImageFile(bool save)
{
    // With CancelError set, a cancelled dialog makes ShowOpen or ShowSave return false, and the
    // handler stops there.
    CommonDialog1.CancelError = true;
    CommonDialog1.Filter = QStringLiteral("Graphics (*.jpg, *.gif, *.bmp*)|*.jpg; *.gif; *.bmp");
    // Open and save use the same dialog member, so the handlers read CommonDialog1.FileName
    // afterwards.
    return save ? CommonDialog1.ShowSave() : CommonDialog1.ShowOpen();
}

void ResultWindow::mnuOpen_Click()
{
    services_.messages.show(
        openTitle, QStringLiteral("This let's you open a map in the window from a jpeg or bitmap file"));
    if (!chooseImageFile(false))
        return;
    // The message and the dialog both come first; the file is loaded only after a name has been
    // chosen.
    const LoadedPicture loaded = LoadPicture(CommonDialog1.FileName);
    // A load fails in two ways: LoadPicture reports an error, whose reason is passed on, or it
    // succeeds with a null picture, which gets the generic reason instead.
    if (!loaded.ok() || loaded.picture.isNull()) {
        // The canvas keeps what it showed; the user learns which file failed and why.
        services_.messages.reportFileFailure(openTitle, CommonDialog1.FileName,
                                             loaded.ok() ? QStringLiteral("it could not be read")
                                                         : loaded.reason);
        return;
    }
    // The canvas keeps its size: a larger picture shows its top-left part.
    Picture1->setPicture(loaded.picture);
}

void ResultWindow::mnuMap_Click()
{
    services_.messages.show(saveTitle,
                            QStringLiteral("This let's you save the graphics in the window as a jpeg file"));
    if (!chooseImageFile(true))
        return;
    // The canvas's Image() is saved under the chosen name; on failure the reason returned by
    // SavePicture is reported with the file name.
    const FileStatus saved = SavePicture(Picture1->Image(), CommonDialog1.FileName);
    if (!saved.ok())
        services_.messages.reportFileFailure(saveTitle, CommonDialog1.FileName, saved.reason);
}

// This does not export anything itself: it presses the main window's button, so the scores are
// saved exactly as the main window saves them.
void ResultWindow::mnuAccessData_Click()
{
    // The export shows its own message.
    services_.saveScores->click();
}

void ResultWindow::mnuCopy_Click()
{
    services_.messages.show(QStringLiteral("Copying the Map Window"),
                            QStringLiteral("This let's you copy the contents of the window to a clipboard"));
    // What is drawn becomes part of the picture, then the store takes it at its size.
    keepDrawingAsPicture(Picture1);
    // The picture store is held by reference through Services, and the width and height passed
    // here set the size of the stored copy.
    copyToStore(services_.pictureStore.picture(), Picture1->Picture(), Width(Picture1), Height(Picture1));
}

void ResultWindow::mnuPaste_Click()
{
    services_.messages.show(
        QStringLiteral("Pasting into the Map Window"),
        QStringLiteral(
            "This let's you paste whatever you most recently copied to the clipboard to the current window"));
    // The canvas takes the store's size; the window keeps its own.
    pasteFromStore(services_.pictureStore.picture(), Picture1);
}

void ResultWindow::mnuClear_Click()
{
    services_.messages.show(QStringLiteral("Clearing the Map Window"),
                            QStringLiteral("This let's you clear whatever is in the current window"));
    // Clearing sets the canvas to the picture that LoadPicture returns for an empty name, the same
    // loader that mnuOpen uses.
    Picture1->setPicture(LoadPicture(QString()).picture);
}

// Like mnuAccessData_Click, this hands the work to a main-window button, here the one that draws
// the syntax colour map.
void ResultWindow::mnuSyntax_Click()
{
    // The colour map shows no message of its own.
    services_.colourMap->click();
}

} // namespace vendral
