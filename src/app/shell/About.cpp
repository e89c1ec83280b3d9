// The about box and Quit.
#include "app/shell/About.h"
#include "app/analysis/ResultWindow.h"
#include "app/statistics/StatisticsWindow.h"
#include "app/shell/Form1.h"
#include "app/mapwindow/PictureStore.h"
#include "app/shell/Splash.h"
#include "app/toolkit/Units.h"

#include <QGuiApplication>
#include <QScreen>

namespace vendral {

AboutWindow::AboutWindow(QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("This Program"));
    setAttribute(Qt::WA_DeleteOnClose, true);
    setFixedSize(unitsToPixels(6915), unitsToPixels(3345));
    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(rect().adjusted(-PictureBox::BorderPixels, -PictureBox::BorderPixels,
                                          PictureBox::BorderPixels, PictureBox::BorderPixels));
    Picture1->setPicture(QImage(QStringLiteral(":/about.png")));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

AboutWindow* Form1::Form2()
{
    if (!form2_)
        form2_ = new AboutWindow(nullptr);
    return form2_;
}

void Form1::mnuProgram_Click()
{
    AboutWindow* about = Form2();
    about->show();
    about->raise();
}

void Form1::unloadWindows()
{
    unloadResultWindows();
    delete frmText_.data();
    delete form2_.data();
    delete splash_.data();
}

void Form1::mnuQuit_Click()
{
    // The main window goes first, then every other window; the map store goes with the main window.
    hide();
    delete form2_.data();
    unloadResultWindows();
    delete frmText_.data();
    unloadPictureStore();
    delete splash_.data();
    endProgram_();
}

} // namespace vendral
