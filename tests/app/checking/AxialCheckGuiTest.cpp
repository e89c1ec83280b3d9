/*
 * Drives the three-stage axial line check started by Command1 (rogue lines, disconnected lines,
 * then the position of each line, ending with the question of deleting the incorrect ones) and
 * checks what it shows and leaves behind. SceneDialogs answers each message box from a script and
 * also records what the map, the inset, Label2 and the advice panel looked like while that box was
 * up, so a test can inspect the screen in the middle of the run. Each test stores lines, scripts
 * its answers in box order and clicks Command1. It then compares the box sequence, the snapshots,
 * the stored lines, the counts and the state the check restores on exit.
 */
#include "support/ImageProbes.h"
#include "support/MainWindowFixture.h"

#include "core/text/Conversions.h"

#include <array>
#include <vector>

using namespace vendral;
using vendral::testing::MainWindowFixture;
using vendral::testing::ScriptedDialogs;

using vendral::testing::at;
using vendral::testing::near;

namespace {

// Window units at the centre of canvas pixel k, so that a 1-pixel line covers exactly that pixel.
constexpr float px(int k)
{
    // Each canvas pixel spans 15 window units, so pixel k runs from 15k to 15k + 15 and its centre
    // lies 7.5 further in; for example px(267) = 4012.5, inside pixel 267 at 4005 to 4020.
    return 15.0f * static_cast<float>(k) + 7.5f;
}

// Expected title, prompt and style of one message box. In every test below, the scripted answers
// line up one for one, in order, with the boxes of style 36.
struct Box {
    const char* title;
    const char* prompt;
    int style;
};

const Box OnlyOne{"Data Input Warning", "Only one axial line - enter more", 32};
const Box RogueBegins{"Checking Rogue Lines", "First We Check to See if There are No Rogue Lines on the Map",
                      32};
const Box RogueFound{"Rogue Lines/Points Digitised Incorrectly", "Do You Want to Delete These Lines/Points?",
                     36};
const Box NoRogue{"First Check Completed", "All Is OK - No Rogue Lines", 32};
const Box DisconnectedBegins{"Checking Disconnected Lines",
                             "Second We Check for Any Freestanding Disconnected Axial Lines", 32};
const Box DisconnectedFound{"Disconnected Lines Digitised Incorrectly",
                            "Do You Want to Delete These Disconnected Lines?", 36};
const Box NoDisconnected{"Second Check Completed", "All Is OK - No Disconnected Lines", 32};
const Box PositionBegins{"Checking Lines", "Last We Now Check the Position of Each Axial Line", 32};
const Box EachLine{"Checking Each Axial Line", "Is the Position of the Axial Line Correct?", 36};
const Box DeleteIncorrect{"Deleting Line", "Do You Want to Delete the Incorrect Axial Lines?", 36};

// Text3 holds this line at every stage, while Text5 to Text7 hold one of the three-line sets
// below: StartSet at the first box, then RogueSet, DisconnectedSet and PositionSet as each stage
// begins.
const QString CheckAdvice = "You Are Checking All Axial Lines for Correct Position and If Not, Redrawing.";
const std::array<QString, 3> StartSet{
    "If a line is in the wrong position then you should respond to the request and cancel/delete it.",
    "You should delete lines that do not intersect correctly and redraw them.",
    "If you get a disconnected line message later, then this probably means you have unwittingly clicked the "
    "mouse in the drawing window and located a point - ignore it"};
const std::array<QString, 3> RogueSet{
    "If any red points/lines appear when you check, these are caused by an unwitting click of the mouse in "
    "the map window.",
    "You should decide if these points are to be deleted - usually they are.",
    "It is still possible after you have deleted such points/lines, that you will get a disconnected line "
    "message later during the analysis - this can be ignored - see the help manual."};
const std::array<QString, 3> DisconnectedSet{
    "If any red lines appear when you check this stage, these are entirely disconnected from the system.",
    "You should decide if these points are to be deleted - usually they are.",
    "This does not identify whether parts of the system are disconnected from other parts. It does not, in "
    "fact, make any difference to the analysis but we identify it later, if it exists."};
const std::array<QString, 3> PositionSet{
    "You will need to redigitise them after you have finished this stage if they are incorrectly "
    "positioned, by starting again.",
    "However you will simply be adding to the system of lines so far.",
    "Basically you can reiterate all of these stages such as checking, deleting, and snapping in any order "
    "until you get a satisfactory axial map which meets your own requirements."};

const QColor Red(255, 0, 0);

// What the windows showed while a message box was up.
struct Scene {
    // Copies of Picture1 (map) and Picture2 (inset) taken at the moment the box was raised.
    QImage map, inset;
    QString label2;
    QColor label2Colour;
    int drawWidth = 0;
    std::array<QString, 4> panel; // Text3, Text5, Text6, Text7
    // Font sizes of the four panel boxes, in the same order as panel.
    std::array<double, 4> panelSizes{};
};

// Scripted dialogs that also take a picture of the main window at every message box.
class SceneDialogs : public ScriptedDialogs {
public:
    Form1* form = nullptr;
    std::vector<Scene> scenes;

