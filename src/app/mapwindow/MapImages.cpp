// The main window's picture operations: open a street map, save the map window as a bitmap, copy to
// and paste from the picture store that all picture windows share, and clear the map window.
#include "app/mapwindow/MapImages.h"

#include "app/mapwindow/MapView.h"
#include "app/mapwindow/PictureStore.h"
#include "app/shell/GuidancePanel.h"
#include "app/shell/MenuMessages.h"
#include "app/toolkit/Dialogs.h"
#include "app/toolkit/Platform.h"
#include "app/toolkit/Units.h"
#include "core/model/ProjectModel.h"

#include <algorithm>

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

// The map store holds the map window's picture at its natural size.
void fillMapStore(PictureBox* mapWindow, PictureBox* store)
{
    store->setPicture(QImage());
    keepDrawingAsPicture(mapWindow);
    copyToStore(store, mapWindow->Picture(), Width(mapWindow), Height(mapWindow));
}

// The map window and its inset take the map's proportions: past this ratio of its sides, a map would
// make an inset far wider than any screen, or a map window with no room to trace in.
constexpr int MaxMapSideRatio = 20;

// Why a picture cannot be a map, or nothing.
QString mapShapeProblem(const QImage& map)
{
    const int longer = std::max(map.width(), map.height());
    const int shorter = std::min(map.width(), map.height());
    if (longer <= static_cast<qint64>(shorter) * MaxMapSideRatio)
        return QString();
    return QStringLiteral("the map is %1 x %2 pixels: one side is more than %3 times the other, too long "
                          "and thin for the map window")
        .arg(map.width())
        .arg(map.height())
        .arg(MaxMapSideRatio);
}

} // namespace

void openMap(const MapImageControls& c)
{
    c.messages.show(QStringLiteral("Opening the Map Window"),
                    QStringLiteral("This let's you open a map in the window from a jpeg/bitmap or gif file"));

    // A new map starts a new drawing scale: these hold even when the Open goes no further.
    c.zoom.show();
    ProjectModel& m = c.map.model();
    m.drawingEnabled = 0;
    c.guidance.show(GuidanceStage::OpeningMap);

    prepareImageDialog(c.dialog);
    if (!c.dialog.ShowOpen()) {
        c.guidance.clearExplanations();
        return;
    }
    const LoadedPicture map = LoadPicture(c.dialog.FileName);
    const QString refusal = map.ok() ? mapShapeProblem(map.picture) : map.reason;
    if (!refusal.isEmpty() || map.picture.isNull()) {
        c.guidance.clearExplanations();
        c.messages.reportFileFailure(QStringLiteral("Map Not Opened"), c.dialog.FileName, refusal);
        return;
    }
    // The map window takes the image's size; the lines drawn before are no longer shown.
    PictureBox* mapWindow = c.map.Picture1;
    mapWindow->setPicture(map.picture);
    fillMapStore(mapWindow, c.map.mapStore());

    // The map window shows the new map at its own size: zoom factor 1.0 over it. Factors left from an
    // earlier zoom would make every later zoom, redraw and Copy stretch the map past the window.
    c.restartScale(
        QStringLiteral("First Use Zoom In or Out to Get the Correct Drawing Scale and then FIX It"));
    c.map.clearInset();
    c.guidance.clearExplanations();
}

void saveMapWindow(const MapImageControls& c)
{
    c.messages.show(
        QStringLiteral("Saving the Map Window"),
        QStringLiteral("This let's you save the graphics in the window as a jpg,gif or bmp file"));

    prepareImageDialog(c.dialog);
    if (!c.dialog.ShowSave())
        return;
    PictureBox* mapWindow = c.map.Picture1;
    keepDrawingAsPicture(mapWindow);
    const FileStatus saved = SavePicture(mapWindow->Picture(), c.dialog.FileName);
    if (!saved.ok())
        c.messages.reportFileFailure(QStringLiteral("File Not Saved"), c.dialog.FileName, saved.reason);
}

void copyMapWindow(const MapImageControls& c)
{
    c.messages.show(QStringLiteral("Copying the Map Window"),
                    QStringLiteral("This let's you copy the contents of the window to a clipboard"));
    // The store takes the size of the map as currently zoomed, not the map window's own size.
    const ProjectModel& m = c.map.model();
    copyToStore(c.pictureStore.picture(), c.map.Picture1->Image(), m.zoomX * m.baseMapWidth,
                m.zoomY * m.baseMapHeight);
}

void pasteIntoMapWindow(const MapImageControls& c)
{
    c.messages.show(QStringLiteral("Pasting into the Map Window"),
                    QStringLiteral("This let's you paste whatever you most recently copied to the clipboard "
                                   "to the current window"));
    // Sized explicitly: the pasted picture changes neither the map store nor the guidance column.
    pasteFromStore(c.pictureStore.picture(), c.map.Picture1);
}

void clearMapWindow(const MapImageControls& c)
{
    c.messages.show(QStringLiteral("Clearing the Map Window"),
                    QStringLiteral("This let's you clear whatever is in the current window"));
    c.map.Picture1->setPicture(QImage());
}

} // namespace vendral
