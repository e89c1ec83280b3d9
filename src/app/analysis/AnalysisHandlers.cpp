// The primal (axial line) and dual (junction) analyses: values computed by the core, drawn in the
// result windows.
#include "app/analysis/AnalysisHandlers.h"

#include "app/analysis/ResultWindow.h"
#include "app/mapwindow/MapView.h"
#include "app/shell/Controls.h"
#include "app/shell/GuidancePanel.h"
#include "app/toolkit/Colours.h"
#include "app/toolkit/Dialogs.h"
#include "core/analysis/AccessValues.h"
#include "core/model/ProjectModel.h"

#include <QAbstractButton>

namespace vendral {

namespace {

const QString inputWarningTitle = QStringLiteral("Data Input Warning");

// Value 1 always; shown from 1 to n + 1 only for more than 30 elements, else left as it is.
void prepareProgressBar(ProgressBar* bar, int n)
{
    bar->setValueNow(1);
    if (n > 30) {
        bar->setVisible(true);
        bar->setMax(n + 1);
        bar->setMin(1);
        bar->setValueNow(1);
    }
}

// The bar advances once per pass of the depth computation. Isolated lines are reported at once,
// one box each; the depths are complete by then, so the bar is hidden first.
AccessCallbacks progressCallbacks(const AnalysisControls& c, bool warnIsolated)
{
    AccessCallbacks callbacks;
    ProgressBar* bar = c.progress;
    QWidget* window = c.map.window();
    callbacks.step = [bar] { bar->setValueNow(bar->Value() + 1); };
    if (warnIsolated) {
        callbacks.isolated = [window, bar](int) {
            bar->setVisible(false);
            MsgBox(QStringLiteral(
                       "I think you have an axial line disconnected from the rest of the system, I will "
                       "proceed anyway"),
                   StyleQuestion, inputWarningTitle, window);
        };
    }
    return callbacks;
}

// The stage's texts, the inset redrawn under its own caption, and the junctions made current.
void prepareAnalysis(const AnalysisControls& c, GuidanceStage stage)
{
    c.guidance.show(stage);
    c.map.resetInsetCaption();
    c.map.redrawInset();
    if (c.map.model().intersectionsComputed == 0)
        c.computeIntersections->click();
}

// The values of lines 1..n into WorkValues. A disconnected line is reported at once, unless the
// junction table overflowed: then lines whose crossings did not fit seem disconnected, and one summary
// box replaces a box for each of possibly hundreds of lines.
void computeLineValues(const AnalysisControls& c, int n)
{
    ProjectModel& m = c.map.model();
    if (m.junctionTableOverflowed()) {
        int seemingDisconnected = 0;
        AccessCallbacks callbacks = progressCallbacks(c, false);
        callbacks.isolated = [&seemingDisconnected](int) { ++seemingDisconnected; };
        ComputeAccessValues(m, m.LineAdjacency, n, true, callbacks);
        c.progress->setVisible(false);
        if (seemingDisconnected > 0)
            MsgBox(QStringLiteral("Only the first %1 junctions are kept, so %2 axial lines seem disconnected "
                                  "from the rest of the system, I will proceed anyway")
                       .arg(MaxJunctions)
                       .arg(seemingDisconnected),
                   StyleQuestion, inputWarningTitle, c.map.window());
        return;
    }
    ComputeAccessValues(m, m.LineAdjacency, n, true, progressCallbacks(c, true));
    c.progress->setVisible(false);
}

} // namespace

void analyseAxialLines(const AnalysisControls& c)
{
    prepareAnalysis(c, GuidanceStage::PrimalAnalysis);
    ProjectModel& m = c.map.model();
    PictureBox* mapWindow = c.map.Picture1;

    const int n = m.lineCount;
    if (n == 1) {
        MsgBox(QStringLiteral("Only one axial line - enter more"), StyleQuestion, inputWarningTitle,
               c.map.window());
        mapWindow->setDrawWidth(1);
        return;
    }

    prepareProgressBar(c.progress, n);
    buildLineAdjacency(m);
    computeLineValues(c, n);

    ResultWindow* form3 = c.resultWindow.get();
    form3->showSizedLike(mapWindow);
    PictureBox* canvas = form3->Picture1;
    for (int i = 1; i <= n; ++i) {
        const int width = primalLineWidth(m.WorkValues(i));
        m.LineValues(i) = m.WorkValues(i);
        canvas->setDrawWidth(width);
        canvas->Line(m.LineTable(i, 1), m.LineTable(i, 2), m.LineTable(i, 3), m.LineTable(i, 4), Red);
    }
    mapWindow->setDrawWidth(1);
}

void analyseJunctions(const AnalysisControls& c)
{
    prepareAnalysis(c, GuidanceStage::DualAnalysis);
    ProjectModel& m = c.map.model();
    PictureBox* mapWindow = c.map.Picture1;

    const int n = m.junctionCount;
    if (n == 1) {
        MsgBox(QStringLiteral("Only one junction/node - enter more axial lines if you need this function"),
               StyleQuestion, inputWarningTitle, c.map.window());
        mapWindow->setDrawWidth(1);
        return;
    }

    prepareProgressBar(c.progress, n);
    buildJunctionAdjacency(m);
    ComputeAccessValues(m, m.JunctionAdjacency, n, false, progressCallbacks(c, false));
    c.progress->setVisible(false);

    ResultWindow* form4 = c.resultWindow.get();
    form4->showSizedLike(mapWindow);
    PictureBox* canvas = form4->Picture1;
    for (int i = 1; i <= m.lineCount; ++i) {
        canvas->setDrawWidth(1);
        canvas->Line(m.LineTable(i, 1), m.LineTable(i, 2), m.LineTable(i, 3), m.LineTable(i, 4), White);
    }
    for (int a = 1; a <= n; ++a) {
        m.JunctionValues(a) = m.WorkValues(a);
        const int radius = dualDiscRadius(m.WorkValues(a));
        canvas->setDrawWidth(1);
        canvas->setFillStyle(0);
        canvas->setFillColor(Red);
        canvas->Circle(m.JunctionTable(a, 3), m.JunctionTable(a, 4), static_cast<float>(radius), Black);
    }
    mapWindow->setDrawWidth(1);
}

} // namespace vendral
