// The about box.
#include "app/shell/About.h"

#include "app/toolkit/Units.h"

#include <QGuiApplication>
#include <QScreen>

namespace vendral {

// Builds a fixed-size tool window that has only a title and a close box. The size is given in
// units and converted with unitsToPixels.
AboutWindow::AboutWindow(QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("This Program"));
    // Closing the window deletes the widget rather than hiding it.
    setAttribute(Qt::WA_DeleteOnClose, true);
    setFixedSize(unitsToPixels(6915), unitsToPixels(3345));
    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // The picture box is grown by its border on every side, so the border falls outside the window
    // and the picture fills all of the client area.
    Picture1->setGeometry(rect().adjusted(-PictureBox::BorderPixels, -PictureBox::BorderPixels,
                                          PictureBox::BorderPixels, PictureBox::BorderPixels));
    Picture1->setPicture(QImage(QStringLiteral(":/about.png")));
    // Centres the window on the primary screen; with no screen it keeps its default place.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

} // namespace vendral
