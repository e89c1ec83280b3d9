#pragma once

#include <QTimer>
#include <QWidget>

namespace vendral {

// The borderless, topmost splash window shown for 2500 milliseconds at start-up, owned by the main
// window it then shows.
class SplashWindow : public QWidget {
    Q_OBJECT

public:
    SplashWindow(QWidget* mainWindow, QWidget* mapWindow);

    QTimer Timer1;
    // The first tick: closes the splash and shows the maximised main window with its map window.
    void Timer1_Timer();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Resize();
    void showMainWindow();
    QWidget* mainWindow_;
    QWidget* mapWindow_;
    QImage title_;
    bool topmost_ = false;
};

} // namespace vendral
