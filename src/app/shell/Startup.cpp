// Start-up of the main window and the layout of its guidance column.
// These lay out every control of the main window, so they are members of it.
#include "app/shell/Form1.h"

#include "app/mapwindow/MapView.h"
#include "app/mapwindow/PictureStore.h"
#include "app/shell/Splash.h"
#include "app/toolkit/Colours.h"
#include "app/toolkit/Platform.h"
#include "app/toolkit/Units.h"

#include <QScreen>

namespace vendral {

void Form1::Form_Load()
{
    ProjectModel& m = model();
    m.drawingEnabled = 0;

    hide();
    setWindowState(windowState() | Qt::WindowMaximized);
    auto* splash = new SplashWindow(this, Picture1);
    splash_ = splash;
    splash->show();

    Picture1->hide();
    ProgressBar1->hide();

    m.layoutMargin = 500;
    m.columnOffset = 200;
    m.rowPitch = 850;

    // The size the window takes when it is not maximised.
    resize(unitsToPixels(Width(Picture1) + m.layoutMargin), unitsToPixels(Height(Picture1) + m.rowPitch));

    setTop(Picture1, 500);
    setLeft(Picture1, m.layoutMargin + 1700);

    placeZoomStrip();

    m.lineCount = 0;

    for (QWidget* w : {Command13, Command14, Command11, Command9, Command18})
        w->hide();

    hideSnappingControls();

    for (TextBox* box : {Text1, Text2, Text3, Text4, Text5, Text6, Text7})
        box->setText(QString());

    placeButtonColumn();

    // The built-in map becomes the map window's persistent picture and fills the map store.
    Picture1->setAutoRedraw(true);
    Picture1->setPicture(Picture1->Image());
    copyToStore(frmBasicMapPicture1(), Picture1->Picture(), Width(Picture1), Height(Picture1));

    restartScale(QStringLiteral("First Use Zoom In or Out to Get the Correct Drawing Scale and then FIX It"));
    ClipboardClear();

    placeSnappingStrip();
}

void Form1::placeZoomStrip()
{
    setTop(Command15, 100);
    setLeft(Command15, 100);
    setTop(Command16, 100);
    setLeft(Command16, Left(Command15) + Width(Command15));
    setTop(Command17, 100);
    setLeft(Command17, Left(Command16) + Width(Command16));
}

void Form1::placeButtonColumn()
{
    const ProjectModel& m = model();
    const double column = m.columnOffset + m.layoutMargin;
    double top = 500;
    for (QWidget* w : std::initializer_list<QWidget*>{Text1, Text2, Command1, Command2, Command8, Command3,
                                                      Command4, Command5, Check1}) {
        Move(w, column, top, 1250, 750);
        top += m.rowPitch;
    }
    Move(Image1, 700, Top(Check1) + m.rowPitch + 25, 1250, 1250);
}

void Form1::placeSnappingStrip()
{
    Move(Label4, 0, 0, Width(Picture1), 500);
    Label4->setForeColor(Black);
    Check2->setForeColor(Black);
    Move(Text10, 50, 50, 1700, 400);
    Move(Text8, Left(Text10) + Width(Text10) + 50, 50, 700, 400);
    Move(Check2, Left(Text8) + Width(Text8) + 100, 90, 2000, 200);
    Move(Check3, Left(Check2) + Width(Check2) + 100, 90, 4000, 200);
    // The strip's boxes are one line high: a smaller font keeps their captions whole.
    for (QWidget* w : std::initializer_list<QWidget*>{Check2, Check3, Text10, Text8}) {
        QFont small = w->font();
        small.setPointSizeF(8);
        w->setFont(small);
    }
    // The backdrop lies beneath the strip's other controls.
    Label4->lower();
}

void Form1::restartScale(const QString& advice)
{
    ProjectModel& m = model();
    m.baseMapWidth = static_cast<float>(Width(Picture1));
    m.baseMapHeight = static_cast<float>(Height(Picture1));
    m.zoomX = 1.0f;
    m.zoomY = 1.0f;

    LayoutMainWindow();
    ShowStartAdvice(advice);

    Picture1->setDrawWidth(1);
    m.intersectionsComputed = 0;

    Move(Label3, 100, 70, 900, 360);
    setTop(Text8, 50);
}

void Form1::LayoutMainWindow()
{
    ProjectModel& m = model();
    const double w = Width(Picture1);
    const double h = Height(Picture1);

    Move(Label1, (m.layoutMargin + 1700 + w) + (1700 - (Width(Command5) + m.columnOffset)), 500, 3300, 510);
    Label1->setCaption(
        QStringLiteral(" The Text Box Below Tells You What Analytical Operations You Are Using"));
    const double left = Left(Label1);
    const double width = Width(Label1);

    Move(Text3, left, Top(Label1) + Height(Label1) + 100, width, 1000);
    Move(Text4, left, Top(Text3) + Height(Text3) + 100, width, 600);
    Move(Text5, left, Top(Text4) + Height(Text4) + 100, width, 1000);
    Move(Text6, left, Top(Text5) + Height(Text5), width, 500);
    Move(Text7, left, Top(Text6) + Height(Text6) + 100, width, 1250);

    // The inset has the map window's aspect ratio and is as high as the column is wide, unless that
    // would make it wider than the screen: then it is as wide as the screen, its ratio kept.
    float insetWidth = static_cast<float>(w) / static_cast<float>(h) * static_cast<float>(width);
    double insetHeight = width;
    const double screenWidth = pixelsToUnits(screen()->availableGeometry().width());
    if (insetWidth > screenWidth) {
        insetWidth = static_cast<float>(screenWidth);
        insetHeight = screenWidth * h / w;
    }
    Move(Picture2, left, Top(Text7) + Height(Text7) + 100, insetWidth, insetHeight);

    Move(Label2, left, Top(Picture2) + Height(Picture2) + 100, 3300, 200);
    // The inset's own caption is black: red belongs to the captions of the check and View-Merge.
    mapView().resetInsetCaption();

    m.insetScaleX = static_cast<float>(Width(Picture2)) / static_cast<float>(w);
    m.insetScaleY = static_cast<float>(Height(Picture2)) / static_cast<float>(h);
}

} // namespace vendral
