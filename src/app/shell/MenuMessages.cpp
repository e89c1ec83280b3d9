/*
 * Shows menu messages in a question-styled box over the main window only while the switch-off box
 * reads 0, and reports failed file operations in every case.
 */
#include "app/shell/MenuMessages.h"

#include "app/shell/Controls.h"
#include "app/toolkit/Dialogs.h"

namespace vendral {

void MenuMessages::show(const QString& title, const QString& text) const
{
    if (switchedOff_->Value() == 0)
        MsgBox(text, StyleQuestion, title, window_);
}

// The switch-off box is not consulted: a failure is always reported.
void MenuMessages::reportFileFailure(const QString& title, const QString& fileName,
                                     const QString& reason) const
{
    MsgBox(QStringLiteral("The file %1 could not be used: %2").arg(fileName, reason), StyleQuestion, title,
           window_);
}

} // namespace vendral
