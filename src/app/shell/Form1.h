#pragma once

#include "app/mapwindow/PictureStore.h"
#include "app/shell/Controls.h"
#include "app/shell/OnDemandWindow.h"
#include "app/toolkit/Dialogs.h"
#include "app/toolkit/PictureBox.h"
#include "core/model/ProjectModel.h"
#include "core/model/SavedLines.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace vendral {

class AboutWindow;
class GuidancePanel;
class MapView;
class MenuMessages;
class ResultWindow;
class SplashWindow;
class StatisticsWindow;
struct MapImageControls;
struct SnappingStrip;
struct ZoomStrip;

// The main window: owns the project model, the map window, the inset, the guidance panel and
// the action buttons. The handlers are grouped by concern in the folders of their subsystems.
class Form1 : public QMainWindow {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    ProjectModel& model() { return *model_; }
    const ProjectModel& model() const { return *model_; }

    // Start-up, layout and guidance (shell).
    void Form_Load();
    void LayoutMainWindow();
    void ShowStartAdvice(const QString& firstLine);
    void MenuMessage(const QString& title, const QString& text);
    // The snapping strip as at start-up: hidden, with its captions and the threshold 1000.
    void hideSnappingControls();
    // What FIX and reset share: the map window's current size becomes zoom factor 1.0, the
    // guidance column is laid out for it with the given advice, the intersections go stale.
    void restartScale(const QString& advice);

    // Buttons.
    void Command1_Click();  // axial line check
    void Command2_Click();  // intersections
    void Command3_Click();  // primal analysis
    void Command4_Click();  // dual analysis
    void Command5_Click();  // reset
    void Command8_Click();  // snap threshold view
    void Command9_Click();  // axial colour map
    void Command11_Click(); // junction colour map
    void Command13_Click(); // line values file
    void Command14_Click(); // junction values file
    void Command15_Click(); // zoom in
    void Command16_Click(); // zoom out
    void Command17_Click(); // FIX
    void Command18_Click(); // axial map statistics

    // Map window mouse events.
    void Picture1_MouseDown(int button, int shift, float x, float y);
    void Picture1_MouseMove(int button, int shift, float x, float y);
    void Picture1_MouseUp(int button, int shift, float x, float y);

    // Menus.
    void mnuOpen_Click();
    void mnuMap_Click();
    void mnuAxial_Click();
    void mnuJunctions_Click();
    void mnuData_Click();
    void mnuQuit_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuClear_Click();
    void mnuAxialMap_Click();
    void mnuProgram_Click();
    void mnuOpenAxial_Click(); // File > Open Axial Lines...
    void mnuUndo_Click();      // Edit > Undo Last Line

    // Whether the project holds lines that no file keeps (traced or changed since the last save
    // or open): quitting asks about them first.
    bool hasUnsavedLines() const { return savedLines_.unsavedIn(*model_); }

    // Windows created on first use and owned by the main window; nullptr when not (or no longer)
    // loaded.
    ResultWindow* Form3(); // creates it when needed
    ResultWindow* Form4(); // creates it when needed
    ResultWindow* loadedForm3() const;
    ResultWindow* loadedForm4() const;
    void unloadResultWindows();
    StatisticsWindow* frmText(); // creates it when needed
    StatisticsWindow* loadedFrmText() const;
    AboutWindow* Form2(); // creates it when needed
    AboutWindow* loadedForm2() const;
    SplashWindow* frmSplash() const;
    // The map store: the base map at its natural size.
    PictureBox* frmBasicMapPicture1() const { return basicMap_.Picture1; }
    // The picture store that Copy and Paste of every window share, created on first use.
    PictureHolder& frmPictureStore() { return pictureStore_.holder(); }

    // How the program ends; tests replace it to observe Quit.
    void setEndProgram(std::function<void()> end) { endProgram_ = std::move(end); }