    // The snapshot is taken before delegating, so it shows the screen as the box appeared, before
    // the answer lets the check move on. Nothing is recorded until form is set.
    int messageBox(QWidget* parent, const QString& prompt, int style, const QString& title) override
    {
        if (form) {
            Scene s{form->Picture1->Image(),
                    form->Picture2->Image(),
                    form->Label2->Caption(),
                    form->Label2->ForeColor(),
                    form->Picture1->DrawWidth(),
                    {},
                    {}};
            // Same order as Scene::panel, so index i of both arrays refers to the same text box.
            const TextBox* panel[] = {form->Text3, form->Text5, form->Text6, form->Text7};
            for (int i = 0; i < 4; ++i) {
                s.panel[static_cast<std::size_t>(i)] = panel[i]->Text();
                s.panelSizes[static_cast<std::size_t>(i)] = panel[i]->FontSize();
            }
            scenes.push_back(std::move(s));
        }
        // The base class records the box and returns the next scripted answer.
        return ScriptedDialogs::messageBox(parent, prompt, style, title);
    }
};

class AxialCheck : public MainWindowFixture {
protected:
    // form exists only after the base SetUp, so script.form can only be set here, after it.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        fix();
        script.form = form.get();
    }

    // The count is asserted first so the loop below can index both vectors. A count mismatch
    // prints every recorded title joined by " | ".
    void expectBoxes(const std::vector<Box>& expected) const
    {
        ASSERT_EQ(script.boxes.size(), expected.size()) << script.titles().join(" | ").toStdString();
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(script.boxes[i].title, expected[i].title) << "box " << i;
            EXPECT_EQ(script.boxes[i].prompt, expected[i].prompt) << "box " << i;
            EXPECT_EQ(script.boxes[i].style, expected[i].style) << "box " << i;
        }
    }

    void expectPanel(const Scene& s, const std::array<QString, 3>& set) const
    {
        EXPECT_EQ(s.panel[0], CheckAdvice);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(s.panel[i + 1], set[i]) << "Text" << i + 5;
        // Text3 is 12 point, while Text5, Text6 and Text7 are 10 point.
        EXPECT_EQ(s.panelSizes, (std::array<double, 4>{12, 10, 10, 10}));
    }

    // Whatever path the check took, it must end with an empty panel, a draw width of 1 and Label2
    // back to its default caption in black.
    void expectEndState() const
    {
        for (const TextBox* box : {form->Text3, form->Text5, form->Text6, form->Text7})
            EXPECT_EQ(box->Text(), "");
        EXPECT_EQ(form->Picture1->DrawWidth(), 1);
        EXPECT_EQ(form->Label2->Caption(), "Window Shows a Scaled Down Axial Map");
        EXPECT_EQ(form->Label2->ForeColor(), QColor(Qt::black));
    }

    SceneDialogs script;
};

// Five lines that all cross line 3; line 3 is vertical on canvas pixel column 267.
const std::vector<Segment> FiveLines{
    {1000, px(67), 7000, px(67)},   {1000, px(133), 7000, px(133)}, {px(267), 500, px(267), 5000},
    {1000, px(200), 7000, px(200)}, {1000, px(250), 7000, px(250)},
};
// A point on line 3 away from every crossing, and the same point in the inset.
constexpr float Line3X = px(267);
constexpr float Line3Y = px(166);

} // namespace

