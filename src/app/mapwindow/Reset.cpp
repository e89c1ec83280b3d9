// Clear and Reload: a new project on the same map. Edit > Clear: blanks the map window only.
#include "app/shell/Form1.h"
#include "app/toolkit/Units.h"

namespace vendral {

namespace {

// Blanks a loaded result window's canvas to black before the window is discarded.
void blankResultWindow(ResultWindow* window)
{
    if (!window)
        return;
    window->Picture1->setPicture(QImage());
    window->Picture1->setBackColor(Qt::black);
}

} // namespace

void Form1::Command5_Click()
{
    ProjectModel& m = model();
    writePanel(Text3, 12,
               QStringLiteral("This is a New Project Where You Can Start Redrawing the Axial Map Again."));

    PictureBox* store = frmBasicMapPicture1();
    store->setAutoRedraw(true);
    store->setPicture(store->Image());

    // The unzoomed base map covers every line and mark drawn on the map window.
    Picture1->setBoxSize(Width(store), Height(store));
    Picture1->PaintPicture(store->Picture(), 0, 0);

    m.LineTable.fill(0.0f);
    m.JunctionTable.fill(0.0f);

    Text1->setText(QString());
    Text2->setText(QString());

    m.LineValues.fill(0.0f);
    m.JunctionValues.fill(0.0f);
    m.WorkValues.fill(0.0f);

    m.IncidenceMatrix.fill(0);
    m.LineAdjacency.fill(0);
    m.JunctionAdjacency.fill(0);
    m.DepthMatrix.fill(0);
    m.StepMatrix.fill(0);

    m.intersectionsComputed = 0;
    m.lineCount = 0;
    m.junctionCount = 0;

    // Result windows that were never opened are not created just to be closed.
    blankResultWindow(loadedForm3());
    blankResultWindow(loadedForm4());
    clearInset();
    unloadResultWindows();

    Text5->setText(QString());
    Text6->setText(QString());
    Text7->setText(QString());
    Label2->setForeColor(Qt::black);
    Label2->setCaption(QStringLiteral("Window Shows a Scaled Down Axial Map"));

    hideSnappingControls();

    restartScale(QStringLiteral("First Use Zoom In or Out to Get the Correct Drawing Scale and then FIX It"));

    Command15->show();
    Command16->show();
    Command17->show();

    m.drawingEnabled = 0;
}

void Form1::mnuClear_Click()
{
    MenuMessage(QStringLiteral("Clearing the Map Window"),
                QStringLiteral("This let's you clear whatever is in the current window"));
    Picture1->setPicture(QImage());
}

} // namespace vendral
