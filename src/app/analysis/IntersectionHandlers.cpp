// Compute Intersections: the junctions of the traced lines, their marks and their count.
#include "app/analysis/IntersectionHandlers.h"

#include "app/mapwindow/MapView.h"
#include "app/shell/Controls.h"
#include "app/shell/GuidancePanel.h"
#include "app/toolkit/Colours.h"
#include "app/toolkit/Dialogs.h"
#include "app/toolkit/PictureBox.h"
#include "core/geometry/Intersections.h"
#include "core/model/ProjectModel.h"
#include "core/text/Conversions.h"

namespace vendral {

void computeIntersections(const MapView& map, GuidancePanel& guidance, TextBox* junctionCountBox)
{
    guidance.show(GuidanceStage::Intersections);
    PictureBox* mapWindow = map.Picture1;
    mapWindow->setDrawWidth(1);

    ProjectModel& m = map.model();
    computeJunctions(m);
    // The count is shown also when nothing crosses, so that " 0" replaces an older count.
    junctionCountBox->setText(QString::fromStdString(Str(m.junctionCount)));

    mapWindow->setDrawWidth(1);
    mapWindow->setFillStyle(0);
    mapWindow->setFillColor(Blue);
    for (int k = 1; k <= m.junctionCount; ++k)
        mapWindow->Circle(m.JunctionTable(k, 3), m.JunctionTable(k, 4), 100, White);

    if (m.junctionTableOverflowed())
        MsgBox(QStringLiteral(
                   "The axial lines cross at %1 places, but only %2 junctions can be kept. The first %2 "
                   "are used; you may want to delete some lines.")
                   .arg(m.crossingCount)
                   .arg(MaxJunctions),
               StyleQuestion, QStringLiteral("Too Many Junctions"), map.window());
}

} // namespace vendral