// With a single line the check stops at its first box, and only the start advice is ever shown.
TEST_F(AxialCheck, OneLineIsRefusedAndNothingIsChecked)
{
    storeLines({{1000, 1000, 3000, 3000}});
    const QImage before = form->Picture1->Image();
    form->Command1->click();

    expectBoxes({OnlyOne});
    ASSERT_EQ(script.scenes.size(), 1u);
    expectPanel(script.scenes[0], StartSet);
    EXPECT_EQ(model().lineCount, 1);
    EXPECT_EQ(storedLines(1), (std::vector<Segment>{{1000, 1000, 3000, 3000}}));
    EXPECT_EQ(form->Picture1->Image(), before);
    // Text4 keeps its heading even though expectEndState shows the other panel boxes were cleared.
    EXPECT_EQ(form->Text4->Text(), "IMPORTANT ADVICE TO USERS");
    expectEndState();
}

// With no lines there is no per-line question, so only the six stage boxes appear and no answers
// are needed. The intersections still count as computed.
TEST_F(AxialCheck, NoLineRunsAllThreeChecks)
{
    form->Command1->click();

    expectBoxes({RogueBegins, NoRogue, DisconnectedBegins, NoDisconnected, PositionBegins, DeleteIncorrect});
    // The line count in Text1 has a leading space; the junction count in Text2 has none.
    EXPECT_EQ(form->Text1->Text(), " 0");
    EXPECT_EQ(form->Text2->Text(), "0");
    EXPECT_EQ(model().junctionCount, 0);
    EXPECT_EQ(model().intersectionsComputed, 1);
    expectEndState();
}

// fiftyAcross spans 50 in x, so it is not rogue. fortyNineSquare spans 49 in both x and y, and
// point spans 0, so both are rogue. Script: Yes to deleting rogues, No to deleting the
// disconnected line, Yes that the survivor is placed correctly, No to deleting incorrect lines.
TEST_F(AxialCheck, RogueMeansBothExtentsBelowFifty)
{
    const Segment fiftyAcross{2000, px(400), 2050, px(400)};
    const Segment fortyNineSquare{1000, 6000, 1049, 6049};
    const Segment point{px(200), px(433), px(200), px(433)};
    storeLines({fiftyAcross, fortyNineSquare, point});
    script.answer({AnswerYes, AnswerNo, AnswerYes, AnswerNo});
    form->Command1->click();

    expectBoxes({RogueBegins, RogueFound, DisconnectedBegins, DisconnectedFound, PositionBegins, EachLine,
                 DeleteIncorrect});
    ASSERT_EQ(script.scenes.size(), 7u);

    const Scene& rogue = script.scenes[1];
    EXPECT_EQ(rogue.label2, "Red Points Show the Rogue Points");
    EXPECT_EQ(rogue.label2Colour, Red);
    expectPanel(rogue, RogueSet);
    const float sx = model().insetScaleX;
    const float sy = model().insetScaleY;
    // 1024.5, 6024.5 is the midpoint of fortyNineSquare and 2025 is the midpoint of fiftyAcross.
    // The inset is probed with near at scaled coordinates because it is a reduced copy.
    EXPECT_EQ(at(rogue.map, 1024.5f, 6024.5f), Red);
    EXPECT_EQ(at(rogue.map, px(200), px(433)), Red);
    EXPECT_NE(at(rogue.map, 2025, px(400)), Red);
    EXPECT_TRUE(near(rogue.inset, px(200) * sx, px(433) * sy, Red));
    EXPECT_TRUE(near(rogue.inset, 1024.5f * sx, 6024.5f * sy, Red));
    EXPECT_FALSE(near(rogue.inset, 2025 * sx, px(400) * sy, Red));

    // The first check's redraw removed the discs; the surviving line is drawn red as disconnected.
    const Scene& disconnected = script.scenes[3];
    EXPECT_EQ(disconnected.label2, "Red Lines Show the Disconnections");
    EXPECT_EQ(disconnected.label2Colour, Red);
    EXPECT_NE(at(disconnected.map, px(200), px(433)), Red);
    // fiftyAcross crosses nothing, so the second stage marks it red.
    EXPECT_EQ(at(disconnected.map, 2025, px(400)), Red);
    EXPECT_TRUE(near(disconnected.inset, 2025 * sx, px(400) * sy, Red));

    EXPECT_EQ(model().lineCount, 1);
    // Deleted lines are removed by moving the survivors forward and zeroing the slots left at the
    // end.
    EXPECT_EQ(storedLines(3), (std::vector<Segment>{fiftyAcross, {0, 0, 0, 0}, {0, 0, 0, 0}}));
    EXPECT_EQ(model().intersectionsComputed, 1); // recomputed by the second check, nothing deleted since
    EXPECT_EQ(form->Text1->Text(), " 1");
    expectEndState();
}

