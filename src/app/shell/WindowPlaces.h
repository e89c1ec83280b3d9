#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class QWidget;

namespace vendral {

// Where the result windows and the statistics window open: first clear of the main window's menu
// bar, of the zoom strip and button column left of the map window and of the map window itself (to
// the map's right when the screen has room, otherwise as far right as it allows), later where the
// user last left them while the program runs.
class WindowPlaces : public QObject {
    Q_OBJECT

public:
    // The places kept for the main window that holds this map window: a child of that window,
    // created on first use.
    static WindowPlaces& of(const QWidget* mapWindow);

    // Shows a hidden window at its place, or raises one already showing; either way it is active.
    void show(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowPlaces(const QWidget* mapWindow);
    QPoint firstPlace(const QWidget* window) const;

    const QWidget* mapWindow_;
    QHash<QString, QPoint> lastPlaces_; // frame positions by window name
    QList<QPointer<QWidget>> shown_;
};

} // namespace vendral
