#include "app/toolkit/Placement.h"

#include <QWidget>

#include <algorithm>

namespace vendral {

namespace {

// A small gap, so that a window's border never touches what it keeps clear of.
constexpr int Gap = 4;

int clampInto(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

} // namespace

QPoint besideOnTheRight(QSize frame, const QRect& screen, const QRect& beside, int minLeft, int minTop)
{
    const int besideLeft = beside.right() + 1 + Gap;
    const int fitsLeft = screen.right() + 1 - frame.width();
    const int left = besideLeft <= fitsLeft ? besideLeft : std::max(minLeft, fitsLeft);
    // Never above minTop, even when the frame is taller than the room below: its title bar stays
    // reachable and the menu bar uncovered.
    return {left, std::max(minTop, screen.top())};
}

QPoint clearOf(QSize frame, const QRect& screen, const QRect& keepClear)
{
    const int w = frame.width();
    const int h = frame.height();
    const int alongY = clampInto(keepClear.center().y() - h / 2, screen.top(), screen.bottom() + 1 - h);
    const int alongX = clampInto(keepClear.center().x() - w / 2, screen.left(), screen.right() + 1 - w);
    if (keepClear.right() + 1 + Gap + w <= screen.right() + 1)
        return {keepClear.right() + 1 + Gap, alongY};
    if (keepClear.left() - Gap - w >= screen.left())
        return {keepClear.left() - Gap - w, alongY};
    if (keepClear.bottom() + 1 + Gap + h <= screen.bottom() + 1)
        return {alongX, keepClear.bottom() + 1 + Gap};
    if (keepClear.top() - Gap - h >= screen.top())
        return {alongX, keepClear.top() - Gap - h};
    return {std::max(screen.left(), screen.right() + 1 - w), std::max(screen.top(), screen.bottom() + 1 - h)};
}

QMargins decorationOf(const QWidget* shownWindow)
{
    if (!shownWindow || !shownWindow->isVisible())
        return {};
    const QRect frame = shownWindow->frameGeometry();
    const QRect inner = shownWindow->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

QRect globalRect(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

} // namespace vendral
