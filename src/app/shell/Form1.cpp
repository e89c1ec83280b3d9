/*
 * The main window builds its controls, wraps them in views over the shared ProjectModel, builds
 * the menu bar, and routes each button click, map mouse event and menu entry to a handler. Each
 * handler passes small bundles of views and controls to a subsystem function. The constructor's
 * order matters: controls exist before the views that hold them, and menus before the connections
 * to their actions. The result, statistics and about windows are members built by factory lambdas,
 * and unloadWindows takes them all down. Quitting by menu or close box goes through mayQuit, which
 * may save the axial lines, then endProgramNow hides and unloads everything and calls endProgram_.
 */
#include "app/shell/Form1.h"

#include "app/analysis/AnalysisHandlers.h"
#include "app/analysis/ColourMapHandlers.h"
#include "app/analysis/IntersectionHandlers.h"
#include "app/analysis/ResultWindow.h"
#include "app/checking/AxialCheckHandlers.h"
#include "app/checking/SnapViewHandlers.h"
#include "app/export/ExportHandlers.h"
#include "app/mapwindow/LineDrawing.h"
#include "app/mapwindow/MapImages.h"
#include "app/mapwindow/MapView.h"
#include "app/mapwindow/OpenAxialLines.h"
#include "app/mapwindow/Reset.h"
#include "app/mapwindow/UndoLine.h"
#include "app/mapwindow/Zoom.h"
#include "app/shell/About.h"
#include "app/shell/GuidancePanel.h"
#include "app/shell/MenuMessages.h"
#include "app/shell/QuitQuestion.h"
#include "app/shell/Splash.h"
#include "app/statistics/StatisticsHandlers.h"
#include "app/statistics/StatisticsWindow.h"
#include "app/toolkit/InterfaceFont.h"
#include "app/toolkit/Units.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>

// The artwork lives in a static library: its resources must be registered by hand.
static void registerArtwork()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this helper sits at global
    // scope.
    Q_INIT_RESOURCE(artwork);
}

namespace vendral {

namespace {

QImage builtInStreetMap()
{
    QImage map(QStringLiteral(":/streetmap.png"));
    if (map.isNull()) {
        // Only when the resources were left out of the build: a blank map of the same size.
        map = QImage(593, 593, QImage::Format_RGB32);
        map.fill(QColor(173, 216, 230));
    }
    return map;
}

CommandButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QString& tip)
{
    // The button is parented, so Qt deletes it along with its parent.
    auto* button = new CommandButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    return button;
}

// With no tip given the tooltip is an empty string, which Qt shows as no tooltip at all.
TextBox* makeText(QWidget* parent, const char* name, bool multiLine, const QString& tip = QString())
{
    auto* box = new TextBox(parent, multiLine);
    box->setObjectName(QLatin1String(name));
    box->setToolTip(tip);
    return box;
}

} // namespace

// form3_ builds the axial result window and form4_ the junction one. The factories capture this
// and dereference members such as menuMessages_, which exist only after createViews, so no factory
// may run before the constructor body has finished.
Form1::Form1(QWidget* parent)
    : QMainWindow(parent), model_(makeProjectModel()), form3_([this] { return createResultWindow(true); }),
      form4_([this] { return createResultWindow(false); }),
      frmText_([this] { return new StatisticsWindow(this); }),
      form2_([this] { return new AboutWindow(this); })
{
    // Runs before createControls, whose controls load ":/" resource paths.
    registerArtwork();
    useInterfaceFont();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vendral V1.01"));
    setAttribute(Qt::WA_QuitOnClose, true);
    // The views built in createViews wrap controls made here, so this call must come first.
    createControls();
    createViews();
    createMenus();
    // Connections need both the buttons and the menu actions, so they come last.
    connectHandlers();
    // QCoreApplication::exit(0) makes the running event loop return with code 0.
    endProgram_ = [] { QCoreApplication::exit(0); };
}

Form1::~Form1()
{
    // The owned windows are unloaded even when the program ends without endProgramNow.
    unloadWindows();
}

