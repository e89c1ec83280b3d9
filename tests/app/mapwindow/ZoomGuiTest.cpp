// Zooming the map window and fixing the drawing scale on the real main window.
#include "support/MainWindowFixture.h"

#include "app/toolkit/Units.h"

#include <cmath>
#include <string>

using namespace vendral;
using Zoom = vendral::testing::MainWindowFixture;

namespace {

// Presses the zoom buttons: '+' zoom in, '-' zoom out.
void press(Form1& f, const std::string& clicks)
{
    // Only '+' zooms in; any other character clicks Command16.
    for (char c : clicks)
        (c == '+' ? f.Command15 : f.Command16)->click();
}

} // namespace

TEST_F(Zoom, ZoomInAsksForTheExactEnlargedSizeAndKeepsTheTopLeftCorner)
{
    Form1& f = *form;
    f.Command15->click();
    // One step multiplies the factor by 1.1, and the window grows from 8955 to 9850.5 units on
    // each side.
    EXPECT_EQ(model().zoomX, 1.1f);
    EXPECT_EQ(model().zoomY, 1.1f);
    EXPECT_EQ(Width(f.Picture1), 9850.5);
    EXPECT_EQ(Height(f.Picture1), 9850.5);
    EXPECT_EQ(Left(f.Picture1), 2200);
    EXPECT_EQ(Top(f.Picture1), 500);
    // 9850.5 units are 657 pixels, 653 of them inside the border; the map fills them all.
    const QImage map = f.Picture1->Image();
    ASSERT_EQ(map.size(), QSize(653, 653));
    // The bottom-right pixel is not background, so the map was scaled to fill the enlarged window.
    EXPECT_NE(map.pixel(652, 652), f.Picture1->BackColor().rgb());
    // Zooming leaves the base map size alone; only fixing the scale records a new one.
    EXPECT_EQ(model().baseMapWidth, 8955);

    // One step out from 1.1f lands exactly on 1.0f and the built-in size.
    f.Command16->click();
    EXPECT_EQ(model().zoomX, 1.0f);
    EXPECT_EQ(model().zoomY, 1.0f);
    EXPECT_EQ(Width(f.Picture1), 8955);
    EXPECT_EQ(Height(f.Picture1), 8955);
    EXPECT_EQ(Left(f.Picture1), 2200);
}

TEST_F(Zoom, ZoomInStopsBeforeTheMapWindowOutgrowsTheLargestPicture)
{
    // A base map just under the 10000-pixel bound on one side: one more step would pass it.
    const struct {
        float width, height;
    } bases[] = {{140000, 8955}, {8955, 140000}};
    for (const auto& base : bases) {
        SCOPED_TRACE(base.width);
        Form1& f = *form;
        f.Command5->click();
        // These are written straight into the model after a reset. One step would make a side
        // 154000 units, so each entry tests one direction.
        model().baseMapWidth = base.width;
        model().baseMapHeight = base.height;
        const QImage before = f.Picture1->Image();

        f.Command15->click();

        // The refused step changes neither the factor, the window size nor the image.
        EXPECT_EQ(model().zoomX, 1.0f);
        EXPECT_EQ(model().zoomY, 1.0f);
        EXPECT_EQ(Width(f.Picture1), 8955);
        EXPECT_EQ(Height(f.Picture1), 8955);
        EXPECT_EQ(f.Picture1->Image(), before);
    }
}

TEST_F(Zoom, ZoomOutStopsAtASmallestMapWindowThatZoomInBringsBack)
{
    // The 593-pixel map: 25 steps out leave 54 pixels inside the border, a 26th would leave 49.
    Form1& f = *form;
    // 2000 clicks are far more than the 25 steps zooming out allows, so this reaches the floor.
    press(f, std::string(2000, '-'));
    // The bound is computed in double while the app steps in float, hence the tolerance.
    const float smallest = static_cast<float>(1.0 / std::pow(1.1, 25));
    EXPECT_NEAR(model().zoomX, smallest, 1e-6);
    EXPECT_NEAR(model().zoomY, smallest, 1e-6);
    const QImage map = f.Picture1->Image();
    EXPECT_GE(map.width(), 50);
    EXPECT_GE(map.height(), 50);
    EXPECT_NE(map.pixel(map.width() - 1, map.height() - 1), f.Picture1->BackColor().rgb());

    // Twenty-five steps in return to within 1e-5 of 1.0 and to exactly 593 by 593 pixels.
    press(f, std::string(25, '+'));
    EXPECT_NEAR(model().zoomX, 1.0f, 1e-5);
    EXPECT_EQ(f.Picture1->Image().size(), QSize(593, 593));
}

TEST_F(Zoom, FactorsAreKeptInSinglePrecisionFromClickToClick)
{
    // After "+++" the factor is 1.33100009, not the float nearest to 1.1 cubed (1.33099997).
    for (const std::string clicks : {"++", "+++", "---", "++-+", "++++++------"}) {
        SCOPED_TRACE(clicks);
        Form1& f = *form;
        f.Command5->click();
        press(f, clicks);
        float expected = 1.0f;
        for (char c : clicks)
            expected = static_cast<float>(c == '+' ? double(expected) * 1.1 : double(expected) / 1.1);
        const float width = expected * 8955.0f;
        EXPECT_EQ(model().zoomX, expected);
        EXPECT_EQ(model().zoomY, expected);
        EXPECT_EQ(Width(f.Picture1), width);
        EXPECT_EQ(Height(f.Picture1), width);
        EXPECT_EQ(Left(f.Picture1), 2200);
        EXPECT_EQ(Top(f.Picture1), 500);
    }
}

