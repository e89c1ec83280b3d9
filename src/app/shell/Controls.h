#pragma once

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

class QMenu;
class QMenuBar;

namespace vendral {

// A menu of a menu bar and an entry of a menu, named as the handlers know them.
QMenu* addNamedMenu(QMenuBar* bar, const QString& caption, const char* name);
QAction* addNamedEntry(QMenu* menu, const QString& caption, const char* name, bool enabled = true);

// A text box: Text and FontSize as the handlers use them. Single-line boxes do not wrap.
class TextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr, bool multiLine = true);
    QString Text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }
    double FontSize() const { return font().pointSizeF(); }
    void setFontSize(double points);
};

// A label with Caption and ForeColor.
class Label : public QLabel {
    Q_OBJECT

public:
    explicit Label(QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    QColor ForeColor() const { return foreColor_; }
    void setForeColor(const QColor& colour);

private:
    QColor foreColor_{Qt::black};
};

// A command button whose caption wraps over several lines, as the button column needs.
class CommandButton : public QPushButton {
    Q_OBJECT

public:
    explicit CommandButton(const QString& caption, QWidget* parent = nullptr);
    QString Caption() const { return text(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A check box with Value 0 (unchecked) or 1 (checked).
class CheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit CheckBox(const QString& caption, QWidget* parent = nullptr);
    int Value() const { return isChecked() ? 1 : 0; }
    void setValue(int value) { setChecked(value != 0); }
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    void setForeColor(const QColor& colour);

protected:
    // The caption wraps over several lines when the box is narrow; all of the box takes clicks.
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// A progress bar that repaints at once, so that a long computation shows it moving.
class ProgressBar : public QProgressBar {
    Q_OBJECT

public:
    explicit ProgressBar(QWidget* parent = nullptr) : QProgressBar(parent) {}
    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    int Value() const { return value(); }
    void setMin(int v) { setMinimum(v); }
    void setMax(int v) { setMaximum(v); }
    // Sets the value and repaints at once when the filled part has grown visibly.
    void setValueNow(int v);

private:
    int paintedFill_ = -1;
};

} // namespace vendral
