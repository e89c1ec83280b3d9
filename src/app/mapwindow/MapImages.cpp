// The main window's picture operations: open a street map, save the map window as a bitmap, and
// copy to and paste from the picture store that all picture windows share.
#include "app/mapwindow/PictureStore.h"
#include "app/shell/Form1.h"
#include "app/toolkit/Platform.h"
#include "app/toolkit/Units.h"

namespace vendral {

namespace {

const QString imageFilter = QStringLiteral("Graphics (*.jpg, *.gif, *.bmp*)|*.jpg; *.gif; *.bmp");

// The image dialogs use the dialog of the text exports, which leaves its ".txt" default behind.
void prepareImageDialog(CommonDialog& dialog)
{
    dialog.CancelError = true;
    dialog.Filter = imageFilter;
    dialog.DefaultExt.clear();
}

// Makes what is drawn part of the background picture. The image is the box's own drawing, so the
// box keeps its size as set, even when it otherwise takes the size of a new picture.
void keepDrawingAsPicture(PictureBox* box)
{
    const bool autoSize = box->AutoSize();
    box->setAutoSize(false);
    box->setAutoRedraw(true);
    box->setPicture(box->Image());
    box->setAutoSize(autoSize);
}

} // namespace

void Form1::mnuOpen_Click()
{
    MenuMessage(QStringLiteral("Opening the Map Window"),
                QStringLiteral("This let's you open a map in the window from a jpeg/bitmap or gif file"));

    // A new map starts a new drawing scale: these hold even when the Open goes no further.
    Command15->show();
    Command16->show();
    Command17->show();
    ProjectModel& m = model();
    m.drawingEnabled = 0;

    writePanel(
        Text5, 10,
        QStringLiteral("As the map window does not scroll, the map size you can load, depends on the size of "
                       "screen you have. The map is measured in pixels"));
    writePanel(Text6, 10, QStringLiteral("This program has been written for a screen of size 1028 x 768."));
    writePanel(
        Text7, 10,
        QStringLiteral(" You will need to scale your map accordingly and the larger the monitor the bigger "
                       "the map you will be able to display until a later version of the program enables "
                       "scrolling."));

    const auto clearExplanations = [this] {
        Text5->setText(QString());
        Text6->setText(QString());
        Text7->setText(QString());
    };

    prepareImageDialog(CommonDialog1);
    if (!CommonDialog1.ShowOpen()) {
        clearExplanations();
        return;
    }
    const LoadedPicture map = LoadPicture(CommonDialog1.FileName);
    if (!map.ok() || map.picture.isNull()) {
        clearExplanations();
        reportFileFailure(QStringLiteral("Map Not Opened"), CommonDialog1.FileName, map.reason);
        return;
    }
    // The map window takes the image's size; the lines drawn before are no longer shown.
    Picture1->setPicture(map.picture);

    LayoutMainWindow();
    ShowStartAdvice(
        QStringLiteral("First Use Zoom In or Out to Get the Correct Drawing Scale and then FIX It"));

    // The map store now holds the new map at its natural size.
    PictureBox* store = frmBasicMapPicture1();
    store->setPicture(QImage());
    keepDrawingAsPicture(Picture1);
    store->setBoxSize(Width(Picture1), Height(Picture1));
    store->PaintPicture(Picture1->Picture(), 0, 0);

    // The map window shows the new map at its own size: zoom factor 1.0 over it. Factors left from an
    // earlier zoom would make every later zoom, redraw and Copy stretch the map past the window.
    m.baseMapWidth = static_cast<float>(Width(Picture1));
    m.baseMapHeight = static_cast<float>(Height(Picture1));
    m.zoomX = 1.0f;
    m.zoomY = 1.0f;
    clearInset();
    m.intersectionsComputed = 0;
    clearExplanations();
}

void Form1::mnuMap_Click()
{
    MenuMessage(QStringLiteral("Saving the Map Window"),
                QStringLiteral("This let's you save the graphics in the window as a jpg,gif or bmp file"));

    prepareImageDialog(CommonDialog1);
    if (!CommonDialog1.ShowSave())
        return;
    keepDrawingAsPicture(Picture1);
    const FileStatus saved = SavePicture(Picture1->Picture(), CommonDialog1.FileName);
    if (!saved.ok())
        reportFileFailure(QStringLiteral("File Not Saved"), CommonDialog1.FileName, saved.reason);
}

void Form1::mnuCopy_Click()
{
    MenuMessage(QStringLiteral("Copying the Map Window"),
                QStringLiteral("This let's you copy the contents of the window to a clipboard"));

    // The store takes the size of the map as currently zoomed, not the map window's own size.
    const ProjectModel& m = model();
    const float width = m.zoomX * m.baseMapWidth;
    const float height = m.zoomY * m.baseMapHeight;
    PictureBox* store = frmPictureStore().Picture1;
    store->setBoxSize(width, height);
    store->PaintPicture(Picture1->Image(), 0, 0);
}

void Form1::mnuPaste_Click()
{
    MenuMessage(
        QStringLiteral("Pasting into the Map Window"),
        QStringLiteral("This let's you paste whatever you most recently copied to the clipboard to the "
                       "current window"));

    PictureBox* store = frmPictureStore().Picture1;
    keepDrawingAsPicture(store);
    // Sized explicitly: the pasted picture changes neither the map store nor the guidance column.
    Picture1->setBoxSize(Width(store), Height(store));
    Picture1->PaintPicture(store->Picture(), 0, 0);
}

} // namespace vendral
