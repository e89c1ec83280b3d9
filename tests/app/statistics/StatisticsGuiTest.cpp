/*
 * Draws four axial lines and checks the text window that the statistics menu command opens. SetUp
 * draws the lines but does not compute junctions, so each test starts where the command refuses.
 * Clicking Command2 computes the junctions, and request() then shows all four paragraphs.
 * expectRefusal and expectExample check these two states. Once loaded, the window is reused by
 * later requests, which rewrite its text in place until it is closed.
 */
#include "support/ImageProbes.h"
#include "support/MainWindowFixture.h"

#include "app/toolkit/Units.h"

#include <QAction>
#include <QLocale>

#include <array>
#include <vector>

using namespace vendral;
using vendral::testing::MainWindowFixture;

using vendral::testing::at;
using vendral::testing::near;

namespace {

// Lengths 1000, 1000, 1000 and 3000; lines 1 and 2 cross at (2000, 1500), lines 3 and 4 at (4000, 1500).
const std::vector<Segment> FourLinesTwoJunctions{
    {2000, 1000, 2000, 2000}, {1500, 1500, 2500, 1500}, {4000, 1000, 4000, 2000}, {3000, 1500, 6000, 1500}};

// Worked numbers: 4 lines over 2 junctions gives the ratio 2, 2 junctions over 4 lines gives .5,
// and the upper ratio 4 lines / 4 gives 1. The doubled space before "4" is compared exactly.
const QString ExampleText1 =
    "The axial map you have drawn has  4 lines and 2 junctions. This gives a ratio of 2. lines to "
    "junctions. To give an idea of what type of map this is, had you drawn a completely linear axial map "
    "connected as a circle, then the ratio would be 1, with the same number of junctions as the number of "
    "lines. So in this case, your map is .5 times as dense in terms of junctions to lines as a map based "
    "on a string of lines arranged in a circle. Very dense axial maps have a very large number of "
    "junctions to lines but it is rare to find maps denser than the number of lines/4; in this case, this "
    "upper ratio would be 1.";
const QString ExampleText2 =
    "You can get an idea of this density in the snapshot of axial lines on the black inset "
    "screen where the lines are in white and the junctions are in red";
// Lengths 1000, 1000, 1000 and 3000 add up to 6000, so the mean is 1500. The squared deviations 3
// × 250000 + 2250000 = 3000000, divided by 4 and square-rooted, give 866. Then 1500 / 866 ≈ 1.73.
const QString ExampleText3 =
    "The total distance of all the lines drawn is 6000 where the units are the arbitrary ones used on the "
    "screen. With  4 lines, then the average or mean axial line length is 1500 and the standard deviation "
    "of line lengths is 866. With the ratio of mean to standard deviation as 1.73, then this implies that "
    "the graph is skewed to the right";
const QString ExampleText4 =
    "In future versions of this program, we will extract more statistical properties of the axial map.";
const QString Refusal = "You need to compute the line intersections before you can generate statistics";

// The colour the statistics command paints the junction marks with in the inset picture.
const QColor Red(255, 0, 0);

// Sets the default locale for one test and puts the previous one back.
class DefaultLocale {
public:
    // previous_ is default-constructed before this body runs, so it holds the old default locale
    // before setDefault replaces it.
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(previous_); }

private:
    QLocale previous_;
};

class Statistics : public MainWindowFixture {
protected:
    // Only the lines are drawn here, so the junctions start out not computed and a first request
    // refuses.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        fix();
        traceLines(FourLinesTwoJunctions);
    }

    // loadedFrmText returns nullptr when no statistics window is loaded, so a failed trigger shows
    // up as a null window.
    StatisticsWindow* request()
    {
        form->mnuAxialMap->trigger();
        return form->loadedFrmText();
    }

    static void expectRefusal(StatisticsWindow* window)
    {
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->Text1->Text(), Refusal);
        EXPECT_TRUE(window->Text1->isVisible());
        for (const TextBox* box : {window->Text2, window->Text3, window->Text4})
            EXPECT_FALSE(box->isVisible()) << box->objectName().toStdString();
    }

    static void expectExample(StatisticsWindow* window)
    {
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        for (const TextBox* box : {window->Text1, window->Text2, window->Text3, window->Text4})
            EXPECT_TRUE(box->isVisible()) << box->objectName().toStdString();
        EXPECT_EQ(window->Text1->Text(), ExampleText1);
        EXPECT_EQ(window->Text2->Text(), ExampleText2);
        EXPECT_EQ(window->Text3->Text(), ExampleText3);
        EXPECT_EQ(window->Text4->Text(), ExampleText4);
    }
};

} // namespace

