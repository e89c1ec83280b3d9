// Drawing steps that several actions share when they redraw the map window and the inset.
#include "app/shell/Form1.h"

namespace vendral {

void Form1::paintMapFromStore()
{
    const ProjectModel& m = model();
    PictureBox* store = frmBasicMapPicture1();
    store->setAutoRedraw(true);
    store->setPicture(store->Image());
    // The map fills the drawing area inside the border: at the fixed scale it is reproduced exactly,
    // so the traced lines stay on their streets.
    Picture1->PaintPicture(store->Picture(), 0, 0, PictureBox::drawingExtent(m.zoomX * m.baseMapWidth),
                           PictureBox::drawingExtent(m.zoomY * m.baseMapHeight));
}

void Form1::clearInset()
{
    Picture2->setPicture(QImage());
}

void Form1::drawStoredLine(int i)
{
    ProjectModel& m = model();
    for (int c = 0; c < 4; ++c)
        m.currentLine[static_cast<std::size_t>(c)] = m.LineTable(i, c + 1);
    const auto& l = m.currentLine;
    Picture1->Line(l[0], l[1], l[2], l[3], Qt::black);
    drawInsetLine(i, Qt::white);
}

void Form1::drawInsetLine(int i, const QColor& colour)
{
    const ProjectModel& m = model();
    const float sx1 = m.LineTable(i, 1) * m.insetScaleX;
    const float sy1 = m.LineTable(i, 2) * m.insetScaleY;
    const float sx2 = m.LineTable(i, 3) * m.insetScaleX;
    const float sy2 = m.LineTable(i, 4) * m.insetScaleY;
    Picture2->Line(sx1, sy1, sx2, sy2, colour);
}

} // namespace vendral
