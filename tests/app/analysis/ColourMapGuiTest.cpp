/*
 * These tests cover the Syntax_Color_Map entry of both result windows, which repaints a canvas
 * from the model's current values. On Form3 it colours each line by a class taken from its value.
 * On Form4 it draws the lines in white and then a disc per junction whose colour and radius follow
 * the junction's value. SetUp shows both windows and leaves a magenta mark, which the map must
 * wipe. setJunctions fills the junction table directly, so cases can place discs without computing
 * intersections.
 */
#include "app/analysis/AnalysisFixture.h"

#include <QAction>

using namespace vendral;
using vendral::testing::AnalysisFixture;
using vendral::testing::holdsColour;

namespace {

class ColourMaps : public AnalysisFixture {
protected:
    void SetUp() override
    {
        AnalysisFixture::SetUp();
        // Shown as an analysis shows them, so the canvases have the map window's size before any
        // map is drawn.
        for (ResultWindow* w : {form->Form3(), form->Form4()}) {
            w->showSizedLike(form->Picture1);
            // An earlier result that the map replaces.
            w->Picture1->Line(7500, 8250, 8250, 8250, Qt::magenta);
        }
    }

    // Numbers junctions from 1 in the order given, storing x, y and value, and sets junctionCount
    // to the number given; rows past that count are not touched.
    void setJunctions(std::initializer_list<std::array<float, 3>> junctions)
    {
        int a = 0;
        for (const auto& j : junctions) {
            ++a;
            model().JunctionTable(a, 3) = j[0];
            model().JunctionTable(a, 4) = j[1];
            model().JunctionValues(a) = j[2];
        }
        model().junctionCount = static_cast<std::int16_t>(a);
    }

