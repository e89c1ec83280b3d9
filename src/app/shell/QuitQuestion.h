#pragma once

#include <functional>

class QWidget;

namespace vendral {

// Asked before the program ends while the project holds lines that no file keeps: "Save the
// axial lines before quitting?" with Yes, No and Cancel. True when the program may end: no
// unsaved lines, No, or Yes and saveLines succeeded. Cancel, and a save cancelled or failed,
// keep the program running.
bool mayQuit(bool unsavedLines, QWidget* window, const std::function<bool()>& saveLines);

} // namespace vendral