void Form1::createViews()
{
    mapView_ = std::make_unique<MapView>(*model_, Picture1, Picture2, Label2, frmBasicMapPicture1());
    guidance_ = std::make_unique<GuidancePanel>(Text3, Text4, Text5, Text6, Text7);
    // Check1 is the "Switch off Menu Messages?" box, handed to MenuMessages.
    menuMessages_ = std::make_unique<MenuMessages>(Check1, this);
    snappingStrip_ =
        std::make_unique<SnappingStrip>(SnappingStrip{Label4, Label3, Text10, Text8, Check2, Check3});
    // Matches ZoomStrip's fields in order: Command15 zooms in, Command16 zooms out and Command17
    // is FIX.
    zoomStrip_ = std::make_unique<ZoomStrip>(ZoomStrip{Command15, Command16, Command17});
}

ResultWindow* Form1::createResultWindow(bool axial)
{
    // Each result window receives the hidden buttons that save its values (Command13 for axial,
    // Command14 for junctions) and draw its colour map (Command9 for axial, Command11 for
    // junctions).
    const ResultWindow::Services services{*menuMessages_, pictureStore_, axial ? Command13 : Command14,
                                          axial ? Command9 : Command11};
    return new ResultWindow(axial ? ResultWindow::Kind::Axial : ResultWindow::Kind::Junction, this, services);
}

SplashWindow* Form1::frmSplash() const
{
    // The static_cast takes the stored widget to be a SplashWindow.
    return static_cast<SplashWindow*>(splash_.data());
}

// The controls in the order they lie, each later one above the earlier ones where they overlap.
void Form1::createControls()
{
    // Must come first, because every later control is a child of client_.
    createClientArea();
    createMapWindows();
    createButtonColumn();
    createZoomStrip();
    createGuidanceColumn();
    createSnappingStrip();
    createProgressAndActions();
}

void Form1::createClientArea()
{
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setAutoFillBackground(true);
    QPalette p = client_->palette();
    // The background is the application palette's Light colour made 5% darker.
    p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Light).darker(105));
    client_->setPalette(p);
    setCentralWidget(client_);
}

void Form1::createMapWindows()
{
    Picture1 = new PictureBox(client_);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoSize(true);
    // Shows the built-in street map, or the blank fallback when the resource is missing.
    Picture1->setPicture(builtInStreetMap());

    Picture2 = new PictureBox(client_);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setBackColor(Qt::black);
    Picture2->setToolTip(QStringLiteral("This always show the axial map"));
}

void Form1::createButtonColumn()
{
    // The two counters are single-line boxes in 24-point type.
    Text1 = makeText(client_, "Text1", false, QStringLiteral("Number of Axial Lines"));
    Text1->setFontSize(24);
    Text2 = makeText(client_, "Text2", false, QStringLiteral("Number of Street Intersections"));
    Text2->setFontSize(24);
    // The counters are written by the program: a click may still enter them, but they neither take
    // the keyboard at start-up nor lie on the tab path.
    for (TextBox* counter : {Text1, Text2})
        counter->setFocusPolicy(Qt::ClickFocus);

    Command1 = makeButton(client_, "Command1", QStringLiteral("Check Axial  Lines"),
                          QStringLiteral("Changes the Position of an Axial Line"));
    Command2 = makeButton(client_, "Command2", QStringLiteral("Compute Intersections"),
                          QStringLiteral("Computes Locations of Junctions"));
    Command8 = makeButton(client_, "Command8", QStringLiteral("View-Merge Intersections"),
                          QStringLiteral("View Junctions and then Snap"));
    Command3 = makeButton(client_, "Command3", QStringLiteral("Axial Line  Analysis"),
                          QStringLiteral("The PRIMAL: Computes Line Accessibilities"));
    Command4 = makeButton(client_, "Command4", QStringLiteral("Intersection Analysis"),
                          QStringLiteral("The DUAL: Computes Junction Accessibilities"));
    Command5 = makeButton(client_, "Command5", QStringLiteral("Clear and Reload"),
                          QStringLiteral("Restarts the Project Afresh"));
    Check1 = new CheckBox(QStringLiteral("Switch off Menu Messages?"), client_);
    Check1->setObjectName(QStringLiteral("Check1"));

    Image1 = new QLabel(client_);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    // setScaledContents stretches the picture to whatever size the label is given.
    Image1->setPixmap(QPixmap(QStringLiteral(":/image1.png")));
}

