/*
 * These tests drive the two analysis commands of the main window through the fixture. Command3
 * analyses the lines and draws its result on Form3; Command4 analyses the junctions and draws its
 * result on Form4. Each test traces segments into the model, clicks a button and then reads back
 * model values, pixels on the result canvases and the message boxes that the fixture's dialogs
 * recorded. Parameterised cases check values and drawn sizes for small networks. The other tests
 * cover warnings on degenerate input, guidance texts, window sizing, canvases and values kept
 * between runs, discarded windows and the progress-bar threshold.
 */
#include "app/analysis/AnalysisFixture.h"

#include "app/toolkit/Units.h"

#include <QProgressBar>

#include <ostream>
#include <string>
#include <vector>

using namespace vendral;
using vendral::testing::allPixels;
using vendral::testing::AnalysisFixture;
using vendral::testing::holdsColour;

namespace {

// Title shared by every data-input warning these tests expect; each warning is also checked for
// style 32.
const QString warningTitle = QStringLiteral("Data Input Warning");
// Expected once per line that crosses no other line, so three isolated lines give three identical
// boxes.
const QString isolatedText = QStringLiteral(
    "I think you have an axial line disconnected from the rest of the system, I will proceed anyway");

// A point on a drawn line where its width is measured, across the line.
struct Probe {
    // Drawing units on the map, 15 to a pixel as the divisions by 15 elsewhere show.
    float x, y;
    // True for a horizontal line, which selects columnRun to measure across it; false selects
    // rowRun for a vertical line.
    bool horizontal;
    // Expected run of red pixels: in these cases 11 for a line of value 1 and 1 for a line of
    // value 0.
    int width;
};

// One primal network: lines are traced in order, so values[i] is the expected LineValues of line i
// + 1.
struct PrimalCase {
    std::string name;
    std::vector<Segment> lines;
    std::vector<float> values;
    std::vector<Probe> probes;
};

// A horizontal and a vertical line crossing at (4500, 3000): two lines joined by one junction.
const std::vector<Segment> crossingPair = {{1500, 3000, 7500, 3000}, {4500, 1500, 4500, 7500}};
// The vertical middle line crosses both horizontals, at (4500, 1500) and (4500, 3750); the two
// horizontals never meet.
const std::vector<Segment> chainOfThree = {
    {1500, 1500, 7500, 1500}, {4500, 750, 4500, 4500}, {1500, 3750, 7500, 3750}};
// Lines i and i + 1 cross, nothing else: junctions J1, J2, J3 along the chain.
const std::vector<Segment> chainOfFour = {
    {750, 1500, 3750, 1500}, {3000, 750, 3000, 4500}, {2250, 3750, 6750, 3750}, {6000, 3000, 6000, 7500}};
// Two lines that cross each other and nothing else, placed below the networks above.
const std::vector<Segment> separatePair = {{1500, 6000, 3000, 6000}, {2250, 5250, 2250, 6750}};
const std::vector<Segment> triangle = {
    {1500, 6750, 7500, 6750}, {2250, 7500, 5250, 1500}, {6750, 7500, 3750, 1500}};

std::vector<Segment> joined(std::vector<Segment> a, const std::vector<Segment>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

using Analysis = AnalysisFixture;

// Lets a failing parameterised test print the case by its name instead of its bytes.
void PrintTo(const PrimalCase& c, std::ostream* os)
{
    *os << c.name;
}

class PrimalCases : public Analysis, public ::testing::WithParamInterface<PrimalCase> {};

// A successful primal run must give each line its value, stroke each line in red at the expected
// width, show no message and leave the map window's draw width at 1.
TEST_P(PrimalCases, ValuesAndRedWidthsOnForm3)
{
    const PrimalCase& c = GetParam();
    traceLines(c.lines);
    form->Command3->click();

    ASSERT_NE(form->loadedForm3(), nullptr);
    for (std::size_t i = 0; i < c.values.size(); ++i)
        EXPECT_NEAR(model().LineValues(static_cast<int>(i) + 1), c.values[i], 1e-6) << "line " << i + 1;
    // Widths are read on Form3's own canvas, which is separate from the map window.
    const PictureBox* canvas = form->loadedForm3()->Picture1;
    for (const Probe& p : c.probes) {
        const int drawn = p.horizontal ? columnRun(canvas, p.x, p.y, red) : rowRun(canvas, p.x, p.y, red);
        EXPECT_EQ(drawn, p.width) << "at " << p.x << ", " << p.y;
    }
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(form->Picture1->DrawWidth(), 1);
}

// The lambda names each instance after its case, for example
// Analysis/PrimalCases.ValuesAndRedWidthsOnForm3/ChainOfThree.
INSTANTIATE_TEST_SUITE_P(
    Analysis, PrimalCases,
    ::testing::Values(PrimalCase{"TwoCrossingLines",
                                 crossingPair,
                                 {1, 1},
                                 {{2250, 3000, true, 11}, {4500, 5250, false, 11}}},
                      PrimalCase{"ChainOfThree",
                                 chainOfThree,
                                 {0, 1, 0},
                                 {{2250, 1500, true, 1}, {4500, 3000, false, 11}, {2250, 3750, true, 1}}},
                      // The pair's total depths of 1 are the smallest possible: value 1 beside the chain.
                      PrimalCase{"SeparatePairBesideANetwork",
                                 joined(chainOfThree, separatePair),
                                 {0, 0.25f, 0, 1, 1},
                                 {{2250, 1500, true, 1}, {1650, 6000, true, 11}, {2250, 5550, false, 11}}}),
    [](const auto& info) { return info.param.name; });

// Three parallel lines with no crossings: the analysis warns once per line, still finishes, gives
// every line value 1 and draws the 11-pixel stroke used for that value.
TEST_F(Analysis, LinesWithoutJunctionsAreEachReportedAndAllTakeOne)
{
    traceLines({{1500, 1500, 7500, 1500}, {1500, 3000, 7500, 3000}, {1500, 4500, 7500, 4500}});
    form->Command3->click();

    ASSERT_EQ(dialogs.boxes.size(), 3u);
    for (const auto& box : dialogs.boxes) {
        EXPECT_EQ(box.title, warningTitle);
        EXPECT_EQ(box.prompt, isolatedText);
        EXPECT_EQ(box.style, 32);
    }
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(model().LineValues(i), 1.0f);
    EXPECT_EQ(columnRun(form->loadedForm3()->Picture1, 3000, 3000, red), 11);
    // The bar stays hidden because three lines are far below the threshold that ProgressBarRuns
    // checks.
    EXPECT_TRUE(form->ProgressBar1->isHidden());
}

// With no lines at all, Command3 still creates and shows Form3, on a black canvas of the default
// 8955-unit width, and shows no warning.
TEST_F(Analysis, NoLinesShowsAnEmptyForm3)
{
    form->Command3->click();

    ResultWindow* form3 = form->loadedForm3();
    ASSERT_NE(form3, nullptr);
    EXPECT_TRUE(form3->isVisible());
    EXPECT_EQ(Width(form3->Picture1), 8955);
    EXPECT_TRUE(allPixels(form3->Picture1->Image(), black));
    EXPECT_TRUE(dialogs.boxes.empty());
}

// The first case has one line, and Command3 refuses it. The second case adds the crossing line,
// giving two lines but one junction, and Command4 refuses it.
TEST_F(Analysis, OneLineOrOneJunctionOnlyWarns)
{
    struct Case {
        CommandButton* button;
        std::vector<Segment> lines;
        QString text;
    };
    // Each case adds to the lines of the one before.
    const Case cases[] = {
        {form->Command3, {crossingPair[0]}, QStringLiteral("Only one axial line - enter more")},
        {form->Command4,
         {crossingPair[1]},
         QStringLiteral("Only one junction/node - enter more axial lines if you need this function")},
    };
    // Marker values that the refused runs must leave in place.
    model().LineValues(1) = 0.5f;
    model().JunctionValues(1) = 0.5f;
    for (const Case& c : cases) {
        traceLines(c.lines);
        // Each case counts only its own message boxes.
        dialogs.boxes.clear();
        // A width other than 1, so the check below shows that the warning path resets it too.
        form->Picture1->setDrawWidth(4);
        c.button->click();

        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].title, warningTitle);
        EXPECT_EQ(dialogs.boxes[0].prompt, c.text);
        EXPECT_EQ(dialogs.boxes[0].style, 32);
        EXPECT_EQ(form->Picture1->DrawWidth(), 1);
    }
    // Command4 did compute the intersections before it warned: one junction was found.
    EXPECT_EQ(model().junctionCount, 1);
    // A refused run creates neither result window.
    EXPECT_EQ(form->loadedForm3(), nullptr);
    EXPECT_EQ(form->loadedForm4(), nullptr);
    EXPECT_EQ(model().LineValues(1), 0.5f);
    EXPECT_EQ(model().JunctionValues(1), 0.5f);
}

