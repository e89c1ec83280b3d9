#include "app/toolkit/Dialogs.h"

#include "app/toolkit/Placement.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>

namespace vendral {

namespace {

QPointer<QWidget> keepClearWidget;
QPointer<QWidget> lastOwner;

// The window that owns a box while it is open, made active and raised again when it closes.
class OwnerWindow {
public:
    explicit OwnerWindow(QWidget* requested)
    {
        // Between two boxes of one command no window is active yet: the owner of the last box is
        // the one the user is working in, about to be active again.
        QWidget* active = QApplication::activeWindow();
        if (active)
            owner_ = active;
        else if (lastOwner && lastOwner->isVisible())
            owner_ = lastOwner;
        else if (requested)
            owner_ = requested->window();
    }
    ~OwnerWindow()
    {
        lastOwner = owner_;
        if (owner_ && owner_->isVisible()) {
            owner_->raise();
            owner_->activateWindow();
        }
    }
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;

    QWidget* get() const { return owner_; }

private:
    QPointer<QWidget> owner_;
};

// Moves a box clear of the widget in force, on the owner's screen.
void placeClearOfKeptWidget(QWidget& box, const QWidget* owner)
{
    const QWidget* kept = keepClearWidget;
    if (!kept || !kept->isVisible())
        return;
    const QScreen* screen = kept->screen();
    if (!screen)
        return;
    const QMargins decoration = decorationOf(owner ? owner->window() : kept->window());
    const QSize frame = box.size().grownBy(decoration);
    const QPoint frameTopLeft = clearOf(frame, screen->availableGeometry(), globalRect(kept));
    // A window's position is its frame's; moving it also keeps the box from being centred anew.
    box.move(frameTopLeft);
}

// Window managers write titles in a bold, wide sans-serif beside an icon and three buttons: a box
// sized for its prompt alone would cut a long title short. A row as wide as the title needs, added
// beneath the box's own rows once they are all set up, widens it, and keeps it wide whenever it
// lays itself out again.
void keepTitleWhole(QMessageBox& box)
{
    QFont titleFont(QStringLiteral("Sans Serif"), box.font().pointSize());
    titleFont.setBold(true);
    constexpr int TitleBarControls = 120;
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + TitleBarControls;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
}

// A message box that takes its final size when shown and only then, before it appears on the
// screen, moves clear of the widget in force.
class PlacedMessageBox final : public QMessageBox {
public:
    explicit PlacedMessageBox(QWidget* owner) : QMessageBox(owner), owner_(owner) {}

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        placeClearOfKeptWidget(*this, owner_);
    }

private:
    QPointer<QWidget> owner_;
};

class RealDialogs final : public DialogSeam {
public:
    int messageBox(QWidget* parent, const QString& prompt, int style, const QString& title) override
    {
        PlacedMessageBox box(parent);
        box.setWindowTitle(title);
        box.setText(prompt);
        if (style & StyleQuestion)
            box.setIcon(QMessageBox::Question);
        const int buttons = style & 7;
        if (buttons == StyleYesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::No);
        } else if (buttons == StyleYesNoCancel) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::Cancel);
        } else {
            box.setStandardButtons(QMessageBox::Ok);
        }
        keepTitleWhole(box);
        const int answer = box.exec();
        if (buttons == StyleYesNo)
            return answer == QMessageBox::Yes ? AnswerYes : AnswerNo;
        if (buttons == StyleYesNoCancel)
            return answer == QMessageBox::Yes  ? AnswerYes
                   : answer == QMessageBox::No ? AnswerNo
                                               : AnswerCancel;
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

KeepBoxesClearOf::KeepBoxesClearOf(QWidget* widget) : previous_(keepClearWidget)
{
    keepClearWidget = widget;
}

KeepBoxesClearOf::~KeepBoxesClearOf()
{
    keepClearWidget = previous_;
}

QWidget* boxesKeepClearOf()
{
    return keepClearWidget;
}

int MsgBox(const QString& prompt, int style, const QString& title, QWidget* parent)
{
    const OwnerWindow owner(parent);
    return dialogs().messageBox(owner.get(), prompt, style, title);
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
    const OwnerWindow owner(parent_);
    const std::optional<QString> name = dialogs().openFileName({owner.get(), Filter, DefaultExt, FileName});
    if (!name)
        return false;
    FileName = *name;
    return true;
}

bool CommonDialog::ShowSave()
{
    const OwnerWindow owner(parent_);
    const std::optional<QString> name = dialogs().saveFileName({owner.get(), Filter, DefaultExt, FileName});
    if (!name)
        return false;
    FileName = withDefaultExtension(*name, DefaultExt);
    return true;
}

} // namespace vendral