void Form1::createZoomStrip()
{
    // The zoom buttons have no caption; CommandButton::paintEvent centres their 26-pixel icons.
    Command15 = makeButton(client_, "Command15", QString(), QString());
    Command15->setIcon(QIcon(QStringLiteral(":/zoomin.png")));
    Command15->setIconSize(QSize(26, 26));
    Command16 = makeButton(client_, "Command16", QString(), QString());
    Command16->setIcon(QIcon(QStringLiteral(":/zoomout.png")));
    Command16->setIconSize(QSize(26, 26));
    Command17 = makeButton(client_, "Command17", QStringLiteral("FIX"), QString());
    QFont bold = Command17->font();
    bold.setBold(true);
    Command17->setFont(bold);
    for (QWidget* w : {static_cast<QWidget*>(Command15), static_cast<QWidget*>(Command16),
                       static_cast<QWidget*>(Command17)}) {
        // Each of the three buttons is made a 495 × 495 square, in the same units that Move takes.
        setWidth(w, 495);
        setHeight(w, 495);
    }
}

void Form1::createGuidanceColumn()
{
    Label1 = new Label(client_);
    Label1->setObjectName(QStringLiteral("Label1"));
    // A QLabel paints its Window colour only when autoFillBackground is on, so the blue band needs
    // it.
    Label1->setAutoFillBackground(true);
    QPalette blue = Label1->palette();
    blue.setColor(QPalette::Window, QColor(0, 0, 255));
    Label1->setPalette(blue);
    Label1->setForeColor(Qt::white);
    QFont labelFont = Label1->font();
    labelFont.setBold(true);
    labelFont.setPointSizeF(9);
    Label1->setFont(labelFont);

    Text3 = makeText(client_, "Text3", true);
    Text4 = makeText(client_, "Text4", true);
    QPalette heading = Text4->palette();
    // Text4 is the heading box: white bold text on blue, set through the Base and Text palette
    // roles.
    heading.setColor(QPalette::Base, QColor(0, 0, 255));
    heading.setColor(QPalette::Text, Qt::white);
    Text4->setPalette(heading);
    QFont headingFont = Text4->font();
    headingFont.setBold(true);
    Text4->setFont(headingFont);
    Text5 = makeText(client_, "Text5", true);
    Text6 = makeText(client_, "Text6", true);
    Text7 = makeText(client_, "Text7", true);
    // The guidance boxes are read-only; only the program writes them.
    for (TextBox* box : {Text3, Text4, Text5, Text6, Text7})
        box->setReadOnly(true);

    Label2 = new Label(client_);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setForeColor(Qt::black);
    // One line in a box a little lower than the font: set on the bottom, the letters show whole,
    // the space above the capitals falls outside.
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
}

// The snapping strip above the map window, hidden until the snap threshold view.
void Form1::createSnappingStrip()
{
    // Made in the order Label4, Label3, Text10, Text8, Check2, Check3, the same order in which
    // createViews hands them to SnappingStrip.
    Label4 = new Label(client_);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label3 = new Label(client_);
    Label3->setObjectName(QStringLiteral("Label3"));
    Text10 = makeText(client_, "Text10", false);
    Text8 = makeText(client_, "Text8", false, QStringLiteral("This is the radius threshold"));
    Check2 = new CheckBox(QStringLiteral("Identify Thresholds"), client_);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setToolTip(QStringLiteral("If you check this, you plot the radius thresholds"));
    Check3 = new CheckBox(QStringLiteral("Snap/Merge Identified Junctions"), client_);
    Check3->setObjectName(QStringLiteral("Check3"));
}

void Form1::createProgressAndActions()
{
    ProgressBar1 = new ProgressBar(client_);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // Beneath the decorative picture, clear of the zoom strip that may be showing.
    Move(ProgressBar1, 700, 9525, 1250, 300);

    // Action buttons that the menus press; never shown.
    Command9 = makeButton(client_, "Command9", QString(), QString());
    Command11 = makeButton(client_, "Command11", QString(), QString());
    Command13 = makeButton(client_, "Command13", QString(), QString());
    Command14 = makeButton(client_, "Command14", QString(), QString());
    Command18 = makeButton(client_, "Command18", QString(), QString());
}