TEST_F(Analysis, MapWindowDrawWidthIsOneAfterEveryPathWithCurrentIntersections)
{
    struct Case {
        std::string name;
        std::vector<Segment> lines;
        bool dual;
    };
    // The intersections are current, so their computation does not reset the width on the way.
    const Case cases[] = {
        {"one line", {crossingPair[0]}, false},
        {"one junction", crossingPair, true},
        {"primal", chainOfThree, false},
        {"dual", chainOfThree, true},
    };
    for (const Case& c : cases) {
        form->Command5->click();
        model().drawingEnabled = -1;
        traceLines(c.lines);
        // The intersections are made current here, before each analysis click.
        form->Command2->click();
        // Set after Command2, so the width of 4 is what each analysis path finds and must bring
        // back to 1.
        form->Picture1->setDrawWidth(4);

        (c.dual ? form->Command4 : form->Command3)->click();
        EXPECT_EQ(form->Picture1->DrawWidth(), 1) << c.name;
    }
}

// The lines are traced without Command2, so the intersections are stale when Command3 runs.
TEST_F(Analysis, GuidanceTextsInsetAndStaleIntersections)
{
    traceLines(chainOfThree);
    // Label2 and Picture2 are put in an altered state so the checks below show that computing the
    // intersections resets both.
    form->Label2->setForeColor(Qt::red);
    form->Label2->setCaption(QStringLiteral("something else"));
    form->Picture2->Line(15, 15, 300, 15, Qt::green);
    form->Picture2->setDrawWidth(5);
    form->Picture2->setFillStyle(1);

    // The intersections are computed first, and their texts replace the analysis's own.
    form->Command3->click();
    // Command3 computed the intersections itself: the flag is set and the chain's two junctions
    // exist.
    EXPECT_EQ(model().intersectionsComputed, 1);
    EXPECT_EQ(model().junctionCount, 2);
    // Whatever the intersection step wrote into Text3 is kept here, for comparison with Command2's
    // own text below.
    const QString afterComputing = form->Text3->Text();
    EXPECT_NE(afterComputing,
              QStringLiteral("In the New Window, We Show the Integration/Access Values of Each Axial Line."));
    EXPECT_EQ(form->Label2->ForeColor(), QColor(Qt::black));
    EXPECT_EQ(form->Label2->Caption(), QStringLiteral("Window Shows a Scaled Down Axial Map"));
    // Picture2 is cleared to white, so the green line is gone.
    EXPECT_FALSE(holdsColour(form->Picture2->Image(), QColor(Qt::green)));
    EXPECT_TRUE(holdsColour(form->Picture2->Image(), white));
    EXPECT_EQ(form->Picture2->DrawWidth(), 1);
    EXPECT_EQ(form->Picture2->FillStyle(), 0);
    // Clicking Command2 rewrites the same Text3, which confirms that the stale-intersections run
    // left the intersection texts in place.
    form->Command2->click();
    EXPECT_EQ(form->Text3->Text(), afterComputing);

    struct Case {
        CommandButton* button;
        QString text3, text5, text6, text7;
    };
    // With the intersections now current, each analysis writes its own four texts.
    const Case cases[] = {
        {form->Command3,
         QStringLiteral("In the New Window, We Show the Integration/Access Values of Each Axial Line."),
         QStringLiteral(
             "The integration or access values represent 'how close' one line is to all others, ie: "
             "proximity or accessibility"),
         QStringLiteral("This is the concept of depth used in space syntax"),
         QStringLiteral(
             "It is the number of twists in each street segment from one line to any other summed over all "
             "lines. It can be computed for a fixed number N of lines away from the line in question")},
        {form->Command4,
         QStringLiteral("In this Window, We Show the Integration/Access Values of Each Junction/Node."),
         QStringLiteral("The integration values represent 'how close' one junction is to all others, ie: "
                        "proximity/accessibility"),
         QStringLiteral("This is the same as the concept of depth in space syntax"),
         QStringLiteral(
             "It is the number of junctions from one junction to any other summed over all junctions. It "
             "can be computed for a fixed number N of junctions away from the junction in question")},
    };
    for (const Case& c : cases) {
        // Text4 is not among the analysis texts and must survive the click.
        form->Text4->setText(QStringLiteral("kept"));
        // The size of 20 shows that the analysis sets the sizes: 12 for Text3 and 10 for the other
        // three.
        for (TextBox* box : {form->Text3, form->Text5, form->Text6, form->Text7})
            box->setFontSize(20);
        c.button->click();
        EXPECT_EQ(form->Text3->Text(), c.text3);
        EXPECT_EQ(form->Text5->Text(), c.text5);
        EXPECT_EQ(form->Text6->Text(), c.text6);
        EXPECT_EQ(form->Text7->Text(), c.text7);
        EXPECT_EQ(form->Text3->FontSize(), 12);
        for (TextBox* box : {form->Text5, form->Text6, form->Text7})
            EXPECT_EQ(box->FontSize(), 10);
        EXPECT_EQ(form->Text4->Text(), QStringLiteral("kept"));
    }
}

