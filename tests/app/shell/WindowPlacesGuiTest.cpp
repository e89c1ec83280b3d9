#include "../analysis/AnalysisFixture.h"

#include "app/toolkit/Placement.h"

#include <QMenuBar>
#include <QScreen>

using namespace vendral;
using vendral::testing::AnalysisFixture;

namespace {

// Where the result windows and the statistics window first open on a 1280 x 1024 screen, and where
// they come back after the user moved and closed them.
class WindowPlaces : public AnalysisFixture {
protected:
    void SetUp() override
    {
        AnalysisFixture::SetUp();
        ASSERT_EQ(form->screen()->geometry(), QRect(0, 0, 1280, 1024));
    }

    // Three crossing lines, their junctions, both analyses and the statistics.
    void openAllWindows()
    {
        trace({{1000, 1000, 6000, 1000}, {2000, 500, 2000, 5000}, {5000, 500, 5000, 5000}});
        form->Command2->click();
        form->Command3->click();
        form->Command4->click();
        form->mnuAxialMap->trigger();
        QApplication::processEvents();
        ASSERT_NE(form->loadedForm3(), nullptr);
        ASSERT_NE(form->loadedForm4(), nullptr);
        ASSERT_NE(form->loadedFrmText(), nullptr);
    }

    std::vector<QWidget*> opened() const
    {
        return {form->loadedForm3(), form->loadedForm4(), form->loadedFrmText()};
    }

    // The zoom strip, the two counters, the buttons, the check box and the picture beneath them.
    QRect buttonColumn() const
    {
        QRect column;
        for (const QWidget* w : std::initializer_list<const QWidget*>{
                 form->Command15, form->Command16, form->Command17, form->Text1, form->Text2, form->Command1,
                 form->Command2, form->Command8, form->Command3, form->Command4, form->Command5, form->Check1,
                 form->Image1})
            column |= globalRect(w);
        return column;
    }

    QRect menuBar() const { return globalRect(form->menuBar()); }
    QRect mapWindow() const { return globalRect(form->Picture1); }
};

TEST_F(WindowPlaces, BesideASmallMapWindowNothingOfTheMainWindowIsCovered)
{
    for (int i = 0; i < 3; ++i)
        form->Command16->click();
    fix();
    openAllWindows();

    for (const QWidget* w : opened()) {
        const QRect frame = w->frameGeometry();
        EXPECT_FALSE(frame.intersects(menuBar())) << w->objectName().toStdString();
        EXPECT_FALSE(frame.intersects(buttonColumn())) << w->objectName().toStdString();
        EXPECT_FALSE(frame.intersects(mapWindow())) << w->objectName().toStdString();
        EXPECT_TRUE(form->screen()->availableGeometry().contains(frame)) << w->objectName().toStdString();
    }
    // The junction window does not hide the axial one: its title bar lies lower.
    EXPECT_GT(form->loadedForm4()->frameGeometry().top(), form->loadedForm3()->frameGeometry().top());
}

TEST_F(WindowPlaces, BesideALargeMapWindowTheyGoAsFarRightAsTheScreenAllows)
{
    fix();
    openAllWindows();
    const QRect screen = form->screen()->availableGeometry();

    // The statistics window still fits beside the map; the result windows, as wide as the map and
    // more, cannot, so they cover only the map's right part.
    EXPECT_FALSE(form->loadedFrmText()->frameGeometry().intersects(mapWindow()));
    for (const QWidget* w : opened()) {
        const QRect frame = w->frameGeometry();
        EXPECT_FALSE(frame.intersects(menuBar())) << w->objectName().toStdString();
        EXPECT_FALSE(frame.intersects(buttonColumn())) << w->objectName().toStdString();
        EXPECT_LE(frame.right(), screen.right()) << w->objectName().toStdString();
    }
    const QRect axial = form->loadedForm3()->frameGeometry();
    EXPECT_GT(axial.right() + 1 + axial.width(), screen.right() - mapWindow().right());
    EXPECT_NEAR(axial.right(), screen.right(), 8);
}

TEST_F(WindowPlaces, ReopenedWindowsComeBackWhereTheUserLeftThem)
{
    fix();
    openAllWindows();
    const std::vector<QPoint> leftAt = {{300, 120}, {340, 160}, {700, 400}};
    for (std::size_t i = 0; i < opened().size(); ++i)
        opened()[i]->move(leftAt[i]);
    for (QWidget* w : opened())
        w->close();
    QApplication::processEvents();
    ASSERT_EQ(form->loadedForm3(), nullptr);

    form->Command3->click();
    form->Command4->click();
    form->mnuAxialMap->trigger();
    QApplication::processEvents();
    for (std::size_t i = 0; i < opened().size(); ++i) {
        ASSERT_NE(opened()[i], nullptr);
        EXPECT_EQ(opened()[i]->pos(), leftAt[i]) << i;
    }
}

} // namespace