    const PictureBox* canvas3() { return form->Form3()->Picture1; }
    const PictureBox* canvas4() { return form->Form4()->Picture1; }
};

TEST_F(ColourMaps, AxialMapColoursEachLineByItsClassOnAClearedCanvas)
{
    // The classes fit 1 + 12 × value: 0 gives 1, 0.5 gives 7 and 1 gives 13; each class has its
    // own colour.
    const struct {
        float value;
        QColor colour;
    } classes[] = {
        {0.0f, QColor(0, 0, 255)},    // class 1
        {0.125f, QColor(0, 85, 255)}, // 2.5 rounds to class 2
        {0.5f, QColor(0, 255, 0)},    // class 7
        {1.0f, QColor(255, 0, 0)},    // class 13
    };
    float y = 1500;
    for (const auto& c : classes) {
        traceLine(1500, y, 7500, y);
        // lineCount is the line just traced, so each value goes to its own line.
        model().LineValues(model().lineCount) = c.value;
        y += 1500;
    }
    // Set on the map window to show that the map leaves its width at 1; the result strokes are 3
    // pixels thick.
    form->Picture1->setDrawWidth(5);

    form->Form3()->mnuSyntax->trigger();

    y = 1500;
    for (const auto& c : classes) {
        EXPECT_EQ(pixelAt(canvas3(), 3000, y), c.colour) << "value " << c.value;
        EXPECT_EQ(columnRun(canvas3(), 3000, y, c.colour), 3) << "value " << c.value;
        y += 1500;
    }
    EXPECT_FALSE(holdsColour(canvas3()->Image(), QColor(Qt::magenta)));
    EXPECT_EQ(form->Picture1->DrawWidth(), 1);
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(ColourMaps, HigherValuesAreDrawnOnTopWhateverTheirNumber)
{
    traceLine(1500, 3000, 7500, 3000);
    traceLine(4500, 1500, 4500, 7500);
    for (const auto& values : {std::array<float, 2>{0.2f, 0.8f}, std::array<float, 2>{0.8f, 0.2f}}) {
        model().LineValues(1) = values[0];
        model().LineValues(2) = values[1];
        form->Form3()->mnuSyntax->trigger();
        // Class 11 of 0.8 (ramp entry 3) covers class 3 of 0.2 where the lines cross.
        EXPECT_EQ(pixelAt(canvas3(), 4500, 3000), QColor(255, 170, 0));
    }
}

TEST_F(ColourMaps, AmongEqualValuesTheLowerNumberedDiscIsOnTop)
{
    // Two overlapping discs of the same value: the outline of the one on top stays whole, the
    // other's is covered where it lies inside the top disc.
    const float centreY = 3000;
    // Two values give two disc sizes: about 245 and 187 units of radius for centres 300 units
    // apart.
    for (const float value : {1.0f, 0.5f}) {
        setJunctions({{3000, centreY, value}, {3300, centreY, value}});
        form->Form4()->mnuSyntax->trigger();

        const QImage image = canvas4()->Image();
        const int row = static_cast<int>(centreY / 15);
        int firstOutline = -1;
        // Scans the centre row from the first disc's centre, pixel 200, to past the second's; the
        // midpoint between centres is pixel 210.
        for (int x = 3000 / 15; x < 3300 / 15 + 20 && firstOutline < 0; ++x)
            if (image.pixelColor(x, row) == black)
                firstOutline = x;
        // The first disc's right-hand outline lies beyond the second disc's left-hand one.
        EXPECT_GT(firstOutline, 3150 / 15) << "value " << value;
    }
}

// Command2 finds junctions at (4500, 3000) and (4500, 6000). Values 1 and 0.5 give a red and a
// green disc, sized without rounding the radius.
TEST_F(ColourMaps, JunctionMapDrawsWhiteLinesThenUnroundedDiscs)
{
    traceLine(1500, 3000, 7500, 3000);
    traceLine(4500, 1500, 4500, 7500);
    traceLine(1500, 6000, 7500, 6000);
    form->Command2->click();
    ASSERT_EQ(model().junctionCount, 2);
    model().JunctionValues(1) = 1.0f;
    model().JunctionValues(2) = 0.5f;
    form->Picture1->setDrawWidth(5);

    form->Form4()->mnuSyntax->trigger();

    EXPECT_EQ(pixelAt(canvas4(), 2250, 3000), white);
    EXPECT_EQ(pixelAt(canvas4(), 2250, 6000), white);
    EXPECT_EQ(pixelAt(canvas4(), 4500, 3000), QColor(255, 0, 0));
    EXPECT_EQ(pixelAt(canvas4(), 4500, 6000), QColor(0, 255, 0));
    // Radius 244.95 and 187.08: about 16 and 12 pixels.
    EXPECT_NEAR(runFromCentre(canvas4(), 4500, 3000, QColor(255, 0, 0)), 244.95 / 15, 1.5);
    EXPECT_NEAR(runFromCentre(canvas4(), 4500, 6000, QColor(0, 255, 0)), 187.08 / 15, 1.5);
    EXPECT_FALSE(holdsColour(canvas4()->Image(), QColor(Qt::magenta)));
    EXPECT_EQ(form->Picture1->DrawWidth(), 1);
    EXPECT_TRUE(dialogs.boxes.empty());
}

// Right after Command2 every value is still 0, so both maps draw class 1 in blue and every disc
// with radius 100.
TEST_F(ColourMaps, BeforeAnyAnalysisEverythingIsBlueAndDiscsHaveRadius100)
{
    traceLine(1500, 3000, 7500, 3000);
    traceLine(4500, 1500, 4500, 7500);
    form->Command2->click();

    form->Form3()->mnuSyntax->trigger();
    form->Form4()->mnuSyntax->trigger();

    const QColor blue(0, 0, 255);
    EXPECT_EQ(pixelAt(canvas3(), 2250, 3000), blue);
    EXPECT_EQ(pixelAt(canvas3(), 4500, 6000), blue);
    EXPECT_NEAR(runFromCentre(canvas4(), 4500, 3000, blue), 100.0 / 15, 1.5);
}

} // namespace
