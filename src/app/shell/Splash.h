#pragma once

#include <QTimer>
#include <QWidget>

namespace vendral {

class Form1;

// The borderless, topmost splash window shown for 2500 milliseconds at start-up.
class SplashWindow : public QWidget {
    Q_OBJECT

public:
    explicit SplashWindow(Form1* mainWindow);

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
    Form1* mainWindow_;
    QImage title_;
    bool topmost_ = false;
};

} // namespace vendral