// 369 × 475 pixels is 5535 × 7125 units at 15 units per pixel. Each box spans 5535 − 2 × 120 =
// 5295 units between equal margins.
TEST_F(Statistics, WindowHasItsCaptionSizeAndFourBoxes)
{
    StatisticsWindow* window = request();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Statistics of the Axial Map");
    EXPECT_EQ(window->size(), QSize(369, 475)); // 5535 x 7125 units
    const struct {
        TextBox* box;
        double top, height;
    } boxes[] = {{window->Text1, 120, 2895},
                 {window->Text2, 3120, 975},
                 {window->Text3, 4200, 1935},
                 {window->Text4, 6240, 735}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box->objectName().toStdString());
        EXPECT_EQ(Left(b.box), 120);
        EXPECT_EQ(Width(b.box), 5295);
        EXPECT_EQ(Top(b.box), b.top);
        EXPECT_EQ(Height(b.box), b.height);
        EXPECT_EQ(b.box->FontSize(), 9.75);
        EXPECT_EQ(b.box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    }

    // Closing the window discards it; the next request opens a new one.
    window->close();
    // Flushes pending deferred deletions so a window removed with deleteLater is already gone when
    // loadedFrmText is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->loadedFrmText(), nullptr);
    // The replacement window refuses too, because Command2 was never clicked in this test.
    expectRefusal(request());
}

TEST_F(Statistics, ShowsTheFourParagraphsAndMarksTheJunctionsInTheInset)
{
    form->Command2->click();
    ASSERT_EQ(model().junctionCount, 2);
    // The inset scales map coordinates to inset pixels, so the crossing at (2000, 1500) is probed
    // at (2000·sx, 1500·sy).
    const float sx = model().insetScaleX;
    const float sy = model().insetScaleY;
    ASSERT_FALSE(near(form->Picture2->Image(), 2000 * sx, 1500 * sy, Red));

    StatisticsWindow* window = request();
    expectExample(window);
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(near(form->Picture2->Image(), 2000 * sx, 1500 * sy, Red));
    EXPECT_TRUE(near(form->Picture2->Image(), 4000 * sx, 1500 * sy, Red));
    EXPECT_FALSE(near(form->Picture2->Image(), 3000 * sx, 1500 * sy, Red));

    // The numbers follow the user's locale, in the same window, also where the point is not one byte.
    const struct {
        QLocale locale;
        QString point;
    } locales[] = {{QLocale(QLocale::German, QLocale::Germany), ","},
                   {QLocale(QLocale::Arabic, QLocale::Egypt), QString(QChar(0x066B))}};
    for (const auto& l : locales) {
        // The scoped object restores the previous default locale when each pass ends, even if an
        // assertion fails.
        const DefaultLocale scoped(l.locale);
        // Guards the test's own assumption about Qt's locale data before comparing text built with
        // that point.
        ASSERT_EQ(QLocale().decimalPoint(), l.point);
        EXPECT_EQ(request(), window);
        const QString text1 = window->Text1->Text();
        EXPECT_TRUE(text1.contains("a ratio of 2" + l.point + " lines")) << text1.toStdString();
        EXPECT_TRUE(text1.contains("your map is " + l.point + "5 times")) << text1.toStdString();
        EXPECT_TRUE(window->Text3->Text().contains("deviation as 1" + l.point + "73, then"));
        EXPECT_TRUE(window->Text2->Text().endsWith("the junctions are in red"));
    }
}

TEST_F(Statistics, RefusesWhileTheJunctionsAreNotCurrent)
{
    // Taken before the refused request, to show that refusing paints no junction marks.
    const QImage inset = form->Picture2->Image();
    StatisticsWindow* window = request();
    expectRefusal(window);
    EXPECT_EQ(form->Picture2->Image(), inset);

    form->Command2->click();
    EXPECT_EQ(request(), window);
    expectExample(window);

    // A new line makes the junctions stale: the open window shows the refusal again.
    traceLine(7000, 7000, 8000, 7000);
    EXPECT_EQ(request(), window);
    expectRefusal(window);

    form->Command2->click();
    EXPECT_EQ(request(), window);
    for (const TextBox* box : {window->Text1, window->Text2, window->Text3, window->Text4})
        EXPECT_TRUE(box->isVisible()) << box->objectName().toStdString();
    EXPECT_TRUE(
        window->Text1->Text().startsWith("The axial map you have drawn has  5 lines and 2 junctions."));
    EXPECT_EQ(window->Text2->Text(), ExampleText2);
}
