#pragma once

#include "app/toolkit/PictureBox.h"

#include <QWidget>

namespace vendral {

// The about box: a fixed tool window with the title picture, modeless, closed by its close box.
class AboutWindow : public QWidget {
    Q_OBJECT

public:
    explicit AboutWindow(QWidget* parent = nullptr);
    PictureBox* Picture1 = nullptr;
};

} // namespace vendral
