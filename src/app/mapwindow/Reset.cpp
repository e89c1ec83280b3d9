// Clear and Reload: a new project on the same map.
#include "app/mapwindow/Reset.h"

#include "app/analysis/ResultWindow.h"
#include "app/checking/SnapViewHandlers.h"
#include "app/mapwindow/MapView.h"
#include "app/mapwindow/PictureStore.h"
#include "app/shell/Controls.h"
#include "app/shell/GuidancePanel.h"
#include "app/toolkit/Colours.h"
#include "core/model/ProjectModel.h"

namespace vendral {

namespace {

// Blanks a loaded result window's canvas to black before the window is discarded; a window that was
// never opened is not created just to be closed.
void discardResultWindow(OnDemandWindow<ResultWindow>& window)
{
    if (ResultWindow* loaded = window.loaded()) {
        loaded->Picture1->setPicture(QImage());
        loaded->Picture1->setBackColor(Black);
    }
}

} // namespace

void startNewProject(const ResetControls& c)
{
    const MapView& map = c.map;
    ProjectModel& m = map.model();
    c.guidance.show(GuidanceStage::NewProject);

    // The unzoomed base map covers every line and mark drawn on the map window.
    pasteFromStore(map.mapStore(), map.Picture1);

    m.clearTables();
    m.intersectionsComputed = 0;
    m.lineCount = 0;
    m.junctionCount = 0;
    m.crossingCount = 0;
    c.lineCountBox->setText(QString());
    c.junctionCountBox->setText(QString());

    discardResultWindow(c.axialResults);
    discardResultWindow(c.junctionResults);
    map.clearInset();
    c.axialResults.unload();
    c.junctionResults.unload();

    map.resetInsetCaption();
    c.snappingStrip.reset();
    c.restartScale(
        QStringLiteral("First Use Zoom In or Out to Get the Correct Drawing Scale and then FIX It"));
    c.zoom.show();
    m.drawingEnabled = 0;
}

} // namespace vendral
