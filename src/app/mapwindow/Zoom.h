#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vendral {

class MapView;

// The zoom strip: zoom in (Command15), zoom out (Command16) and FIX (Command17), shown while the
// drawing scale is open.
struct ZoomStrip {
    QWidget* zoomIn;
    QWidget* zoomOut;
    QWidget* fix;

    void show() const;
    void hide() const;
};

// Makes the map window's current size zoom factor 1.0 and lays out the guidance column for it with the
// given advice; the intersections go stale.
using ScaleRestart = std::function<void(const QString& advice)>;

// One zoom step in or out, the map repainted from the map store at the new size. Zooming in stops
// before the map window would show more than the largest picture the program opens.
void zoomIn(const MapView& map);
void zoomOut(const MapView& map);
// FIX: the zoom strip hidden, the scale restarted at the map window's size, drawing enabled.
void fixScale(const MapView& map, const ZoomStrip& strip, const ScaleRestart& restartScale);

} // namespace vendral