void Form1::createMenus()
{
    QMenuBar* bar = menuBar();
    // A shorthand so each top-level menu is added to this window's menu bar with its name.
    auto menu = [bar](const QString& caption, const char* name) { return addNamedMenu(bar, caption, name); };

    mnuFile = menu(QStringLiteral("&File"), "mnuFile");
    mnuOpen = addNamedEntry(mnuFile, QStringLiteral("&Open"), "mnuOpen");
    // Save is a submenu; Map, Axial, Junctions and Data are entries in it, not in File.
    mnuSave = mnuFile->addMenu(QStringLiteral("&Save"));
    mnuSave->setObjectName(QStringLiteral("mnuSave"));
    mnuMap = addNamedEntry(mnuSave, QStringLiteral("&MapWindow"), "mnuMap");
    mnuAxial = addNamedEntry(mnuSave, QStringLiteral("&AxialLines"), "mnuAxial");
    mnuJunctions = addNamedEntry(mnuSave, QStringLiteral("&Junction-Nodes"), "mnuJunctions");
    mnuData = addNamedEntry(mnuSave, QStringLiteral("&Data-Matrix"), "mnuData");
    mnuQuit = addNamedEntry(mnuFile, QStringLiteral("&Quit"), "mnuQuit");
    mnuFile->addSeparator();
    // Added after the separator, so it appears below Quit.
    mnuOpenAxial = addNamedEntry(mnuFile, QStringLiteral("Open &Axial Lines..."), "mnuOpenAxial");

    mnuEdit = menu(QStringLiteral("&Edit"), "mnuEdit");
    mnuCopy = addNamedEntry(mnuEdit, QStringLiteral("&Copy"), "mnuCopy");
    mnuPaste = addNamedEntry(mnuEdit, QStringLiteral("&Paste"), "mnuPaste");
    mnuClear = addNamedEntry(mnuEdit, QStringLiteral("&Clear"), "mnuClear");
    mnuEdit->addSeparator();
    mnuUndo = addNamedEntry(mnuEdit, QStringLiteral("&Undo Last Line"), "mnuUndo");
    // Ctrl+Z triggers Undo Last Line without opening the menu.
    mnuUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));

    mnuView = menu(QStringLiteral("&View"), "mnuView");
    // Disabled placeholder; it has no handler.
    mnuNot = addNamedEntry(mnuView, QStringLiteral("&Not_Available_Yet"), "mnuNot", false);

    mnuStatistics = menu(QStringLiteral("&Statistics"), "mnuStatistics");
    mnuAxialMap = addNamedEntry(mnuStatistics, QStringLiteral("&Axial_Map"), "mnuAxialMap");

    mnuHelp = menu(QStringLiteral("&Help"), "mnuHelp");
    mnuComing = addNamedEntry(mnuHelp, QStringLiteral("&Coming ..."), "mnuComing", false);

    mnuAbout = menu(QStringLiteral("&About"), "mnuAbout");
    mnuProgram = addNamedEntry(mnuAbout, QStringLiteral("&This Program"), "mnuProgram");
}

