#pragma once

#include "app/analysis/ResultWindow.h"
#include "app/shell/About.h"
#include "app/shell/Form1.h"
#include "app/shell/Splash.h"
#include "app/statistics/StatisticsWindow.h"
#include "app/toolkit/Units.h"
#include "support/ModelLines.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vendral::testing {

// The real main window after start-up and the splash, with scripted dialogs.
class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<Form1>();
        form->setEndProgram([this] { ++endRequests; });
        form->Form_Load();
        form->frmSplash()->Timer1_Timer();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        form.reset();
        QApplication::processEvents();
    }

    ProjectModel& model() { return form->model(); }

    // FIX without zoom: drawing enabled at the built-in scale.
    void fix() { form->Command17->click(); }

    // A mouse drag on the map window, in window units (whole pixels: units / 15).
    void drag(QPoint fromUnits, QPoint toUnits, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint from = toPixel(fromUnits);
        const QPoint to = toPixel(toUnits);
        QTest::mousePress(form->Picture1, button, Qt::NoModifier, from);
        QTest::mouseMove(form->Picture1, to);
        QTest::mouseRelease(form->Picture1, button, Qt::NoModifier, to);
    }

    // Stores a line through the real mouse handlers, bypassing pixel rounding.
    void traceLine(float x1, float y1, float x2, float y2)
    {
        form->Picture1_MouseDown(1, 0, x1, y1);
        form->Picture1_MouseMove(1, 0, x2, y2);
        form->Picture1_MouseUp(1, 0, x2, y2);
    }

    void traceLine(const Segment& l) { traceLine(l.x1, l.y1, l.x2, l.y2); }
    void traceLines(const std::vector<Segment>& lines)
    {
        for (const Segment& l : lines)
            traceLine(l);
    }

    // Lines put straight into the model after the last one, the junctions stale.
    void storeLines(const std::vector<Segment>& lines) { testing::storeLines(model(), lines); }
    std::vector<Segment> storedLines(int rows) const { return testing::storedLines(form->model(), rows); }

    static QPoint toPixel(QPoint units)
    {
        constexpr int unitsPerPixel = static_cast<int>(UnitsPerPixel);
        return {units.x() / unitsPerPixel + PictureBox::BorderPixels,
                units.y() / unitsPerPixel + PictureBox::BorderPixels};
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<Form1> form;
    int endRequests = 0;
};

} // namespace vendral::testing
