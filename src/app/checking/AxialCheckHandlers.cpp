// Check Axial Lines: three checks of the traced lines (rogue, disconnected, each line by eye), each
// offering to delete the lines that failed it, with the map and inset redrawn clean after each.
#include "core/checks/LineCheck.h"
#include "core/geometry/Intersections.h"
#include "app/shell/Form1.h"
#include "core/text/Conversions.h"
#include "app/toolkit/Units.h"

#include <limits>

namespace vendral {

namespace {

constexpr int StyleQuestionYesNo = StyleQuestion + StyleYesNo;

const QColor& red()
{
    static const QColor colour = colourFromBgr(255);
    return colour;
}

struct GuidanceSet {
    const char* text5;
    const char* text6;
    const char* text7;
};

constexpr GuidanceSet StartSet{
    "If a line is in the wrong position then you should respond to the request and cancel/delete it.",
    "You should delete lines that do not intersect correctly and redraw them.",
    "If you get a disconnected line message later, then this probably means you have unwittingly clicked the "
    "mouse in the drawing window and located a point - ignore it"};
constexpr GuidanceSet RogueSet{
    "If any red points/lines appear when you check, these are caused by an unwitting click of the mouse in "
    "the map window.",
    "You should decide if these points are to be deleted - usually they are.",
    "It is still possible after you have deleted such points/lines, that you will get a disconnected line "
    "message later during the analysis - this can be ignored - see the help manual."};
constexpr GuidanceSet DisconnectedSet{
    "If any red lines appear when you check this stage, these are entirely disconnected from the system.",
    "You should decide if these points are to be deleted - usually they are.",
    "This does not identify whether parts of the system are disconnected from other parts. It does not, in "
    "fact, make any difference to the analysis but we identify it later, if it exists."};
constexpr GuidanceSet PositionSet{
    "You will need to redigitise them after you have finished this stage if they are incorrectly "
    "positioned, by starting again.",
    "However you will simply be adding to the system of lines so far.",
    "Basically you can reiterate all of these stages such as checking, deleting, and snapping in any order "
    "until you get a satisfactory axial map which meets your own requirements."};

void writeGuidance(Form1& form, const GuidanceSet& set)
{
    Form1::writePanel(
        form.Text3, 12,
        QStringLiteral("You Are Checking All Axial Lines for Correct Position and If Not, Redrawing."));
    Form1::writePanel(form.Text5, 10, QString::fromLatin1(set.text5));
    Form1::writePanel(form.Text6, 10, QString::fromLatin1(set.text6));
    Form1::writePanel(form.Text7, 10, QString::fromLatin1(set.text7));
}

void showInsetCaption(Label* label, const QColor& colour, const QString& caption)
{
    label->setForeColor(colour);
    label->setCaption(caption);
}

// Line i in red over the map, at the map window's current DrawWidth, and scaled into the inset.
void drawLineRed(Form1& form, int i)
{
    const ProjectModel& m = form.model();
    const float x1 = m.LineTable(i, 1);
    const float y1 = m.LineTable(i, 2);
    const float x2 = m.LineTable(i, 3);
    const float y2 = m.LineTable(i, 4);
    form.Picture1->Line(x1, y1, x2, y2, red());
    form.drawInsetLine(i, red());
}

// The clean map at the current zoom with the surviving lines, and the counts that follow them.
void redrawChecked(Form1& form)
{
    ProjectModel& m = form.model();
    form.paintMapFromStore();
    form.clearInset();
    for (int i = 1; i <= m.lineCount; ++i)
        form.drawStoredLine(i);
    form.Text1->setText(QString::fromStdString(Str(m.lineCount)));
    if (m.lineCount == 0) {
        form.Text2->setText(QStringLiteral("0"));
        m.junctionCount = 0;
    }
    showInsetCaption(form.Label2, Qt::black, QStringLiteral("Window Shows a Scaled Down Axial Map"));
}

void checkRogueLines(Form1& form)
{
    ProjectModel& m = form.model();
    MsgBox(QStringLiteral("First We Check to See if There are No Rogue Lines on the Map"), StyleQuestion,
           QStringLiteral("Checking Rogue Lines"), &form);
    writeGuidance(form, RogueSet);

    const KeepFlags keepFlags = rogueKeepFlags(segmentsOf(m));
    showInsetCaption(form.Label2, red(), QStringLiteral("Red Points Show the Rogue Points"));
    for (PictureBox* box : {form.Picture1, form.Picture2}) {
        box->setFillStyle(0);
        box->setFillColor(red());
    }
    for (int i = 1; i <= m.lineCount; ++i) {
        if (keepFlags[static_cast<std::size_t>(i - 1)] != 0)
            continue;
        const float sumX = m.LineTable(i, 1) + m.LineTable(i, 3);
        const float midX = sumX / 2.0f;
        const float sumY = m.LineTable(i, 2) + m.LineTable(i, 4);
        const float midY = sumY / 2.0f;
        form.Picture1->Circle(midX, midY, 50, red());
        const float insetX = midX * m.insetScaleX;
        const float insetY = midY * m.insetScaleY;
        const float insetRadius = 50.0f * m.insetScaleX;
        form.Picture2->Circle(insetX, insetY, insetRadius, red());
    }

    if (countMarked(keepFlags) > 0) {
        if (MsgBox(QStringLiteral("Do You Want to Delete These Lines/Points?"), StyleQuestionYesNo,
                   QStringLiteral("Rogue Lines/Points Digitised Incorrectly"), &form) == AnswerYes)
            deleteUnflagged(m, keepFlags);
    } else {
        MsgBox(QStringLiteral("All Is OK - No Rogue Lines"), StyleQuestion,
               QStringLiteral("First Check Completed"), &form);
    }
    redrawChecked(form);
}

// Flags the lines that lie on no junction. When the lines cross in more places than the junction table
// holds, a line whose crossings were not kept is not freestanding: it is judged from all its crossings,
// so that the check never offers to delete a line that crosses others.
KeepFlags freestandingKeepFlags(const ProjectModel& m)
{
    KeepFlags keepFlags = disconnectedKeepFlags(m);
    if (m.junctionCount < MaxJunctions || countMarked(keepFlags) == 0)
        return keepFlags;
    const JunctionSearch all = findJunctions(segmentsOf(m), std::numeric_limits<std::size_t>::max());
    for (const Junction& j : all.junctions) {
        keepFlags[static_cast<std::size_t>(j.first - 1)] = 1;
        keepFlags[static_cast<std::size_t>(j.second - 1)] = 1;
    }
    return keepFlags;
}

void checkDisconnectedLines(Form1& form)
{
    ProjectModel& m = form.model();
    writeGuidance(form, DisconnectedSet);
    MsgBox(QStringLiteral("Second We Check for Any Freestanding Disconnected Axial Lines"), StyleQuestion,
           QStringLiteral("Checking Disconnected Lines"), &form);
    // The junctions are stale after a deletion in the first check, or a line drawn since they were computed.
    if (m.intersectionsComputed == 0)
        form.Command2->click();

    showInsetCaption(form.Label2, red(), QStringLiteral("Red Lines Show the Disconnections"));
    const KeepFlags keepFlags = freestandingKeepFlags(m);
    for (int i = 1; i <= m.lineCount; ++i)
        if (keepFlags[static_cast<std::size_t>(i - 1)] == 0)
            drawLineRed(form, i);

    if (countMarked(keepFlags) > 0) {
        if (MsgBox(QStringLiteral("Do You Want to Delete These Disconnected Lines?"), StyleQuestionYesNo,
                   QStringLiteral("Disconnected Lines Digitised Incorrectly"), &form) == AnswerYes)
            deleteUnflagged(m, keepFlags);
    } else {
        MsgBox(QStringLiteral("All Is OK - No Disconnected Lines"), StyleQuestion,
               QStringLiteral("Second Check Completed"), &form);
    }
    redrawChecked(form);
}

void checkEachLine(Form1& form)
{
    ProjectModel& m = form.model();
    writeGuidance(form, PositionSet);
    MsgBox(QStringLiteral("Last We Now Check the Position of Each Axial Line"), StyleQuestion,
           QStringLiteral("Checking Lines"), &form);

    // The line in question stands out 3 pixels wide; the redraw at the end keeps that width.
    form.Picture1->setDrawWidth(3);
    showInsetCaption(form.Label2, red(), QStringLiteral("Red Lines Show Incorrect Positions"));
    KeepFlags keepFlags(static_cast<std::size_t>(m.lineCount), 1);
    for (int i = 1; i <= m.lineCount; ++i) {
        form.drawStoredLine(i);
        const int answer = MsgBox(QStringLiteral("Is the Position of the Axial Line Correct?"),
                                  StyleQuestionYesNo, QStringLiteral("Checking Each Axial Line"), &form);
        if (answer == AnswerNo) {
            keepFlags[static_cast<std::size_t>(i - 1)] = 0;
            drawLineRed(form, i);
        }
    }

    if (MsgBox(QStringLiteral("Do You Want to Delete the Incorrect Axial Lines?"), StyleQuestionYesNo,
               QStringLiteral("Deleting Line"), &form) == AnswerYes)
        deleteUnflagged(m, keepFlags);
    redrawChecked(form);
}

} // namespace

void Form1::Command1_Click()
{
    writeGuidance(*this, StartSet);
    if (model().lineCount == 1) {
        MsgBox(QStringLiteral("Only one axial line - enter more"), StyleQuestion,
               QStringLiteral("Data Input Warning"), this);
    } else {
        checkRogueLines(*this);
        checkDisconnectedLines(*this);
        checkEachLine(*this);
    }
    Picture1->setDrawWidth(1);
    for (TextBox* box : {Text3, Text5, Text6, Text7})
        box->setText(QString());
}

} // namespace vendral
