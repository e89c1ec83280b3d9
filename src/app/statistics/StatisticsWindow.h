#pragma once

#include "app/shell/Controls.h"

#include <QWidget>

namespace vendral {

// The statistics window of the axial map: four stacked multi-line text boxes, shown without blocking
// the main window and discarded when the user closes it.
class StatisticsWindow : public QWidget {
    Q_OBJECT

public:
    explicit StatisticsWindow(QWidget* parent = nullptr);
    TextBox* Text1 = nullptr; // counts and density, or why there are none
    TextBox* Text2 = nullptr; // where the density can be seen
    TextBox* Text3 = nullptr; // line lengths and skew
    TextBox* Text4 = nullptr; // closing remark
};

} // namespace vendral