// The result canvases copy the map canvas's size, 7500 by 6000. The windows come out 350 units
// wider and 1000 taller than their canvases.
TEST_F(Analysis, ResultWindowsAreShownAndSizedLikeTheMapWindow)
{
    traceLines(chainOfThree);
    form->Picture1->setBoxSize(7500, 6000);
    struct Case {
        CommandButton* button;
        // Member-function pointer, so one loop body can fetch Form3 or Form4 without creating it.
        ResultWindow* (Form1::*loaded)() const;
    };
    for (const Case& c :
         {Case{form->Command3, &Form1::loadedForm3}, Case{form->Command4, &Form1::loadedForm4}}) {
        c.button->click();
        // loadedForm3 and loadedForm4 return null until the window exists, so a non-null result
        // proves the click created it.
        ResultWindow* w = (form.get()->*c.loaded)();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(Width(w->Picture1), 7500);
        EXPECT_EQ(Height(w->Picture1), 6000);
        EXPECT_EQ(Width(w), 7850);
        EXPECT_EQ(Height(w), 7000);
        EXPECT_TRUE(w->centralWidget()->rect().contains(w->Picture1->geometry()));

        // A minimised window comes back in its normal state.
        w->setWindowState(Qt::WindowMinimized);
        c.button->click();
        EXPECT_EQ(w->windowState(), Qt::WindowNoState);
    }
}

