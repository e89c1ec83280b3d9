#pragma once

#include <QString>

namespace vendral {

class TextBox;

// The stages whose texts the guidance panel shows, each from one set of the table in GuidancePanel.cpp.
enum class GuidanceStage {
    Tracing,           // a line begins in the map window
    OpeningMap,        // Open: what map sizes the map window can show
    NewProject,        // Clear and Reload
    Intersections,     // Compute Intersections
    CheckStart,        // Check Axial Lines, before the checks
    CheckRogue,        // the first check: rogue lines
    CheckDisconnected, // the second check: freestanding lines
    CheckPosition,     // the last check: each line by eye
    SnapView,          // View-Merge Intersections
    PrimalAnalysis,    // the axial lines' values
    DualAnalysis,      // the junctions' values
};

// The panel of texts beside the map window: Text3 names the stage in 12 points, Text4 heads the
// start-up advice in 12 points, Text5 to Text7 explain in 10 points. A box keeps its size for
// every text it shows.
class GuidancePanel {
public:
    GuidancePanel(TextBox* text3, TextBox* text4, TextBox* text5, TextBox* text6, TextBox* text7);

    // The stage's texts; a box the stage's set leaves out keeps what it shows.
    void show(GuidanceStage stage);
    // The start-up advice under the given first line.
    void showStartAdvice(const QString& firstLine);
    // Blanks Text3.
    void clearStage();
    // Blanks Text5 to Text7.
    void clearExplanations();
    // Blanks Text3 and Text5 to Text7; the heading of the advice stays.
    void clear();

private:
    TextBox* text3_;
    TextBox* text4_;
    TextBox* text5_;
    TextBox* text6_;
    TextBox* text7_;
};

} // namespace vendral
