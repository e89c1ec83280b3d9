#pragma once

#include <QString>

class QWidget;

namespace vendral {

class CheckBox;

// The menu messages, which Check1 switches off, and the reports of failed file operations, both in
// boxes over the main window.
class MenuMessages {
public:
    MenuMessages(CheckBox* switchedOff, QWidget* window) : switchedOff_(switchedOff), window_(window) {}

    // The message only informs: the command goes on whatever the answer.
    void show(const QString& title, const QString& text) const;
    // Which file and why.
    void reportFileFailure(const QString& title, const QString& fileName, const QString& reason) const;

private:
    CheckBox* switchedOff_;
    QWidget* window_;
};

} // namespace vendral