TEST_F(Analysis, CanvasIsNotClearedAndLaterValuesAreKept)
{
    traceLines(crossingPair);
    model().LineValues(4) = 0.75f;
    model().JunctionValues(3) = 0.75f;
    form->Command3->click();
    // Form4 is shown early so a green mark can be drawn on it before its first analysis.
    form->Form4()->showSizedLike(form->Picture1);
    for (ResultWindow* w : {form->Form3(), form->Form4()})
        w->Picture1->Line(7500, 8250, 8250, 8250, Qt::green);

    traceLine(3000, 6000, 6000, 6000); // crosses line 2 only: line 1 becomes an end of a chain
    form->Command3->click();
    form->Command4->click();

    // Neither run cleared its canvas: the green marks drawn between runs survive.
    for (ResultWindow* w : {form->Form3(), form->Form4()})
        EXPECT_EQ(pixelAt(w->Picture1, 7800, 8250), QColor(Qt::green)) << w->objectName().toStdString();
    // The first run's 11-pixel stroke of line 1 stays under the new 1-pixel one.
    EXPECT_EQ(columnRun(form->Form3()->Picture1, 2250, 3000, red), 11);
    const float lineValues[] = {0, 1, 0, 0.75f};
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(model().LineValues(i), lineValues[i - 1]) << "line " << i;
    const float junctionValues[] = {1, 1, 0.75f};
    for (int a = 1; a <= 3; ++a)
        EXPECT_EQ(model().JunctionValues(a), junctionValues[a - 1]) << "junction " << a;
}

