#pragma once

#include "app/toolkit/Dialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

namespace vendral::testing {

// A dialog seam for tests: answers message boxes and file dialogs from a script and records
// everything that was shown. Unscripted boxes are answered OK (style 32), Yes (style 36) or
// Cancel (style 35); unscripted file dialogs are cancelled.
class ScriptedDialogs : public DialogSeam {
public:
    struct Box {
        QString title;
        QString prompt;
        int style = 0;
    };
    struct FileDialog {
        bool save = false;
        FileDialogRequest request;
    };

    ScriptedDialogs() { setDialogs(this); }
    ~ScriptedDialogs() override { setDialogs(nullptr); }

    // Answers for the next Yes/No and Yes/No/Cancel boxes, in order (6 Yes, 7 No, 2 Cancel).
    void answer(std::initializer_list<int> answers) { answers_.insert(answers_.end(), answers); }
    // The paths the next file dialogs return; nullopt is Cancel.
    void chooseFile(std::optional<QString> path)
    {
        files_.push_back({!path.has_value(), path.value_or(QString())});
    }

    int messageBox(QWidget*, const QString& prompt, int style, const QString& title) override
    {
        boxes.push_back({title, prompt, style});
        const int buttons = style & 7;
        if (buttons != StyleYesNo && buttons != StyleYesNoCancel)
            return AnswerOk;
        if (answers_.empty())
            return buttons == StyleYesNo ? AnswerYes : AnswerCancel;
        const int a = answers_.front();
        answers_.pop_front();
        return a;
    }

    std::optional<QString> openFileName(const FileDialogRequest& request) override
    {
        fileDialogs.push_back({false, request});
        return next();
    }

    std::optional<QString> saveFileName(const FileDialogRequest& request) override
    {
        fileDialogs.push_back({true, request});
        return next();
    }

    QStringList titles() const
    {
        QStringList t;
        for (const Box& b : boxes)
            t << b.title;
        return t;
    }
    QStringList prompts() const
    {
        QStringList t;
        for (const Box& b : boxes)
            t << b.prompt;
        return t;
    }

    std::vector<Box> boxes;
    std::vector<FileDialog> fileDialogs;

private:
    struct FileAnswer {
        bool cancel;
        QString path;
    };

    std::optional<QString> next()
    {
        if (files_.empty())
            return std::nullopt;
        const FileAnswer f = files_.front();
        files_.pop_front();
        if (f.cancel)
            return std::nullopt;
        return f.path;
    }

    std::deque<int> answers_;
    std::deque<FileAnswer> files_;
};

} // namespace vendral::testing