    // Controls, named as the handlers use them.
    PictureBox* Picture1 = nullptr; // map window
    PictureBox* Picture2 = nullptr; // inset
    TextBox* Text1 = nullptr;
    TextBox* Text2 = nullptr;
    TextBox* Text3 = nullptr;
    TextBox* Text4 = nullptr;
    TextBox* Text5 = nullptr;
    TextBox* Text6 = nullptr;
    TextBox* Text7 = nullptr;
    TextBox* Text8 = nullptr;
    TextBox* Text10 = nullptr;
    CommandButton* Command1 = nullptr;
    CommandButton* Command2 = nullptr;
    CommandButton* Command3 = nullptr;
    CommandButton* Command4 = nullptr;
    CommandButton* Command5 = nullptr;
    CommandButton* Command8 = nullptr;
    CommandButton* Command9 = nullptr;
    CommandButton* Command11 = nullptr;
    CommandButton* Command13 = nullptr;
    CommandButton* Command14 = nullptr;
    CommandButton* Command15 = nullptr;
    CommandButton* Command16 = nullptr;
    CommandButton* Command17 = nullptr;
    CommandButton* Command18 = nullptr;
    CheckBox* Check1 = nullptr;
    CheckBox* Check2 = nullptr;
    CheckBox* Check3 = nullptr;
    Label* Label1 = nullptr;
    Label* Label2 = nullptr;
    Label* Label3 = nullptr;
    Label* Label4 = nullptr;
    QLabel* Image1 = nullptr;
    ProgressBar* ProgressBar1 = nullptr;
    CommonDialog CommonDialog1{this};

    QMenu* mnuFile = nullptr;
    QAction* mnuOpen = nullptr;
    QMenu* mnuSave = nullptr;
    QAction* mnuMap = nullptr;
    QAction* mnuAxial = nullptr;
    QAction* mnuJunctions = nullptr;
    QAction* mnuData = nullptr;
    QAction* mnuQuit = nullptr;
    QAction* mnuOpenAxial = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuPaste = nullptr;
    QAction* mnuClear = nullptr;
    QAction* mnuUndo = nullptr;
    QMenu* mnuView = nullptr;
    QAction* mnuNot = nullptr;
    QMenu* mnuStatistics = nullptr;
    QAction* mnuAxialMap = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuComing = nullptr;
    QMenu* mnuAbout = nullptr;
    QAction* mnuProgram = nullptr;

    // The client area that holds the controls.
    QWidget* client() const { return client_; }

    // The narrow views the handlers work through.
    MapView& mapView() const { return *mapView_; }
    GuidancePanel& guidance() const { return *guidance_; }
    const MenuMessages& menuMessages() const { return *menuMessages_; }

    // Paints the map store's picture into the map window at the current zoom (see MapView).
    void paintMapFromStore();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createClientArea();
    void createMapWindows();
    void createButtonColumn();
    void createZoomStrip();
    void createGuidanceColumn();
    void createSnappingStrip();
    void createProgressAndActions();
    void createViews();
    void createMenus();
    void placeZoomStrip();
    void placeButtonColumn();
    void placeSnappingStrip();
    void connectHandlers();
    void unloadWindows();
    // The question before the program ends with unsaved lines: false keeps it running.
    bool mayQuit();
    // Unloads every window and ends the program: no further event runs.
    void endProgramNow();
    ResultWindow* createResultWindow(bool axial);
    MapImageControls mapImageControls();

    std::unique_ptr<ProjectModel> model_;
    QWidget* client_ = nullptr;
    std::unique_ptr<MapView> mapView_;
    std::unique_ptr<GuidancePanel> guidance_;
    std::unique_ptr<MenuMessages> menuMessages_;
    std::unique_ptr<SnappingStrip> snappingStrip_;
    std::unique_ptr<ZoomStrip> zoomStrip_;
    OnDemandWindow<ResultWindow> form3_;
    OnDemandWindow<ResultWindow> form4_;
    OnDemandWindow<StatisticsWindow> frmText_;
    OnDemandWindow<AboutWindow> form2_;
    QPointer<QWidget> splash_;
    PictureHolder basicMap_;
    PictureStore pictureStore_;
    std::function<void(const QString&)> scaleRestart_ = [this](const QString& advice) {
        restartScale(advice);
    };
    std::function<void()> endProgram_;
    SavedLines savedLines_;
};

} // namespace vendral
