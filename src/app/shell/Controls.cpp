/*
 * Helpers that add menus and menu entries with object names, and Qt widgets adjusted for the main
 * form. Text boxes move focus on Tab and, when single-line, neither wrap nor scroll. Labels and
 * check boxes set their text colour through the palette. The command button and check box paint
 * their own wrapped captions. The progress bar repaints at once, but only when its filled width
 * changes by a whole pixel.
 */
#include "app/shell/Controls.h"

#include <QMenu>
#include <QMenuBar>
#include <QPainter>

#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace vendral {

QMenu* addNamedMenu(QMenuBar* bar, const QString& caption, const char* name)
{
    QMenu* menu = bar->addMenu(caption);
    // The object name is what lookups by name and QObject::objectName() see; it is taken as
    // Latin-1 text.
    menu->setObjectName(QLatin1String(name));
    return menu;
}

QAction* addNamedEntry(QMenu* menu, const QString& caption, const char* name, bool enabled)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setEnabled(enabled);
    return action;
}

TextBox::TextBox(QWidget* parent, bool multiLine) : QPlainTextEdit(parent)
{
    // Tab moves focus to the next control instead of inserting a tab character.
    setTabChangesFocus(true);
    if (multiLine) {
        // Lines start at the border, as the boxes' heights are reckoned: a box of two lines' height
        // shows two lines, where the default margin would leave room for one.
        document()->setDocumentMargin(0);
    } else {
        // Single-line boxes have no wrapping and no scroll bars, so text longer than the box is
        // cut off at the right edge.
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

void TextBox::setFontSize(double points)
{
    // The current font is copied so that only the point size changes; family and weight stay.
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

Label::Label(QWidget* parent) : QLabel(parent)
{
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Label::setForeColor(const QColor& colour)
{
    // The colour is kept apart from the palette so that ForeColor returns exactly what was last
    // set.
    foreColor_ = colour;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void CommandButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // Caption and icon are cleared from the option so the style draws only the button face. Both
    // are then drawn below in their own places.
    option.text.clear();
    option.icon = QIcon();
    p.drawControl(QStyle::CE_PushButton, option);
    if (!icon().isNull()) {
        const QSize size = iconSize();
        // The icon is centred with integer halves: a 26-pixel icon in a 40-pixel-wide button
        // starts at x = 7.
        const QRect r(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
        icon().paint(&p, r);
    }
    if (!caption.isEmpty()) {
        // A disabled button takes the disabled text colour, so its caption greys out like a
        // standard button's.
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        // The caption is inset 3 pixels at the sides and 2 at top and bottom, centred and wrapped
        // at word breaks. When an icon is also set, the caption is drawn over it.
        p.drawText(rect().adjusted(3, 2, -3, -2), Qt::AlignCenter | Qt::TextWordWrap, caption);
    }
}

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {}

void CheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    // The style's indicator keeps its left edge and size but is centred vertically in the box,
    // whatever the box's height.
    option.rect =
        QRect(indicator.left(), (height() - indicator.height()) / 2, indicator.width(), indicator.height());
    p.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);
    // The caption starts 6 pixels right of the indicator and wraps within the width that remains.
    const int textLeft = option.rect.right() + 6;
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(textLeft, 0, width() - textLeft, height()),
               Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text());
}

void CheckBox::setForeColor(const QColor& colour)
{
    // Unlike Label, the colour is not stored; it lives only in the palette's WindowText role.
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

void ProgressBar::setValueNow(int v)
{
    // value() is read back afterwards rather than using v: QProgressBar ignores a value outside
    // its range, so an out-of-range v leaves the fill as it was.
    setValue(v);
    // A hidden bar only stores the value, and paintedFill_ keeps the last painted width.
    if (!isVisible())
        return;
    // Repainting a long computation's every step would cost more than the steps themselves.
    const int span = std::max(1, maximum() - minimum());
    // The filled width in pixels, computed in long long so that the product (value − minimum) ×
    // width cannot overflow int. With range 0..1000 and a width of 200, values 0 to 4 give fill 0
    // and value 5 gives 1, so only every fifth step repaints.
    const int fill = static_cast<int>(static_cast<long long>(value() - minimum()) * width() / span);
    if (fill != paintedFill_) {
        paintedFill_ = fill;
        // repaint() paints synchronously, unlike update(), so the bar moves even while a
        // computation keeps the event loop from running.
        repaint();
    }
}

} // namespace vendral
