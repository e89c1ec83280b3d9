#pragma once

#include "app/toolkit/Dialogs.h"
#include "app/toolkit/PictureBox.h"

#include <QMainWindow>

class QAbstractButton;
class QAction;
class QMenu;

namespace vendral {

class MenuMessages;
class PictureStore;

// A result window: the axial one (Form3) or the junction one (Form4). A frame around one black
// canvas with a menu bar; discarded when closed, so the next use creates it afresh.
class ResultWindow : public QMainWindow {
    Q_OBJECT

public:
    enum class Kind { Axial, Junction };
    // What the window uses of the main window: its menu messages, the picture store, and the hidden
    // buttons that save the scores (Command13 or Command14) and draw the colour map (Command9 or
    // Command11). The main window, as parent, owns it.
    struct Services {
        const MenuMessages& messages;
        PictureStore& pictureStore;
        QAbstractButton* saveScores;
        QAbstractButton* colourMap;
    };
    ResultWindow(Kind kind, QWidget* mainWindow, const Services& services);

    Kind kind() const { return kind_; }

    // Normal state, the canvas given the map window's size, the frame 350 wider and 1000 higher
    // than the canvas (window units), then shown. The canvas keeps what it shows.
    void showSizedLike(const PictureBox* mapWindow);

    // Menu handlers.
    void mnuOpen_Click();
    void mnuMap_Click();
    void mnuAccessData_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuClear_Click();
    void mnuSyntax_Click();

    PictureBox* Picture1 = nullptr;
    CommonDialog CommonDialog1{this};

    QMenu* mnuFile = nullptr;
    QAction* mnuOpen = nullptr;
    QMenu* mnuSave = nullptr;
    QAction* mnuMap = nullptr;
    QAction* mnuAccessData = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuPaste = nullptr;
    QAction* mnuClear = nullptr;
    QMenu* mnuMaps = nullptr;
    QAction* mnuSyntax = nullptr;
    QAction* mnuDepthMaps = nullptr;
    QAction* mnuSurface = nullptr;
    QMenu* mnuGraphs = nullptr;
    // The two windows name a few entries differently; the other window's pointer stays null.
    QAction* mnuAxial = nullptr;    // Form3
    QAction* mnuJunction = nullptr; // Form4
    QMenu* mnuStatistics = nullptr; // Form3
    QMenu* munStatistics = nullptr; // Form4
    QAction* mnuComing = nullptr;   // Form3
    QAction* mnuComping = nullptr;  // Form4

private:
    void createMenus();
    // The open/save dialog's settings; false when the user cancelled.
    bool chooseImageFile(bool save);

    Kind kind_;
    Services services_;
};

} // namespace vendral