void Form1::connectHandlers()
{
    // The clicked(bool) signal connects to slots that take no argument; the checked flag is
    // dropped.
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form1::Command5_Click);
    connect(Command8, &QPushButton::clicked, this, &Form1::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &Form1::Command9_Click);
    connect(Command11, &QPushButton::clicked, this, &Form1::Command11_Click);
    connect(Command13, &QPushButton::clicked, this, &Form1::Command13_Click);
    connect(Command14, &QPushButton::clicked, this, &Form1::Command14_Click);
    connect(Command15, &QPushButton::clicked, this, &Form1::Command15_Click);
    connect(Command16, &QPushButton::clicked, this, &Form1::Command16_Click);
    connect(Command17, &QPushButton::clicked, this, &Form1::Command17_Click);
    connect(Command18, &QPushButton::clicked, this, &Form1::Command18_Click);

    // The map window's mouse signals drive line drawing. The two int arguments are not used, and
    // MouseUp uses no coordinates at all.
    connect(Picture1, &PictureBox::MouseDown, this, &Form1::Picture1_MouseDown);
    connect(Picture1, &PictureBox::MouseMove, this, &Form1::Picture1_MouseMove);
    connect(Picture1, &PictureBox::MouseUp, this, &Form1::Picture1_MouseUp);

    // Every menu entry with a handler is connected through triggered; Not_Available_Yet and Coming
    // have none.
    connect(mnuOpen, &QAction::triggered, this, &Form1::mnuOpen_Click);
    connect(mnuMap, &QAction::triggered, this, &Form1::mnuMap_Click);
    connect(mnuAxial, &QAction::triggered, this, &Form1::mnuAxial_Click);
    connect(mnuJunctions, &QAction::triggered, this, &Form1::mnuJunctions_Click);
    connect(mnuData, &QAction::triggered, this, &Form1::mnuData_Click);
    connect(mnuQuit, &QAction::triggered, this, &Form1::mnuQuit_Click);
    connect(mnuCopy, &QAction::triggered, this, &Form1::mnuCopy_Click);
    connect(mnuPaste, &QAction::triggered, this, &Form1::mnuPaste_Click);
    connect(mnuClear, &QAction::triggered, this, &Form1::mnuClear_Click);
    connect(mnuAxialMap, &QAction::triggered, this, &Form1::mnuAxialMap_Click);
    connect(mnuProgram, &QAction::triggered, this, &Form1::mnuProgram_Click);
    connect(mnuOpenAxial, &QAction::triggered, this, &Form1::mnuOpenAxial_Click);
    connect(mnuUndo, &QAction::triggered, this, &Form1::mnuUndo_Click);
}

void Form1::closeEvent(QCloseEvent* event)
{
    // The close box ends the program as Quit does, and asks the same question first.
    if (!mayQuit()) {
        // Ignoring the event keeps the main window open when the question is declined or saving
        // fails.
        event->ignore();
        return;
    }
    event->accept();
    endProgramNow();
}

// The handlers, each working through the narrow views of its subsystem.

void Form1::Command1_Click()
{
    // Each handler builds its bundle fresh from the current views, so none of the bundles outlives
    // the call.
    checkAxialLines({*mapView_, *guidance_, Text1, Text2, Command2});
}

void Form1::Command2_Click()
{
    computeIntersections(*mapView_, *guidance_, Text2);
}

void Form1::Command3_Click()
{
    analyseAxialLines({*mapView_, *guidance_, ProgressBar1, Command2, form3_});
}

void Form1::Command4_Click()
{
    analyseJunctions({*mapView_, *guidance_, ProgressBar1, Command2, form4_});
}

void Form1::Command5_Click()
{
    startNewProject(
        {*mapView_, *guidance_, Text1, Text2, form3_, form4_, *snappingStrip_, *zoomStrip_, scaleRestart_});
}

void Form1::Command8_Click()
{
    viewSnapThreshold(*mapView_, *guidance_, *snappingStrip_, Command2);
}

void Form1::Command9_Click()
{
    // The axial colour map is drawn into the axial result window's picture box.
    drawAxialColourMap(*mapView_, Form3()->Picture1);
}

void Form1::Command11_Click()
{
    drawJunctionColourMap(*mapView_, Form4()->Picture1);
}

void Form1::Command13_Click()
{
    saveLineValues({*model_, CommonDialog1, *menuMessages_});
}

void Form1::Command14_Click()
{
    saveJunctionValues({*model_, CommonDialog1, *menuMessages_});
}

void Form1::mnuAxial_Click()
{
    // markSaved is called only when writing succeeded, so hasUnsavedLines compares against the
    // last successful save or open.
    if (saveAxialLines({*model_, CommonDialog1, *menuMessages_}))
        savedLines_.markSaved(*model_);
}

void Form1::mnuOpenAxial_Click()
{
    // Lines just read from a file count as saved, so quitting straight away does not ask about
    // them.
    if (openAxialLines({*mapView_, CommonDialog1, *menuMessages_, Text1}))
        savedLines_.markSaved(*model_);
}

void Form1::mnuUndo_Click()
{
    // The result is ignored; a refused undo changes nothing.
    undoLastLine(*mapView_, Text1);
}

void Form1::mnuJunctions_Click()
{
    saveJunctions({*model_, CommonDialog1, *menuMessages_});
}

void Form1::mnuData_Click()
{
    saveDataMatrix({*model_, CommonDialog1, *menuMessages_});
}

