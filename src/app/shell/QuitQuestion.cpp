/*
 * Lets the program end at once when no lines are unsaved. Otherwise a Yes/No/Cancel box decides,
 * and Yes returns whatever saveLines reports.
 */
#include "app/shell/QuitQuestion.h"

#include "app/toolkit/Dialogs.h"

namespace vendral {

bool mayQuit(bool unsavedLines, QWidget* window, const std::function<bool()>& saveLines)
{
    if (!unsavedLines)
        return true;
    switch (MsgBox(QStringLiteral("Save the axial lines before quitting?"), StyleQuestion + StyleYesNoCancel,
                   QStringLiteral("Quitting"), window)) {
    case AnswerYes:
        return saveLines();
    case AnswerNo:
        return true;
    // Cancel, and any other answer, keep the program running.
    default:
        return false;
    }
}

} // namespace vendral