// Closing Form3 deletes it once the deferred delete is delivered, so the next Command3 builds a
// new blank window and draws on it afresh.
TEST_F(Analysis, ClosedResultWindowIsDiscardedAndComesBackBlank)
{
    traceLines(crossingPair);
    form->Command3->click();
    form->Form3()->Picture1->Line(7500, 8250, 8250, 8250, Qt::green);
    form->Form3()->close();
    // The close only schedules deletion; this delivers it, so loadedForm3 can report null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->loadedForm3(), nullptr);

    form->Command3->click();
    ASSERT_NE(form->loadedForm3(), nullptr);
    EXPECT_FALSE(holdsColour(form->loadedForm3()->Picture1->Image(), QColor(Qt::green)));
    EXPECT_EQ(columnRun(form->loadedForm3()->Picture1, 2250, 3000, red), 11);
}

// elements is the number of lines analysed when dual is false, or of junctions when it is true.
struct ProgressCase {
    int elements;
    bool dual;
};

void PrintTo(const ProgressCase& c, std::ostream* os)
{
    *os << c.elements << (c.dual ? " junctions" : " lines");
}

class ProgressBarRuns : public Analysis, public ::testing::WithParamInterface<ProgressCase> {};

// The bar must appear only when an analysis has more than 30 elements. When shown, it must count
// one step per element and it must always end hidden.
TEST_P(ProgressBarRuns, ShownOnlyForMoreThanThirtyElements)
{
    const ProgressCase c = GetParam();
    // One long line crossed by short ones: as many lines as elements in the primal, as many
    // crossings in the dual.
    traceLine(150, 4500, 8850, 4500);
    // The primal needs elements lines, so elements - 1 crossers beside the long line; the dual
    // needs one crossing per junction. For 31 junctions the last crosser sits at x = 8400, still
    // on the long line.
    const int crossers = c.dual ? c.elements : c.elements - 1;
    for (int k = 0; k < crossers; ++k)
        traceLine(300 + 270.0f * k, 3750, 300 + 270.0f * k, 5250);
    // Intersections are computed before the listener is connected, so only the analysis's own bar
    // updates are counted.
    form->Command2->click();

    ProgressBar* bar = form->ProgressBar1;
    int stepsWhileShown = 0;
    bool everShown = false;
    // Records whether the bar was ever visible while its value changed, and counts visible steps
    // past the first value.
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int value) {
        everShown = everShown || !bar->isHidden();
        if (!bar->isHidden() && value > 1)
            ++stepsWhileShown;
    });
    (c.dual ? form->Command4 : form->Command3)->click();

    const bool shown = c.elements > 30;
    EXPECT_EQ(everShown, shown);
    EXPECT_EQ(bar->Value(), c.elements);
    EXPECT_TRUE(bar->isHidden());
    if (shown) {
        // For 31 elements: Max 32, Min 1, the value stepping from 2 to 31 while shown (30 counted
        // steps) and ending at 31.
        EXPECT_EQ(bar->Max(), c.elements + 1);
        EXPECT_EQ(bar->Min(), 1);
        EXPECT_EQ(stepsWhileShown, c.elements - 1);
    }
    EXPECT_TRUE(dialogs.boxes.empty());
}

