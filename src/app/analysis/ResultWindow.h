#pragma once

#include "app/toolkit/Dialogs.h"
#include "app/toolkit/PictureBox.h"

#include <QMainWindow>

class QAction;
class QMenu;

namespace vendral {

class Form1;

// A result window: the axial one (Form3) or the junction one (Form4). A frame around one black
// canvas with a menu bar; discarded when closed, so the next use creates it afresh.
class ResultWindow : public QMainWindow {
    Q_OBJECT

public:
    enum class Kind { Axial, Junction };
    ResultWindow(Kind kind, Form1* mainWindow);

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
    Form1* mainWindow_;
};

} // namespace vendral
