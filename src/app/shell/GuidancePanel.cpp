// The guidance panel and the one table of the texts it shows at each stage.
#include "app/shell/GuidancePanel.h"

#include "app/shell/Controls.h"

#include <array>

namespace vendral {

namespace {

// Each box always takes the same size: Text3 and Text4 get StageSize (12 points), Text5 to Text7
// get ExplanationSize (10 points). Both show and showStartAdvice pass these, so a box's size does
// not depend on which method wrote it last.
constexpr double StageSize = 12;
constexpr double ExplanationSize = 10;

// The texts of one stage for Text3, Text5, Text6 and Text7; nullptr leaves a box as it is.
struct GuidanceSet {
    // The key setOf matches on. Each of the eleven GuidanceStage values appears in exactly one
    // entry of the table.
    GuidanceStage stage;
    // nullptr and an empty literal differ: writeIfSet skips a nullptr entry, so the box keeps its
    // text, but it still writes an empty literal, so the box's previous text goes.
    const char* text3;
    const char* text5;
    const char* text6;
    const char* text7;
};

// Shared by the four check stages, so Text3 keeps the same heading through the checks while Text5
// to Text7 change with each one.
constexpr const char* CheckingHeading =
    "You Are Checking All Axial Lines for Correct Position and If Not, Redrawing.";

// OpeningMap is the only set with a nullptr, so it keeps whatever stage heading Text3 already
// shows. A count larger than the entries would add value-initialised sets (stage Tracing, every
// text nullptr). setOf never reaches them, because the real Tracing set comes first. A count
// smaller than the entries does not compile.
constexpr std::array<GuidanceSet, 11> GuidanceSets{{
    {GuidanceStage::Tracing, "This is the Map Window Where You Draw Axial Lines Using the Mouse.", "", "",
     ""},
    {GuidanceStage::OpeningMap, nullptr,
     "As the map window does not scroll, the map size you can load, depends on the size of screen you have. "
     "The map is measured in pixels",
     "This program has been written for a screen of size 1028 x 768.",
     " You will need to scale your map accordingly and the larger the monitor the bigger the map you will be "
     "able to display until a later version of the program enables scrolling."},
    {GuidanceStage::NewProject, "This is a New Project Where You Can Start Redrawing the Axial Map Again.",
     "", "", ""},
    {GuidanceStage::Intersections,
     "In this Window, We Show the Intersections of Each Axial Lines with Every Other.",
     "Street intersections occur where axial lines cross. The biggest problem is where you get more than two "
     "lines intersecting",
     "In such a case you need to be careful and if necessary, redraw", ""},
    {GuidanceStage::CheckStart, CheckingHeading,
     "If a line is in the wrong position then you should respond to the request and cancel/delete it.",
     "You should delete lines that do not intersect correctly and redraw them.",
     "If you get a disconnected line message later, then this probably means you have unwittingly clicked "
     "the "
     "mouse in the drawing window and located a point - ignore it"},
    {GuidanceStage::CheckRogue, CheckingHeading,
     "If any red points/lines appear when you check, these are caused by an unwitting click of the mouse in "
     "the map window.",
     "You should decide if these points are to be deleted - usually they are.",
     "It is still possible after you have deleted such points/lines, that you will get a disconnected line "
     "message later during the analysis - this can be ignored - see the help manual."},
    {GuidanceStage::CheckDisconnected, CheckingHeading,
     "If any red lines appear when you check this stage, these are entirely disconnected from the system.",
     "You should decide if these points are to be deleted - usually they are.",
     "This does not identify whether parts of the system are disconnected from other parts. It does not, in "
     "fact, make any difference to the analysis but we identify it later, if it exists."},
    {GuidanceStage::CheckPosition, CheckingHeading,
     "You will need to redigitise them after you have finished this stage if they are incorrectly "
     "positioned, by starting again.",
     "However you will simply be adding to the system of lines so far.",
     "Basically you can reiterate all of these stages such as checking, deleting, and snapping in any order "
     "until you get a satisfactory axial map which meets your own requirements."},
    {GuidanceStage::SnapView, "You Are Checking Axial Lines for Correct Junctions and If Not, Snapping.",
     "This stage lets you reposition the junctions if they are below a certain distance from each other.",
     "It shows the junctions that should be snapped and asks to you do this. ",
     "This iterative procedure snaps junctions two at a time. If the lines reposition wrongly then you must "
     "return to the check axial line stage and redraw"},
    {GuidanceStage::PrimalAnalysis,
     "In the New Window, We Show the Integration/Access Values of Each Axial Line.",
     "The integration or access values represent 'how close' one line is to all others, ie: proximity or "
     "accessibility",
     "This is the concept of depth used in space syntax",
     "It is the number of twists in each street segment from one line to any other summed over all lines. It "
     "can be computed for a fixed number N of lines away from the line in question"},
    {GuidanceStage::DualAnalysis,
     "In this Window, We Show the Integration/Access Values of Each Junction/Node.",
     "The integration values represent 'how close' one junction is to all others, ie: "
     "proximity/accessibility",
     "This is the same as the concept of depth in space syntax",
     "It is the number of junctions from one junction to any other summed over all junctions. It can be "
     "computed for a fixed number N of junctions away from the junction in question"},
}};

// A linear search through the eleven sets that returns the first one whose stage matches.
const GuidanceSet& setOf(GuidanceStage stage)
{
    for (const GuidanceSet& set : GuidanceSets)
        if (set.stage == stage)
            return set;
    // Reached only for a stage that no entry names; that stage would then show the Tracing texts.
    return GuidanceSets.front(); // every stage has a set: the table lists each one
}

// The size is set on every write, before the text. A box therefore shows its fixed size even after
// something else changed its font.
void write(TextBox* box, double size, const QString& text)
{
    box->setFontSize(size);
    box->setText(text);
}

// A nullptr skips both the size and the text. Otherwise the Latin-1 literal becomes a QString and
// is written.
void writeIfSet(TextBox* box, double size, const char* text)
{
    if (text != nullptr)
        write(box, size, QString::fromLatin1(text));
}

} // namespace

// Holds the five boxes without owning them. Every method dereferences its boxes, so none may be
// null when it is called.
GuidancePanel::GuidancePanel(TextBox* text3, TextBox* text4, TextBox* text5, TextBox* text6, TextBox* text7)
    : text3_(text3), text4_(text4), text5_(text5), text6_(text6), text7_(text7)
{
}

// Writes Text3, then Text5 to Text7, and never touches Text4, so the start-up heading stays. For
// example, show(Tracing) writes the map-window heading and blanks the three explanations, while
// show(OpeningMap) leaves Text3 as it was and fills only the explanations.
void GuidancePanel::show(GuidanceStage stage)
{
    const GuidanceSet& set = setOf(stage);
    writeIfSet(text3_, StageSize, set.text3);
    writeIfSet(text5_, ExplanationSize, set.text5);
    writeIfSet(text6_, ExplanationSize, set.text6);
    writeIfSet(text7_, ExplanationSize, set.text7);
}

// The only method that writes Text4. Unlike show, it overwrites all five boxes with no nullptr
// gaps, starting with the caller's first line.
void GuidancePanel::showStartAdvice(const QString& firstLine)
{
    write(text3_, StageSize, firstLine);
    write(text4_, StageSize, QStringLiteral("IMPORTANT ADVICE TO USERS"));
    write(
        text5_, ExplanationSize,
        QStringLiteral("This is a generalized space syntax program. It computes both the accessibilities of "
                       "axial lines and their intersections at junctions."));
    write(text6_, ExplanationSize,
          QStringLiteral("In short, the accessibilities of the primal and its dual "));
    write(
        text7_, ExplanationSize,
        QStringLiteral(" This program lets you do space syntax  the traditional way using axial lines - the "
                       "primal problem -  as well as the new way based on junctions or nodes - or the dual "
                       "problem"));
}

// Changes only the text. The font size stays, and the next write sets it again anyway.
void GuidancePanel::clearStage()
{
    text3_->setText(QString());
}

// Leaves Text3 and Text4 untouched.
void GuidancePanel::clearExplanations()
{
    for (TextBox* box : {text5_, text6_, text7_})
        box->setText(QString());
}

// Text4 is not cleared, so only showStartAdvice ever changes it.
void GuidancePanel::clear()
{
    clearStage();
    clearExplanations();
}

} // namespace vendral
