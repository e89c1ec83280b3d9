// View-Merge Intersections: which junctions lie within the snap threshold of another (red) and which
// do not (blue), over a clean map with the lines only.
#include "core/checks/SnapView.h"
#include "app/shell/Form1.h"
#include "core/text/Conversions.h"
#include "app/toolkit/Units.h"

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

void Form1::Command8_Click()
{
    ProjectModel& m = model();
    if (m.intersectionsComputed == 0)
        Command2->click();

    Label3->show();
    Text8->show();
    writePanel(Text3, 12,
               QStringLiteral("You Are Checking Axial Lines for Correct Junctions and If Not, Snapping."));
    writePanel(
        Text5, 10,
        QStringLiteral("This stage lets you reposition the junctions if they are below a certain distance "
                       "from each other."));
    writePanel(Text6, 10,
               QStringLiteral("It shows the junctions that should be snapped and asks to you do this. "));
    writePanel(
        Text7, 10,
        QStringLiteral("This iterative procedure snaps junctions two at a time. If the lines reposition "
                       "wrongly then you must return to the check axial line stage and redraw"));
    Label4->show();
    Text8->show();
    Check2->show();
    Text10->show();
    Check3->show();

    const float snapThreshold = thresholdFromText(Text8->Text());

    paintMapFromStore();
    clearInset();
    for (PictureBox* box : {Picture1, Picture2}) {
        box->setDrawWidth(1);
        box->setFillStyle(0);
    }
    for (int i = 1; i <= m.lineCount; ++i)
        drawStoredLine(i);

    Label2->setForeColor(Qt::black);
    Label2->setCaption(QStringLiteral("Window Shows a Scaled Down Axial Map"));
    Label2->setForeColor(colourFromBgr(255));
    Label2->setCaption(QStringLiteral("Red Show Junctions within Threshold"));

    const std::vector<MapPoint> junctions = junctionPoints(m);
    const std::vector<std::int16_t> flags = nearFlags(junctions, snapThreshold);
    const QColor red = colourFromBgr(255);
    const QColor blue = colourFromBgr(0xFF0000);
    const QColor white = colourFromBgr(0xFFFFFF);
    for (std::size_t k = 0; k < junctions.size(); ++k) {
        const MapPoint p = junctions[k];
        if (flags[k] == 1) {
            Picture1->setFillColor(red);
            Picture1->Circle(p.x, p.y, 60, white);
            Picture2->setFillColor(red);
            const float insetX = p.x * m.insetScaleX;
            const float insetY = p.y * m.insetScaleY;
            const float insetRadius = 60.0f * m.insetScaleX;
            Picture2->Circle(insetX, insetY, insetRadius, red);
        } else {
            Picture1->setFillColor(blue);
            Picture1->Circle(p.x, p.y, 60, white);
        }
    }
    Picture1->setFillStyle(1);

    // A threshold of 0 or below, or one beyond single precision, has no circle to show.
    if (Check2->Value() == 1 && snapThreshold > 0.0f && std::isfinite(snapThreshold))
        for (std::size_t k = 0; k < junctions.size(); ++k)
            Picture1->Circle(junctions[k].x, junctions[k].y, snapThreshold, flags[k] == 1 ? red : blue);

    // Check3 announces merging, but merging is not offered: the junctions and lines stay as they are.
}

} // namespace vendral