void Form1::Command15_Click()
{
    zoomIn(*mapView_);
}

void Form1::Command16_Click()
{
    zoomOut(*mapView_);
}

void Form1::Command17_Click()
{
    fixScale(*mapView_, *zoomStrip_, scaleRestart_);
}

void Form1::Command18_Click()
{
    showAxialStatistics(*mapView_, frmText_);
}

void Form1::mnuAxialMap_Click()
{
    // The menu entry presses the hidden Command18, so both routes run Command18_Click.
    Command18->click();
}

void Form1::Picture1_MouseDown(int, int, float x, float y)
{
    beginLine(*mapView_, *guidance_, x, y);
}

void Form1::Picture1_MouseMove(int, int, float x, float y)
{
    dragLine(*mapView_, x, y);
}

void Form1::Picture1_MouseUp(int, int, float, float)
{
    // endLine works from the state that beginLine and dragLine left in the model.
    endLine(*mapView_, *guidance_, Text1);
}

MapImageControls Form1::mapImageControls()
{
    // The bundle is built anew for each File and Edit map action.
    return {*mapView_, *guidance_, *menuMessages_, CommonDialog1, pictureStore_, *zoomStrip_, scaleRestart_};
}

void Form1::mnuOpen_Click()
{
    openMap(mapImageControls());
}

void Form1::mnuMap_Click()
{
    saveMapWindow(mapImageControls());
}

void Form1::mnuCopy_Click()
{
    copyMapWindow(mapImageControls());
}

void Form1::mnuPaste_Click()
{
    pasteIntoMapWindow(mapImageControls());
}

void Form1::mnuClear_Click()
{
    clearMapWindow(mapImageControls());
}

void Form1::paintMapFromStore()
{
    mapView_->paintMapFromStore();
}

void Form1::MenuMessage(const QString& title, const QString& text)
{
    menuMessages_->show(title, text);
}

void Form1::ShowStartAdvice(const QString& firstLine)
{
    guidance_->showStartAdvice(firstLine);
}

void Form1::hideSnappingControls()
{
    snappingStrip_->reset();
}

// The windows the main window owns.

void Form1::mnuProgram_Click()
{
    AboutWindow* about = Form2();
    // raise brings an open about box to the front instead of leaving it behind the main window.
    about->show();
    about->raise();
}

ResultWindow* Form1::Form3()
{
    return form3_.get();
}

ResultWindow* Form1::Form4()
{
    return form4_.get();
}

ResultWindow* Form1::loadedForm3() const
{
    return form3_.loaded();
}

ResultWindow* Form1::loadedForm4() const
{
    return form4_.loaded();
}

StatisticsWindow* Form1::frmText()
{
    return frmText_.get();
}

StatisticsWindow* Form1::loadedFrmText() const
{
    return frmText_.loaded();
}

AboutWindow* Form1::Form2()
{
    return form2_.get();
}

AboutWindow* Form1::loadedForm2() const
{
    return form2_.loaded();
}

void Form1::unloadResultWindows()
{
    // Both result windows go together, as the program's other windows are unloaded separately
    // below.
    form3_.unload();
    form4_.unload();
}

void Form1::unloadWindows()
{
    unloadResultWindows();
    frmText_.unload();
    form2_.unload();
    // Deleting a null pointer does nothing, so this line does nothing when no splash window
    // remains.
    delete splash_.data();
}

bool Form1::mayQuit()
{
    // Qualified so that the free function is called; unqualified, the member mayQuit would hide
    // it. The lambda is the save step it may run: it reports whether writing succeeded and marks
    // the lines saved only then.
    return vendral::mayQuit(hasUnsavedLines(), this, [this] {
        if (!writeAxialLines({*model_, CommonDialog1, *menuMessages_}))
            return false;
        savedLines_.markSaved(*model_);
        return true;
    });
}

void Form1::mnuQuit_Click()
{
    if (mayQuit())
        endProgramNow();
}

void Form1::endProgramNow()
{
    // The main window goes first, then every other window; the picture store goes with them.
    hide();
    unloadWindows();
    // The picture store is unloaded only after the result windows, which were given it in their
    // services.
    pictureStore_.unload();
    // Stops the event loop; the windows are already gone by this point.
    endProgram_();
}

} // namespace vendral