// Instances are named by mode and size: Primal30, Primal31, Dual30 and Dual31.
INSTANTIATE_TEST_SUITE_P(Analysis, ProgressBarRuns,
                         ::testing::Values(ProgressCase{30, false}, ProgressCase{31, false},
                                           ProgressCase{30, true}, ProgressCase{31, true}),
                         [](const auto& info) {
                             return (info.param.dual ? std::string("Dual") : std::string("Primal")) +
                                    std::to_string(info.param.elements);
                         });

// values are the expected JunctionValues in junction order; radii are the expected disc radii in
// drawing units.
struct DualCase {
    std::string name;
    std::vector<Segment> lines;
    std::vector<float> values;
    std::vector<int> radii;
};

void PrintTo(const DualCase& c, std::ostream* os)
{
    *os << c.name;
}

class DualCases : public Analysis, public ::testing::WithParamInterface<DualCase> {};

// Each junction must get its value and a red disc of the expected radius at its position. The
// lines must be drawn white underneath, and nothing red may appear when there are no junctions.
TEST_P(DualCases, ValuesAndRedDiscsOnForm4OverWhiteLines)
{
    const DualCase& c = GetParam();
    traceLines(c.lines);
    form->Command4->click();

    // Failing here stops the loop from reading table rows that were never filled.
    ASSERT_EQ(model().junctionCount, static_cast<int>(c.values.size()));
    ASSERT_NE(form->loadedForm4(), nullptr);
    const PictureBox* canvas = form->loadedForm4()->Picture1;
    for (std::size_t i = 0; i < c.values.size(); ++i) {
        const int a = static_cast<int>(i) + 1;
        EXPECT_NEAR(model().JunctionValues(a), c.values[i], 1e-6) << "junction " << a;
        // The fill reaches to the outline, one pixel inside the radius.
        const int run = runFromCentre(canvas, model().JunctionTable(a, 3), model().JunctionTable(a, 4), red);
        // JunctionTable columns 3 and 4 hold the junction's x and y. The run in pixels is compared
        // with radius / 15, give or take 1.5 pixels of rasterising.
        EXPECT_NEAR(run, c.radii[i] / 15.0, 1.5) << "junction " << a;
        // One pixel (15 units) beyond the red run must be the disc's black outline.
        const float outlineX = model().JunctionTable(a, 3) + 15.0f * static_cast<float>(run);
        EXPECT_EQ(pixelAt(canvas, outlineX, model().JunctionTable(a, 4)), black) << "junction " << a;
    }
    const Segment& first = c.lines.front();
    // One pixel along the first line from its start point is on a white line, away from every
    // disc.
    EXPECT_EQ(pixelAt(canvas, first.x1 + 15, first.y1), white);
    EXPECT_EQ(holdsColour(canvas->Image(), red), !c.values.empty());
    EXPECT_TRUE(dialogs.boxes.empty());
}

// The expected radii fit sqrt(10000 + 50000 × value): 100 for 0, about 208 for 2/3 and about 245
// for 1.
INSTANTIATE_TEST_SUITE_P(
    Analysis, DualCases,
    ::testing::Values(
        DualCase{"Triangle", triangle, {1, 1, 1}, {245, 245, 245}},
        DualCase{"ChainOfFour", chainOfFour, {0, 1, 0}, {100, 245, 100}},
        // The pair's junction reaches no other junction: value 0 and no message.
        DualCase{"SeparatePairBesideANetwork",
                 joined(chainOfFour, {{4500, 6750, 5250, 6750}, {4875, 6000, 4875, 7500}}),
                 {2.0f / 3.0f, 1, 2.0f / 3.0f, 0},
                 {208, 245, 208, 100}},
        DualCase{"LinesWithoutJunctions", {{1500, 1500, 7500, 1500}, {1500, 3000, 7500, 3000}}, {}, {}}),
    [](const auto& info) { return info.param.name; });

} // namespace
