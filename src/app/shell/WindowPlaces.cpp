/*
 * Chooses and remembers screen positions for the secondary windows of one main window, through a
 * single child object that of() finds by name or creates. show() moves a hidden window to the
 * frame position last recorded under its object name, or to firstPlace() when there is none. It
 * then installs itself as that window's event filter, so later moves and closes update the record,
 * which is kept only in memory.
 */
#include "app/shell/WindowPlaces.h"

#include "app/toolkit/Placement.h"

#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

namespace vendral {

WindowPlaces::WindowPlaces(const QWidget* mapWindow) : QObject(mapWindow->window()), mapWindow_(mapWindow)
{
    setObjectName(QStringLiteral("windowPlaces"));
}

WindowPlaces& WindowPlaces::of(const QWidget* mapWindow)
{
    auto* places = mapWindow->window()->findChild<WindowPlaces*>(QStringLiteral("windowPlaces"),
                                                                 Qt::FindDirectChildrenOnly);
    return places ? *places : *new WindowPlaces(mapWindow);
}

void WindowPlaces::show(QWidget* window)
{
    if (!window->isVisible()) {
        const auto last = lastPlaces_.constFind(window->objectName());
        window->move(last != lastPlaces_.cend() ? *last : firstPlace(window));
        window->installEventFilter(this);
        // QPointer entries of deleted windows turn null; dropping them keeps the list from growing
        // with each reopen.
        shown_.removeAll(nullptr);
        if (!shown_.contains(window))
            shown_.append(window);
        window->show();
    }
    window->raise();
    window->activateWindow();
}

QPoint WindowPlaces::firstPlace(const QWidget* window) const
{
    const QWidget* mainWindow = mapWindow_->window();
    const QScreen* screen = mainWindow->screen();
    if (!screen)
        return window->pos();
    const QRect available = screen->availableGeometry();
    // A maximised main window has no side or bottom border, but the windows placed here do.
    constexpr int SomeBorder = 4;
    QMargins decoration = decorationOf(mainWindow);
    decoration.setLeft(std::max(decoration.left(), SomeBorder));
    decoration.setRight(std::max(decoration.right(), SomeBorder));
    decoration.setBottom(std::max(decoration.bottom(), SomeBorder));
    // For example, a 400x300 window with margins 4, 30, 4, 4 (left, top, right, bottom) needs a
    // 408x334 frame.
    const QSize frame = window->size().grownBy(decoration);

    // The menu bar above and the zoom strip and button column left of the map window stay uncovered.
    const QRect map = globalRect(mapWindow_);
    const auto* withMenus = qobject_cast<const QMainWindow*>(mainWindow);
    const int belowMenuBar =
        withMenus ? globalRect(withMenus->menuBar()).bottom() + 1 : mainWindow->mapToGlobal(QPoint(0, 0)).y();
    QPoint place = besideOnTheRight(frame, available, map, map.left(), belowMenuBar);

    // A second window does not hide the first one: it opens lower by a title bar, room allowing.
    const int step = std::max(24, decoration.top());
    // The list is walked once, in order. With step 30, place y 100, frame height 300 and available
    // bottom 799, 100+30+300 = 430 is at most 800, so y becomes 130; a window already at 130 is
    // stepped past only if it comes later in the list.
    for (const QPointer<QWidget>& other : shown_) {
        if (other && other != window && other->isVisible() && other->pos() == place &&
            place.y() + step + frame.height() <= available.bottom() + 1)
            place.ry() += step;
    }
    return place;
}

bool WindowPlaces::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Close) {
        auto* window = static_cast<QWidget*>(watched);
        // Close arrives while the window still shows, so its place is saved before it hides.
        if (window->isVisible())
            lastPlaces_.insert(window->objectName(), window->pos());
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vendral
