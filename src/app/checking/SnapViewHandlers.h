#pragma once

class QAbstractButton;

namespace vendral {

class MapView;
class GuidancePanel;
class Label;
class TextBox;
class CheckBox;

// The snapping strip above the map window, hidden until View-Merge Intersections shows it: a backdrop
// (Label4), the SNAP caption (Label3), the threshold's caption (Text10) and value (Text8), and the two
// check boxes (Check2 plots the thresholds, Check3 announces merging).
struct SnappingStrip {
    Label* Label4;
    Label* Label3;
    TextBox* Text10;
    TextBox* Text8;
    CheckBox* Check2;
    CheckBox* Check3;

    // Hidden, with its captions and the threshold 1000, as at start-up.
    void reset() const;
    void show() const;
};

// View-Merge Intersections: which junctions lie within the snap threshold of another (red) and which do
// not (blue), over a clean map with the lines only. Compute Intersections is pressed first when the
// junctions are stale.
void viewSnapThreshold(const MapView& map, GuidancePanel& guidance, const SnappingStrip& strip,
                       QAbstractButton* computeIntersections);

} // namespace vendral
