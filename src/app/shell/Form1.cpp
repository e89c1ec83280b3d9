#include "app/shell/Form1.h"

#include "app/mapwindow/PictureStore.h"
#include "app/toolkit/Units.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>

// The artwork lives in a static library: its resources must be registered by hand.
static void registerArtwork()
{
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
    auto* button = new CommandButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    return button;
}

TextBox* makeText(QWidget* parent, const char* name, bool multiLine, const QString& tip = QString())
{
    auto* box = new TextBox(parent, multiLine);
    box->setObjectName(QLatin1String(name));
    box->setToolTip(tip);
    return box;
}

} // namespace

Form1::Form1(QWidget* parent)
    : QMainWindow(parent), model_(makeProjectModel()), basicMap_(std::make_unique<PictureHolder>())
{
    registerArtwork();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vendral V1.01"));
    setAttribute(Qt::WA_QuitOnClose, true);
    createControls();
    createMenus();
    connectHandlers();
    endProgram_ = [] { QCoreApplication::exit(0); };
}

Form1::~Form1()
{
    unloadWindows();
}

PictureBox* Form1::frmBasicMapPicture1() const
{
    return basicMap_->Picture1;
}

void Form1::createControls()
{
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setAutoFillBackground(true);
    QPalette p = client_->palette();
    p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Light).darker(105));
    client_->setPalette(p);
    setCentralWidget(client_);

    Picture1 = new PictureBox(client_);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoSize(true);
    Picture1->setPicture(builtInStreetMap());

    Picture2 = new PictureBox(client_);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setBackColor(Qt::black);
    Picture2->setToolTip(QStringLiteral("This always show the axial map"));

    Text1 = makeText(client_, "Text1", false, QStringLiteral("Number of Axial Lines"));
    Text1->setFontSize(24);
    Text2 = makeText(client_, "Text2", false, QStringLiteral("Number of Street Intersections"));
    Text2->setFontSize(24);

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
    Image1->setPixmap(QPixmap(QStringLiteral(":/image1.png")));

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
        setWidth(w, 495);
        setHeight(w, 495);
    }

    Label1 = new Label(client_);
    Label1->setObjectName(QStringLiteral("Label1"));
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
    heading.setColor(QPalette::Base, QColor(0, 0, 255));
    heading.setColor(QPalette::Text, Qt::white);
    Text4->setPalette(heading);
    QFont headingFont = Text4->font();
    headingFont.setBold(true);
    Text4->setFont(headingFont);
    Text5 = makeText(client_, "Text5", true);
    Text6 = makeText(client_, "Text6", true);
    Text7 = makeText(client_, "Text7", true);
    for (TextBox* box : {Text3, Text4, Text5, Text6, Text7})
        box->setReadOnly(true);

    Label2 = new Label(client_);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setForeColor(Qt::black);

    // The snapping strip above the map window, hidden until the snap threshold view.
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
    auto menu = [bar](const QString& caption, const char* name) { return addNamedMenu(bar, caption, name); };

    mnuFile = menu(QStringLiteral("&File"), "mnuFile");
    mnuOpen = addNamedEntry(mnuFile, QStringLiteral("&Open"), "mnuOpen");
    mnuSave = mnuFile->addMenu(QStringLiteral("&Save"));
    mnuSave->setObjectName(QStringLiteral("mnuSave"));
    mnuMap = addNamedEntry(mnuSave, QStringLiteral("&MapWindow"), "mnuMap");
    mnuAxial = addNamedEntry(mnuSave, QStringLiteral("&AxialLines"), "mnuAxial");
    mnuJunctions = addNamedEntry(mnuSave, QStringLiteral("&Junction-Nodes"), "mnuJunctions");
    mnuData = addNamedEntry(mnuSave, QStringLiteral("&Data-Matrix"), "mnuData");
    mnuQuit = addNamedEntry(mnuFile, QStringLiteral("&Quit"), "mnuQuit");

    mnuEdit = menu(QStringLiteral("&Edit"), "mnuEdit");
    mnuCopy = addNamedEntry(mnuEdit, QStringLiteral("&Copy"), "mnuCopy");
    mnuPaste = addNamedEntry(mnuEdit, QStringLiteral("&Paste"), "mnuPaste");
    mnuClear = addNamedEntry(mnuEdit, QStringLiteral("&Clear"), "mnuClear");

    mnuView = menu(QStringLiteral("&View"), "mnuView");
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

    connect(Picture1, &PictureBox::MouseDown, this, &Form1::Picture1_MouseDown);
    connect(Picture1, &PictureBox::MouseMove, this, &Form1::Picture1_MouseMove);
    connect(Picture1, &PictureBox::MouseUp, this, &Form1::Picture1_MouseUp);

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
}

void Form1::writePanel(TextBox* box, double fontSize, const QString& text)
{
    box->setFontSize(fontSize);
    box->setText(text);
}

void Form1::reportFileFailure(const QString& title, const QString& fileName, const QString& reason)
{
    MsgBox(QStringLiteral("The file %1 could not be used: %2").arg(fileName, reason), StyleQuestion, title,
           this);
}

void Form1::closeEvent(QCloseEvent* event)
{
    // The close box ends the program as Quit does.
    event->accept();
    mnuQuit_Click();
}

} // namespace vendral
