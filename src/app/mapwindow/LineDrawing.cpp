// Tracing axial lines with the mouse: a rubber band while the button is held, the stored line
// on release.
#include "app/mapwindow/LineDrawing.h"

#include "app/mapwindow/MapView.h"
#include "app/shell/Controls.h"
#include "app/shell/GuidancePanel.h"
#include "app/toolkit/Colours.h"
#include "app/toolkit/Dialogs.h"
#include "app/toolkit/PictureBox.h"
#include "core/model/ProjectModel.h"
#include "core/text/Conversions.h"

namespace vendral {

void beginLine(const MapView& map, GuidancePanel& guidance, float x, float y)
{
    ProjectModel& m = map.model();
    PictureBox* Picture1 = map.Picture1;
    if (!m.drawingEnabled)
        return;
    // A second button pressed during a drag is ignored: the line goes on, and the first button
    // released ends it.
    if (m.lineInProgress)
        return;
    guidance.show(GuidanceStage::Tracing);

    m.intersectionsComputed = 0;
    m.lineInProgress = -1;
    m.savedDrawMode = static_cast<std::int16_t>(Picture1->DrawMode());
    Picture1->setDrawMode(PictureBox::DrawModeInvert);
    m.currentLine = {x, y, x, y};
    Picture1->Line(x, y, x, y);
}

void dragLine(const MapView& map, float x, float y)
{
    ProjectModel& m = map.model();
    PictureBox* Picture1 = map.Picture1;
    if (!m.drawingEnabled || !m.lineInProgress)
        return;
    auto& l = m.currentLine;
    Picture1->Line(l[0], l[1], l[2], l[3]);
    l[2] = x;
    l[3] = y;
    Picture1->Line(l[0], l[1], l[2], l[3]);
}

void endLine(const MapView& map, GuidancePanel& guidance, TextBox* lineCountBox)
{
    ProjectModel& m = map.model();
    PictureBox* Picture1 = map.Picture1;
    if (!m.lineInProgress)
        return;
    if (!m.drawingEnabled) {
        // Reset or Open disabled drawing during the drag (from the keyboard): the line is dropped, so
        // that the first press after the next FIX begins a line of its own.
        m.lineInProgress = 0;
        Picture1->setDrawMode(m.savedDrawMode);
        return;
    }
    m.lineInProgress = 0;
    const auto l = m.currentLine;
    Picture1->Line(l[0], l[1], l[2], l[3]);
    Picture1->setDrawMode(m.savedDrawMode);

    if (m.lineCount >= MaxLines) {
        MsgBox(
            QStringLiteral("The map already holds %1 axial lines, as many as the program can keep. This line "
                           "is not stored.")
                .arg(MaxLines),
            StyleQuestion, QStringLiteral("Data Input Warning"), map.window());
        guidance.clearStage();
        return;
    }

    Picture1->setForeColor(Black);
    Picture1->Line(l[0], l[1], l[2], l[3]);
    const float sx1 = l[0] * m.insetScaleX;
    const float sy1 = l[1] * m.insetScaleY;
    const float sx2 = m.insetScaleX * l[2];
    const float sy2 = m.insetScaleY * l[3];
    map.Picture2->setForeColor(White);
    map.Picture2->Line(sx1, sy1, sx2, sy2);

    m.lineCount = static_cast<std::int16_t>(m.lineCount + 1);
    for (int c = 0; c < 4; ++c)
        m.LineTable(m.lineCount, c + 1) = l[static_cast<std::size_t>(c)];
    lineCountBox->setText(QString::fromStdString(Str(m.lineCount)));
    guidance.clearStage();
}

} // namespace vendral
