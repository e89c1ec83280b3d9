#include "app/mapwindow/UndoLine.h"

#include "app/mapwindow/MapView.h"
#include "app/shell/Controls.h"
#include "core/model/LineEdits.h"
#include "core/text/Conversions.h"

namespace vendral {

bool undoLastLine(const MapView& map, TextBox* lineCountBox)
{
    ProjectModel& m = map.model();
    // Before FIX the lines may belong to another scale; during a drag the rubber band is on the map.
    if (!m.drawingEnabled || m.lineInProgress)
        return false;
    if (!removeLastLine(m))
        return false;
    // Inverting the line away would leave gaps in the lines it crossed: the map is painted anew
    // under the remaining lines instead.
    map.redrawLines();
    lineCountBox->setText(QString::fromStdString(Str(m.lineCount)));
    return true;
}

} // namespace vendral