TEST_F(Zoom, RepeatedZoomingNeverDegradesTheMap)
{
    Form1& f = *form;
    // The baseline is taken after a round trip. Identical pixels after 12 and then 8 more steps
    // show that repeated zooming adds no loss.
    press(f, "+-");
    const QImage once = f.Picture1->Image();
    press(f, "++++++------");
    ASSERT_EQ(model().zoomX, 1.0f);
    EXPECT_EQ(f.Picture1->Image(), once);
    press(f, "----++++");
    EXPECT_EQ(f.Picture1->Image(), once);
}

TEST_F(Zoom, FixAfterZoomingLaysOutTheColumnAndTheInsetForTheEnlargedMap)
{
    Form1& f = *form;
    press(f, "++");
    const double w = Width(f.Picture1);
    // This is 1.1f times 1.1, rounded to float, times 8955: about 10835.55 units.
    ASSERT_EQ(w, double(static_cast<float>(double(1.1f) * 1.1) * 8955.0f));
    // This state is disturbed on purpose: fixing the scale must clear intersectionsComputed, set
    // the draw width back to 1, and put Label3 and Text8 back in place.
    model().intersectionsComputed = 1;
    f.Picture1->setDrawWidth(3);
    Move(f.Label3, 0, 0, 10, 10);
    setTop(f.Text8, 400);

    f.Command17->click();

    for (QWidget* button : {f.Command15, f.Command16, f.Command17})
        EXPECT_FALSE(button->isVisible()) << button->objectName().toStdString();
    EXPECT_EQ(model().baseMapWidth, float(w));
    EXPECT_EQ(model().baseMapHeight, float(w));
    EXPECT_EQ(model().zoomX, 1.0f);
    EXPECT_EQ(model().zoomY, 1.0f);
    EXPECT_EQ(Width(f.Picture1), w);
    // The column starts 250 units right of the map's right edge. Unzoomed, that is 2200 + 8955 +
    // 250 = 11405.
    EXPECT_EQ(Left(f.Label1), 2200 + w + 250);
    EXPECT_EQ(Left(f.Picture2), 2200 + w + 250);
    EXPECT_EQ(Height(f.Picture2), 3300);
    EXPECT_EQ(Width(f.Picture2), 3300);
    // 3300 divided by the enlarged width maps the whole map onto the 3300-unit inset.
    EXPECT_EQ(model().insetScaleX, 3300.0f / float(w));
    EXPECT_EQ(model().insetScaleY, 3300.0f / float(w));
    EXPECT_EQ(f.Text3->Text(), "To Begin, Start Drawing the Axial Map in the Map Window, Using the Mouse");
    EXPECT_EQ(f.Text4->Text(), "IMPORTANT ADVICE TO USERS");
    EXPECT_EQ(f.Text6->Text(), "In short, the accessibilities of the primal and its dual ");
    EXPECT_EQ(f.Picture1->DrawWidth(), 1);
    EXPECT_EQ(model().intersectionsComputed, 0);
    EXPECT_EQ(model().drawingEnabled, -1);
    EXPECT_EQ(Left(f.Label3), 100);
    EXPECT_EQ(Top(f.Label3), 70);
    EXPECT_EQ(Width(f.Label3), 900);
    EXPECT_EQ(Height(f.Label3), 360);
    EXPECT_EQ(Top(f.Text8), 50);

    // A line across the whole enlarged map crosses the whole inset.
    traceLine(0, 0, float(w), float(w));
    const QImage inset = f.Picture2->Image();
    for (int k = 0; k < inset.width(); ++k)
        ASSERT_EQ(inset.pixel(k, k), qRgb(255, 255, 255)) << k;
}

TEST_F(Zoom, FixWithoutZoomKeepsTheBuiltInLayout)
{
    Form1& f = *form;
    fix();
    EXPECT_EQ(Left(f.Label1), 11405);
    EXPECT_EQ(Top(f.Picture2), 5860);
    EXPECT_EQ(model().insetScaleX, 3300.0f / 8955.0f);
    EXPECT_EQ(model().insetScaleY, 3300.0f / 8955.0f);
    EXPECT_EQ(model().baseMapWidth, 8955);
}

TEST_F(Zoom, RedrawsAtTheFixedScaleReproduceTheMapPixelForPixel)
{
    const QImage startMap = form->Picture1->Image();
    form->Command15->click();
    form->Command16->click();
    EXPECT_EQ(form->Picture1->Image(), startMap); // back at factor 1.0: the map as it was, not shifted
    fix();
    // Redrawing from the store at the fixed scale must give the same pixels as the starting map.
    form->paintMapFromStore();
    EXPECT_EQ(form->Picture1->Image(), startMap);
}
