// Tracing axial lines with the mouse: a rubber band while the button is held, the stored line
// on release.
#include "app/shell/Form1.h"
#include "core/text/Conversions.h"

namespace vendral {

void Form1::Picture1_MouseDown(int, int, float x, float y)
{
    ProjectModel& m = model();
    if (!m.drawingEnabled)
        return;
    // A second button pressed during a drag is ignored: the line goes on, and the first button
    // released ends it.
    if (m.lineInProgress)
        return;
    writePanel(Text3, 12,
               QStringLiteral("This is the Map Window Where You Draw Axial Lines Using the Mouse."));
    Text5->setText(QString());
    Text6->setText(QString());
    Text7->setText(QString());

    m.intersectionsComputed = 0;
    m.lineInProgress = -1;
    m.savedDrawMode = static_cast<std::int16_t>(Picture1->DrawMode());
    Picture1->setDrawMode(PictureBox::DrawModeInvert);
    m.currentLine = {x, y, x, y};
    Picture1->Line(x, y, x, y);
}

void Form1::Picture1_MouseMove(int, int, float x, float y)
{
    ProjectModel& m = model();
    if (!m.drawingEnabled || !m.lineInProgress)
        return;
    auto& l = m.currentLine;
    Picture1->Line(l[0], l[1], l[2], l[3]);
    l[2] = x;
    l[3] = y;
    Picture1->Line(l[0], l[1], l[2], l[3]);
}

void Form1::Picture1_MouseUp(int, int, float, float)
{
    ProjectModel& m = model();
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
            StyleQuestion, QStringLiteral("Data Input Warning"), this);
        Text3->setText(QString());
        return;
    }

    Picture1->setForeColor(Qt::black);
    Picture1->Line(l[0], l[1], l[2], l[3]);
    const float sx1 = l[0] * m.insetScaleX;
    const float sy1 = l[1] * m.insetScaleY;
    const float sx2 = m.insetScaleX * l[2];
    const float sy2 = m.insetScaleY * l[3];
    Picture2->setForeColor(Qt::white);
    Picture2->Line(sx1, sy1, sx2, sy2);

    m.lineCount = static_cast<std::int16_t>(m.lineCount + 1);
    for (int c = 0; c < 4; ++c)
        m.LineTable(m.lineCount, c + 1) = l[static_cast<std::size_t>(c)];
    Text1->setText(QString::fromStdString(Str(m.lineCount)));
    Text3->setText(QString());
}

} // namespace vendral
