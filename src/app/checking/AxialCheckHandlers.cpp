// Check Axial Lines: three checks of the traced lines (rogue, disconnected, each line by eye), each
// offering to delete the lines that failed it, with the map and inset redrawn clean after each.
#include "app/checking/AxialCheckHandlers.h"

#include "app/mapwindow/MapView.h"
#include "app/shell/Controls.h"
#include "app/shell/GuidancePanel.h"
#include "app/toolkit/Colours.h"
#include "app/toolkit/Dialogs.h"
#include "app/toolkit/PictureBox.h"
#include "core/checks/LineCheck.h"
#include "core/geometry/Intersections.h"
#include "core/model/ProjectModel.h"
#include "core/text/Conversions.h"

#include <QAbstractButton>

namespace vendral {

namespace {

constexpr int StyleQuestionYesNo = StyleQuestion + StyleYesNo;

// Line i in red over the map, at the map window's current DrawWidth, and scaled into the inset.
void drawLineRed(const MapView& map, int i)
{
    const ProjectModel& m = map.model();
    const float x1 = m.LineTable(i, 1);
    const float y1 = m.LineTable(i, 2);
    const float x2 = m.LineTable(i, 3);
    const float y2 = m.LineTable(i, 4);
    map.Picture1->Line(x1, y1, x2, y2, Red);
    map.drawInsetLine(i, Red);
}

// The clean map at the current zoom with the surviving lines, and the counts that follow them.
void redrawChecked(const CheckControls& c)
{
    const MapView& map = c.map;
    ProjectModel& m = map.model();
    map.redrawLines();
    c.lineCountBox->setText(QString::fromStdString(Str(m.lineCount)));
    if (m.lineCount == 0) {
        c.junctionCountBox->setText(QStringLiteral("0"));
        m.junctionCount = 0;
    }
    map.resetInsetCaption();
}

// The end of the first two checks: offer to delete the marked lines, or say that all is well; then
// the map is redrawn with the lines that remain.
struct CheckTexts {
    QString question, questionTitle, allOk, allOkTitle;
};

void offerDeletion(const CheckControls& c, const KeepFlags& keepFlags, const CheckTexts& texts)
{
    QWidget* window = c.map.window();
    if (countMarked(keepFlags) > 0) {
        if (MsgBox(texts.question, StyleQuestionYesNo, texts.questionTitle, window) == AnswerYes)
            deleteUnflagged(c.map.model(), keepFlags);
    } else {
        MsgBox(texts.allOk, StyleQuestion, texts.allOkTitle, window);
    }
    redrawChecked(c);
}

void checkRogueLines(const CheckControls& c)
{
    const MapView& map = c.map;
    ProjectModel& m = map.model();
    QWidget* window = map.window();
    MsgBox(QStringLiteral("First We Check to See if There are No Rogue Lines on the Map"), StyleQuestion,
           QStringLiteral("Checking Rogue Lines"), window);
    c.guidance.show(GuidanceStage::CheckRogue);

    const KeepFlags keepFlags = rogueKeepFlags(segmentsOf(m));
    map.showInsetCaption(Red, QStringLiteral("Red Points Show the Rogue Points"));
    for (PictureBox* box : {map.Picture1, map.Picture2}) {
        box->setFillStyle(0);
        box->setFillColor(Red);
    }
    for (int i = 1; i <= m.lineCount; ++i) {
        if (keepFlags[static_cast<std::size_t>(i - 1)] != 0)
            continue;
        const float sumX = m.LineTable(i, 1) + m.LineTable(i, 3);
        const float midX = sumX / 2.0f;
        const float sumY = m.LineTable(i, 2) + m.LineTable(i, 4);
        const float midY = sumY / 2.0f;
        map.Picture1->Circle(midX, midY, 50, Red);
        map.insetCircle(midX, midY, 50.0f, Red);
    }

    offerDeletion(c, keepFlags,
                  {QStringLiteral("Do You Want to Delete These Lines/Points?"),
                   QStringLiteral("Rogue Lines/Points Digitised Incorrectly"),
                   QStringLiteral("All Is OK - No Rogue Lines"), QStringLiteral("First Check Completed")});
}

void checkDisconnectedLines(const CheckControls& c)
{
    const MapView& map = c.map;
    ProjectModel& m = map.model();
    QWidget* window = map.window();
    c.guidance.show(GuidanceStage::CheckDisconnected);
    MsgBox(QStringLiteral("Second We Check for Any Freestanding Disconnected Axial Lines"), StyleQuestion,
           QStringLiteral("Checking Disconnected Lines"), window);
    // The junctions are stale after a deletion in the first check, or a line drawn since they were computed.
    if (m.intersectionsComputed == 0)
        c.computeIntersections->click();

    map.showInsetCaption(Red, QStringLiteral("Red Lines Show the Disconnections"));
    const KeepFlags keepFlags = freestandingKeepFlags(m);
    for (int i = 1; i <= m.lineCount; ++i)
        if (keepFlags[static_cast<std::size_t>(i - 1)] == 0)
            drawLineRed(map, i);

    offerDeletion(c, keepFlags,
                  {QStringLiteral("Do You Want to Delete These Disconnected Lines?"),
                   QStringLiteral("Disconnected Lines Digitised Incorrectly"),
                   QStringLiteral("All Is OK - No Disconnected Lines"),
                   QStringLiteral("Second Check Completed")});
}

void checkEachLine(const CheckControls& c)
{
    const MapView& map = c.map;
    ProjectModel& m = map.model();
    QWidget* window = map.window();
    c.guidance.show(GuidanceStage::CheckPosition);
    MsgBox(QStringLiteral("Last We Now Check the Position of Each Axial Line"), StyleQuestion,
           QStringLiteral("Checking Lines"), window);

    // The line in question stands out 3 pixels wide; the redraw at the end keeps that width.
    map.Picture1->setDrawWidth(3);
    map.showInsetCaption(Red, QStringLiteral("Red Lines Show Incorrect Positions"));
    KeepFlags keepFlags(static_cast<std::size_t>(m.lineCount), 1);
    for (int i = 1; i <= m.lineCount; ++i) {
        map.drawStoredLine(i);
        const int answer = MsgBox(QStringLiteral("Is the Position of the Axial Line Correct?"),
                                  StyleQuestionYesNo, QStringLiteral("Checking Each Axial Line"), window);
        if (answer == AnswerNo) {
            keepFlags[static_cast<std::size_t>(i - 1)] = 0;
            drawLineRed(map, i);
        }
    }

    if (MsgBox(QStringLiteral("Do You Want to Delete the Incorrect Axial Lines?"), StyleQuestionYesNo,
               QStringLiteral("Deleting Line"), window) == AnswerYes)
        deleteUnflagged(m, keepFlags);
    redrawChecked(c);
}

} // namespace

void checkAxialLines(const CheckControls& c)
{
    // Every step asks about lines drawn in the map window: its boxes must not cover them.
    const KeepBoxesClearOf keepMapInView(c.map.Picture1);
    c.guidance.show(GuidanceStage::CheckStart);
    if (c.map.model().lineCount == 1) {
        MsgBox(QStringLiteral("Only one axial line - enter more"), StyleQuestion,
               QStringLiteral("Data Input Warning"), c.map.window());
    } else {
        checkRogueLines(c);
        checkDisconnectedLines(c);
        checkEachLine(c);
    }
    c.map.Picture1->setDrawWidth(1);
    c.guidance.clear();
}

} // namespace vendral
