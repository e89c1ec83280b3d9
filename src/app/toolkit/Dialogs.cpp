#include "app/toolkit/Dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

namespace vendral {

namespace {

class RealDialogs final : public DialogSeam {
public:
    int messageBox(QWidget* parent, const QString& prompt, int style, const QString& title) override
    {
        QMessageBox box(parent);
        box.setWindowTitle(title);
        box.setText(prompt);
        if (style & StyleQuestion)
            box.setIcon(QMessageBox::Question);
        if ((style & 7) == StyleYesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::No);
        } else {
            box.setStandardButtons(QMessageBox::Ok);
        }
        const int answer = box.exec();
        if ((style & 7) == StyleYesNo)
            return answer == QMessageBox::Yes ? AnswerYes : AnswerNo;
        return AnswerOk;
    }

    std::optional<QString> openFileName(const FileDialogRequest& request) override
    {
        const QString name = QFileDialog::getOpenFileName(request.parent, QString(), request.fileName,
                                                          qtFilterFromCommonDialog(request.filter));
        if (name.isEmpty())
            return std::nullopt;
        return name;
    }

    std::optional<QString> saveFileName(const FileDialogRequest& request) override
    {
        QFileDialog dialog(request.parent, QString(), request.fileName,
                           qtFilterFromCommonDialog(request.filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }
};

RealDialogs realDialogs;
DialogSeam* current = &realDialogs;

} // namespace

DialogSeam& dialogs()
{
    return *current;
}

void setDialogs(DialogSeam* seam)
{
    current = seam ? seam : &realDialogs;
}

int MsgBox(const QString& prompt, int style, const QString& title, QWidget* parent)
{
    return dialogs().messageBox(parent, prompt, style, title);
}

QString qtFilterFromCommonDialog(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << parts[i] + QStringLiteral(" (") + patterns.simplified() + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

QString withDefaultExtension(const QString& path, const QString& defaultExt)
{
    QString ext = defaultExt;
    while (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    if (ext.isEmpty() || path.isEmpty())
        return path;
    if (!QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path + QLatin1Char('.') + ext;
    return path;
}

bool CommonDialog::ShowOpen()
{
    const std::optional<QString> name = dialogs().openFileName({parent_, Filter, DefaultExt, FileName});
    if (!name)
        return false;
    FileName = *name;
    return true;
}

bool CommonDialog::ShowSave()
{
    const std::optional<QString> name = dialogs().saveFileName({parent_, Filter, DefaultExt, FileName});
    if (!name)
        return false;
    FileName = withDefaultExtension(*name, DefaultExt);
    return true;
}

} // namespace vendral