TEST_F(AxialCheck, DeletingLinesTwoAndFourRenumbersTheRest)
{
    storeLines(FiveLines);
    script.answer({AnswerYes, AnswerNo, AnswerYes, AnswerNo, AnswerYes, AnswerYes});
    form->Command1->click();

    expectBoxes({RogueBegins, NoRogue, DisconnectedBegins, NoDisconnected, PositionBegins, EachLine, EachLine,
                 EachLine, EachLine, EachLine, DeleteIncorrect});
    ASSERT_EQ(script.scenes.size(), 11u);
    expectPanel(script.scenes[0], StartSet);
    expectPanel(script.scenes[1], RogueSet);
    expectPanel(script.scenes[2], DisconnectedSet);
    expectPanel(script.scenes[4], PositionSet);
    // Scene 4 is the PositionBegins box, where Label2 still has its default caption. It changes
    // only once the first line is asked about, in scene 5.
    EXPECT_EQ(script.scenes[4].label2, "Window Shows a Scaled Down Axial Map");
    EXPECT_EQ(script.scenes[5].label2, "Red Lines Show Incorrect Positions");

    EXPECT_EQ(model().lineCount, 3);
    // The survivors keep their order and move down to slots 1 to 3, with the freed slots zeroed.
    EXPECT_EQ(storedLines(5),
              (std::vector<Segment>{FiveLines[0], FiveLines[2], FiveLines[4], {0, 0, 0, 0}, {0, 0, 0, 0}}));
    // A deletion leaves the intersections marked as not computed.
    EXPECT_EQ(model().intersectionsComputed, 0);
    EXPECT_EQ(form->Text1->Text(), " 3");
    expectEndState();
}

TEST_F(AxialCheck, NoForLineThreeThenKeepingEveryLine)
{
    storeLines(FiveLines);
    script.answer({AnswerYes, AnswerYes, AnswerNo, AnswerYes, AnswerYes, AnswerNo});
    form->Command1->click();

    expectBoxes({RogueBegins, NoRogue, DisconnectedBegins, NoDisconnected, PositionBegins, EachLine, EachLine,
                 EachLine, EachLine, EachLine, DeleteIncorrect});
    ASSERT_EQ(script.scenes.size(), 11u);
    const float sx = model().insetScaleX;
    const float sy = model().insetScaleY;

    // Before the third check the lines are one pixel wide.
    const Scene& before = script.scenes[4];
    EXPECT_EQ(before.drawWidth, 1);
    EXPECT_EQ(at(before.map, Line3X, Line3Y), QColor(Qt::black));
    EXPECT_NE(at(before.map, Line3X - 15, Line3Y), QColor(Qt::black));

    // Asked about line 3: drawn 3 pixels wide in black, white in the inset.
    const Scene& asked = script.scenes[7];
    EXPECT_EQ(asked.drawWidth, 3);
    EXPECT_EQ(asked.label2Colour, Red);
    for (float dx : {-15.0f, 0.0f, 15.0f})
        EXPECT_EQ(at(asked.map, Line3X + dx, Line3Y), QColor(Qt::black)) << dx;
    EXPECT_TRUE(near(asked.inset, Line3X * sx, Line3Y * sy, Qt::white));

    // Answered No: red on the map and in the inset when the next question comes.
    const Scene& rejected = script.scenes[8];
    for (float dx : {-15.0f, 0.0f, 15.0f})
        EXPECT_EQ(at(rejected.map, Line3X + dx, Line3Y), Red) << dx;
    EXPECT_TRUE(near(rejected.inset, Line3X * sx, Line3Y * sy, Red));

    // No to the deletion keeps all five; the redraw shows them black, 3 pixels wide.
    EXPECT_EQ(model().lineCount, 5);
    EXPECT_EQ(storedLines(5), FiveLines);
    // Nothing was deleted, so the junctions computed in the check stay valid.
    EXPECT_EQ(model().intersectionsComputed, 1);
    const QImage map = form->Picture1->Image();
    for (float dx : {-15.0f, 0.0f, 15.0f})
        EXPECT_EQ(at(map, Line3X + dx, Line3Y), QColor(Qt::black)) << dx;
    EXPECT_FALSE(near(form->Picture2->Image(), Line3X * sx, Line3Y * sy, Red));
    EXPECT_EQ(form->Text1->Text(), " 5");
    expectEndState();
}

