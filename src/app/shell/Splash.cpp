/*
 * Shows a white, frameless, topmost splash centred on the primary screen with its image in the
 * middle. On the timer's first 2500 ms tick it closes itself and shows the maximised main window
 * with its map window. If it is closed early by other means, closeEvent shows the main window
 * instead. Both paths stop the timer first, so the main window is shown once.
 */
#include "app/shell/Splash.h"

#include "app/toolkit/Platform.h"
#include "app/toolkit/Units.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace vendral {

SplashWindow::SplashWindow(QWidget* mainWindow, QWidget* mapWindow)
    : QWidget(mainWindow, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      mainWindow_(mainWindow), mapWindow_(mapWindow), title_(QStringLiteral(":/splash.png"))
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Vendral"));
    setAttribute(Qt::WA_DeleteOnClose, true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    resize(unitsToPixels(9000), unitsToPixels(4350));
    // With no primary screen, the splash stays at its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    Timer1.setTimerType(Qt::PreciseTimer);
    Timer1.setInterval(2500);
    Timer1.setSingleShot(false);
    connect(&Timer1, &QTimer::timeout, this, &SplashWindow::Timer1_Timer);
    Timer1.start();
}

void SplashWindow::Form_Resize()
{
    // Both showEvent and resizeEvent call this, so the flag keeps the topmost call to a single
    // time.
    if (topmost_)
        return;
    topmost_ = true;
    SetWindowPos(this, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void SplashWindow::resizeEvent(QResizeEvent*)
{
    // A resize before the splash is shown does nothing; showEvent makes the first call.
    if (isVisible())
        Form_Resize();
}

void SplashWindow::showEvent(QShowEvent*)
{
    Form_Resize();
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // A null image leaves the splash plain white. Otherwise the image is centred: a 600×290 window
    // with a 400×200 image draws it at (100, 45).
    if (!title_.isNull())
        p.drawImage((width() - title_.width()) / 2, (height() - title_.height()) / 2, title_);
}

void SplashWindow::showMainWindow()
{
    mainWindow_->setWindowState(mainWindow_->windowState() | Qt::WindowMaximized);
    mainWindow_->show();
    mapWindow_->show();
}

void SplashWindow::Timer1_Timer()
{
    // A tick after the timer has stopped does nothing, which keeps the main window from being
    // shown twice.
    if (!Timer1.isActive())
        return;
    // The timer is stopped before close(), so closeEvent sees it inactive and does not show the
    // main window a second time.
    Timer1.stop();
    close(); // unloads the splash for good
    showMainWindow();
}

void SplashWindow::closeEvent(QCloseEvent* event)
{
    // Closed by the user before its time (Alt+F4): the program goes on with its main window
    // rather than running on with no window at all.
    if (Timer1.isActive()) {
        Timer1.stop();
        showMainWindow();
    }
    QWidget::closeEvent(event);
}

} // namespace vendral
