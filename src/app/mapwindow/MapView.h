#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace vendral {

struct ProjectModel;
class PictureBox;
class Label;

// What the handlers draw on: the map window (Picture1), the inset (Picture2) with its caption beneath
// (Label2), and the map store that holds the base map at its natural size. The scales are the
// model's: the zoom factors over the base map and the inset's factors over the map window.
class MapView {
public:
    MapView(ProjectModel& model, PictureBox* mapWindow, PictureBox* inset, Label* insetCaption,
            PictureBox* mapStore);

    ProjectModel& model() const { return model_; }
    // The window the map lies in: the parent of the handlers' message boxes.
    QWidget* window() const;
    PictureBox* mapStore() const { return mapStore_; }

    // Paints the map store's picture (made persistent first) into the map window at the current zoom,
    // covering everything drawn on it.
    void paintMapFromStore() const;
    // Blanks the inset to its black background, removing the lines drawn in it.
    void clearInset() const;
    // Draws line i of LineTable in the map window (black) and in the inset (white, scaled).
    void drawStoredLine(int i) const;
    // Draws line i of LineTable in the inset, scaled by the inset's factors.
    void drawInsetLine(int i, const QColor& colour) const;
    // The inset cleared and every line drawn anew in white.
    void redrawInset() const;
    // The clean map at the current zoom with every stored line over it, and in the inset.
    void redrawLines() const;
    // A circle at a point of the map window, scaled into the inset (the radius by the horizontal factor).
    void insetCircle(float x, float y, float radius, const QColor& colour) const;

    // The inset's caption in the given colour.
    void showInsetCaption(const QColor& colour, const QString& caption) const;
    // The inset's own caption, in black.
    void resetInsetCaption() const;

    PictureBox* const Picture1;
    PictureBox* const Picture2;
    Label* const Label2;

private:
    ProjectModel& model_;
    PictureBox* mapStore_;
};

} // namespace vendral
