// Compute Intersections: the junctions of the traced lines, their marks and their count.
#include "core/geometry/Intersections.h"
#include "app/shell/Form1.h"
#include "core/text/Conversions.h"
#include "app/toolkit/Units.h"

namespace vendral {

void Form1::Command2_Click()
{
    writePanel(
        Text3, 12,
        QStringLiteral("In this Window, We Show the Intersections of Each Axial Lines with Every Other."));
    writePanel(
        Text5, 10,
        QStringLiteral("Street intersections occur where axial lines cross. The biggest problem is where you "
                       "get more than two lines intersecting"));
    writePanel(Text6, 10, QStringLiteral("In such a case you need to be careful and if necessary, redraw"));
    writePanel(Text7, 10, QString());
    Picture1->setDrawWidth(1);

    ProjectModel& m = model();
    const JunctionSearch search = computeJunctions(m);
    // The count is shown also when nothing crosses, so that " 0" replaces an older count.
    Text2->setText(QString::fromStdString(Str(m.junctionCount)));

    Picture1->setDrawWidth(1);
    Picture1->setFillStyle(0);
    Picture1->setFillColor(colourFromBgr(0xFF0000));
    for (int k = 1; k <= m.junctionCount; ++k)
        Picture1->Circle(m.JunctionTable(k, 3), m.JunctionTable(k, 4), 100, colourFromBgr(0xFFFFFF));

    if (search.crossingCount > search.junctions.size())
        MsgBox(QStringLiteral(
                   "The axial lines cross at %1 places, but only %2 junctions can be kept. The first %2 "
                   "are used; you may want to delete some lines.")
                   .arg(search.crossingCount)
                   .arg(MaxJunctions),
               StyleQuestion, QStringLiteral("Too Many Junctions"), this);
}

} // namespace vendral
