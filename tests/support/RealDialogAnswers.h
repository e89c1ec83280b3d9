#pragma once

#include "app/toolkit/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <optional>
#include <vector>

namespace vendral::testing {

// The program's real message boxes and file dialogs, each answered as soon as it is on the screen:
// a box by its Yes or OK button, a file dialog with the chosen path or by Cancel. Records every box
// with its frame as shown. The seam that was in force comes back afterwards.
class RealDialogAnswers {
public:
    struct Shown {
        QString title;
        QRect frame;
        QPointer<QWidget> owner;
    };

    explicit RealDialogAnswers(DialogSeam& restore) : restore_(restore)
    {
        setDialogs(nullptr);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answerModal(); });
        timer_.start(5);
    }
    ~RealDialogAnswers() { setDialogs(&restore_); }
    RealDialogAnswers(const RealDialogAnswers&) = delete;
    RealDialogAnswers& operator=(const RealDialogAnswers&) = delete;

    // The path the next file dialogs accept; none cancels them.
    std::optional<QString> filePath;
    std::vector<Shown> boxes;
    int fileDialogs = 0;

private:
    void answerModal()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes.push_back({box->windowTitle(), box->frameGeometry(), box->parentWidget()});
            QAbstractButton* button = box->button(QMessageBox::Yes);
            (button ? button : box->button(QMessageBox::Ok))->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            ++fileDialogs;
            if (filePath) {
                dialog->selectFile(*filePath);
                static_cast<QDialog*>(dialog)->accept(); // as the Save button does
            } else {
                dialog->reject();
            }
        }
    }

    DialogSeam& restore_;
    QTimer timer_;
};

} // namespace vendral::testing
