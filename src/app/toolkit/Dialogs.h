#pragma once

#include <QPointer>
#include <QString>

#include <optional>

class QWidget;

namespace vendral {

constexpr int StyleOkOnly = 0;
constexpr int StyleYesNoCancel = 3;
constexpr int StyleYesNo = 4;
constexpr int StyleQuestion = 32;
constexpr int AnswerOk = 1;
constexpr int AnswerCancel = 2;
constexpr int AnswerYes = 6;
constexpr int AnswerNo = 7;

struct FileDialogRequest {
    QWidget* parent = nullptr;
    QString filter; // the "description|pattern" form of CommonDialog
    QString defaultExt;
    QString fileName; // the name chosen last, offered again
};

// Every message box and file dialog goes through this seam, so tests can answer them.
class DialogSeam {
public:
    virtual ~DialogSeam() = default;
    // Returns 1 (OK), 2 (Cancel), 6 (Yes) or 7 (No).
    virtual int messageBox(QWidget* parent, const QString& prompt, int style, const QString& title) = 0;
    // The chosen path, or nothing when cancelled.
    virtual std::optional<QString> openFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFileName(const FileDialogRequest& request) = 0;
};

// The seam in force: the real dialogs unless a test has installed its own.
DialogSeam& dialogs();
// Installs a seam (nullptr restores the real dialogs). The caller keeps ownership.
void setDialogs(DialogSeam* seam);

// While one of these lives, message boxes keep clear of the widget where the screen allows: the
// steps that ask about something drawn in it must not cover it. The latest one in force counts.
class KeepBoxesClearOf {
public:
    explicit KeepBoxesClearOf(QWidget* widget);
    ~KeepBoxesClearOf();
    KeepBoxesClearOf(const KeepBoxesClearOf&) = delete;
    KeepBoxesClearOf& operator=(const KeepBoxesClearOf&) = delete;

private:
    QPointer<QWidget> previous_;
};
// The widget boxes keep clear of now, or nullptr.
QWidget* boxesKeepClearOf();

// A box or dialog belongs to the window the user was working in (the active one, else the window of
// the parent given), whichever window's handler opened it; that window is active and on top again
// when it closes, so a result window is not buried under the main window by its own menu messages.
// A modal message box: style 32 is a question icon with OK, 36 a question icon with Yes and No,
// 35 a question icon with Yes, No and Cancel.
int MsgBox(const QString& prompt, int style, const QString& title, QWidget* parent = nullptr);

// An open/save dialog that keeps the last chosen name. ShowOpen and ShowSave return false on
// Cancel (the caller's error trap); a save asks nothing about an existing file.
class CommonDialog {
public:
    bool CancelError = false;
    QString Filter;
    QString DefaultExt;
    QString FileName;

    explicit CommonDialog(QWidget* parent = nullptr) : parent_(parent) {}
    bool ShowOpen();
    bool ShowSave();

private:
    QWidget* parent_;
};

// "Text (*.txt)|*.txt" to Qt's "Text (*.txt) (*.txt)".
QString qtFilterFromCommonDialog(const QString& filter);
// Adds the default extension to a name that has none (".txt" or "txt" both give "name.txt").
QString withDefaultExtension(const QString& path, const QString& defaultExt);

} // namespace vendral