// Command2 computes the single crossing before the check starts. Answering No for both lines and
// then Yes deletes them both.
TEST_F(AxialCheck, DeletingEveryLineLeavesNoJunctions)
{
    storeLines({{1000, 2000, 5000, 2000}, {3000, 1000, 3000, 4000}});
    form->Command2->click();
    ASSERT_EQ(model().junctionCount, 1);
    script.answer({AnswerNo, AnswerNo, AnswerYes});
    form->Command1->click();

    expectBoxes({RogueBegins, NoRogue, DisconnectedBegins, NoDisconnected, PositionBegins, EachLine, EachLine,
                 DeleteIncorrect});
    EXPECT_EQ(model().lineCount, 0);
    EXPECT_EQ(storedLines(2), (std::vector<Segment>{{0, 0, 0, 0}, {0, 0, 0, 0}}));
    EXPECT_EQ(model().junctionCount, 0);
    EXPECT_EQ(model().intersectionsComputed, 0);
    EXPECT_EQ(form->Text1->Text(), " 0");
    EXPECT_EQ(form->Text2->Text(), "0");
    // The map is clean again: the black line and the blue junction mark are gone.
    const QImage map = form->Picture1->Image();
    // 2000 lies on the deleted horizontal line, while 3000 and 3060 lie at and beside the junction
    // mark at (3000, 2000).
    for (const float x : {2000.0f, 3000.0f, 3060.0f}) {
        EXPECT_NE(at(map, x, 2000), QColor(Qt::black)) << x;
        EXPECT_NE(at(map, x, 2000), QColor(0, 0, 255)) << x;
    }
    expectEndState();
}

// point is rogue and apart crosses nothing. Script: delete the rogue, delete the disconnected
// line, accept both remaining lines, keep them.
TEST_F(AxialCheck, DeletionInTheFirstCheckMakesTheSecondRecomputeJunctions)
{
    const Segment point{px(400), px(400), px(400), px(400)};
    const Segment across{1000, 2000, 5000, 2000};
    const Segment down{3000, 1000, 3000, 4000};
    const Segment apart{1000, 7000, 5000, 7000};
    storeLines({point, across, down, apart});
    form->Command2->click();
    ASSERT_EQ(model().intersectionsComputed, 1);
    // Junctions of the old numbering: lines 2 and 3. Read after the deletion they would make the old
    // line 2 (new line 1) look disconnected and the isolated line look connected.
    script.answer({AnswerYes, AnswerYes, AnswerYes, AnswerYes, AnswerNo});
    form->Command1->click();

    expectBoxes({RogueBegins, RogueFound, DisconnectedBegins, DisconnectedFound, PositionBegins, EachLine,
                 EachLine, DeleteIncorrect});
    EXPECT_EQ(model().lineCount, 2);
    EXPECT_EQ(storedLines(4), (std::vector<Segment>{across, down, {0, 0, 0, 0}, {0, 0, 0, 0}}));
    // Deletions in the first two stages leave the intersections marked as not computed at the end.
    EXPECT_EQ(model().intersectionsComputed, 0);
    EXPECT_EQ(form->Text1->Text(), " 2");
    expectEndState();
}
