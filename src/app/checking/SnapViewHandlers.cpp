// View-Merge Intersections: which junctions lie within the snap threshold of another (red) and which
// do not (blue), over a clean map with the lines only.
#include "app/checking/SnapViewHandlers.h"

#include "app/mapwindow/MapView.h"
#include "app/shell/Controls.h"
#include "app/shell/GuidancePanel.h"
#include "app/toolkit/Colours.h"
#include "app/toolkit/Dialogs.h"
#include "app/toolkit/PictureBox.h"
#include "core/checks/SnapView.h"
#include "core/model/ProjectModel.h"
#include "core/text/Conversions.h"

#include <QAbstractButton>

#include <cmath>
#include <limits>

namespace vendral {

namespace {

// The threshold as the map window uses it: a number too large for single precision reads as infinite,
// which flags every other junction and leaves no circle to draw.
float thresholdFromText(const QString& text)
{
    const double value = Val(text.toStdString());
    if (value > std::numeric_limits<float>::max())
        return std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

} // namespace

void SnappingStrip::reset() const
{
    Label4->hide();
    Label4->setCaption(QString());
    Text10->hide();
    Text10->setText(QStringLiteral(" Threshold Value"));
    Label3->hide();
    Label3->setCaption(QStringLiteral("SNAP"));
    Check2->hide();
    Check2->setCaption(QStringLiteral("Identify Thresholds"));
    Check3->hide();
    Check3->setCaption(QStringLiteral("Snap/Merge Identified Junctions"));
    Text8->hide();
    Text8->setText(QStringLiteral("1000"));
}

void SnappingStrip::show() const
{
    Label3->show();
    Text8->show();
    Label4->show();
    Check2->show();
    Text10->show();
    Check3->show();
}

void viewSnapThreshold(const MapView& map, GuidancePanel& guidance, const SnappingStrip& strip,
                       QAbstractButton* computeIntersections)
{
    // Boxes shown on the way leave the junctions in view.
    const KeepBoxesClearOf keepMapInView(map.Picture1);
    ProjectModel& m = map.model();
    if (m.intersectionsComputed == 0)
        computeIntersections->click();

    guidance.show(GuidanceStage::SnapView);
    strip.show();
    const float snapThreshold = thresholdFromText(strip.Text8->Text());

    map.paintMapFromStore();
    map.clearInset();
    for (PictureBox* box : {map.Picture1, map.Picture2}) {
        box->setDrawWidth(1);
        box->setFillStyle(0);
    }
    for (int i = 1; i <= m.lineCount; ++i)
        map.drawStoredLine(i);
    map.showInsetCaption(Red, QStringLiteral("Red Show Junctions within Threshold"));

    PictureBox* mapWindow = map.Picture1;
    const std::vector<MapPoint> junctions = junctionPoints(m);
    const std::vector<std::int16_t> flags = nearFlags(junctions, snapThreshold);
    for (std::size_t k = 0; k < junctions.size(); ++k) {
        const MapPoint p = junctions[k];
        const bool near = flags[k] == 1;
        mapWindow->setFillColor(near ? Red : Blue);
        mapWindow->Circle(p.x, p.y, 60, White);
        if (near) {
            map.Picture2->setFillColor(Red);
            map.insetCircle(p.x, p.y, 60.0f, Red);
        }
    }
    mapWindow->setFillStyle(1);

    // A threshold of 0 or below, or one beyond single precision, has no circle to show.
    if (strip.Check2->Value() == 1 && snapThreshold > 0.0f && std::isfinite(snapThreshold))
        for (std::size_t k = 0; k < junctions.size(); ++k)
            mapWindow->Circle(junctions[k].x, junctions[k].y, snapThreshold, flags[k] == 1 ? Red : Blue);

    // Check3 announces merging, but merging is not offered: the junctions and lines stay as they are.
}

} // namespace vendral
