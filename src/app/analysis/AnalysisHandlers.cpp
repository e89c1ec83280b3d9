// The primal (axial line) and dual (junction) analyses: values computed by the core, drawn in the
// result windows.
#include "core/analysis/AccessValues.h"
#include "core/geometry/Intersections.h"
#include "app/shell/Form1.h"
#include "app/toolkit/Units.h"

namespace vendral {

namespace {

const QString inputWarningTitle = QStringLiteral("Data Input Warning");

void writeDualGuidance(Form1& f)
{
    Form1::writePanel(
        f.Text3, 12,
        QStringLiteral("In this Window, We Show the Integration/Access Values of Each Junction/Node."));
    Form1::writePanel(
        f.Text5, 10,
        QStringLiteral("The integration values represent 'how close' one junction is to all others, ie: "
                       "proximity/accessibility"));
    Form1::writePanel(f.Text6, 10,
                      QStringLiteral("This is the same as the concept of depth in space syntax"));
    Form1::writePanel(
        f.Text7, 10,
        QStringLiteral("It is the number of junctions from one junction to any other summed over all "
                       "junctions. It can be computed for a fixed number N of junctions away from the "
                       "junction in question"));
}

void writePrimalGuidance(Form1& f)
{
    Form1::writePanel(
        f.Text3, 12,
        QStringLiteral("In the New Window, We Show the Integration/Access Values of Each Axial Line."));
    Form1::writePanel(
        f.Text5, 10,
        QStringLiteral("The integration or access values represent 'how close' one line is to all "
                       "others, ie: proximity or accessibility"));
    Form1::writePanel(f.Text6, 10, QStringLiteral("This is the concept of depth used in space syntax"));
    Form1::writePanel(
        f.Text7, 10,
        QStringLiteral("It is the number of twists in each street segment from one line to any other "
                       "summed over all lines. It can be computed for a fixed number N of lines away "
                       "from the line in question"));
}

void resetInsetCaption(Form1& f)
{
    f.Label2->setForeColor(colourFromBgr(0));
    f.Label2->setCaption(QStringLiteral("Window Shows a Scaled Down Axial Map"));
}

// The inset cleared and every line drawn anew in white at the inset's scale.
void redrawInset(Form1& f)
{
    const ProjectModel& m = f.model();
    f.clearInset();
    f.Picture2->setDrawWidth(1);
    f.Picture2->setFillStyle(0);
    for (int i = 1; i <= m.lineCount; ++i)
        f.drawInsetLine(i, RGB(255, 255, 255));
}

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
AccessCallbacks progressCallbacks(Form1& f, bool warnIsolated)
{
    AccessCallbacks callbacks;
    ProgressBar* bar = f.ProgressBar1;
    callbacks.step = [bar] { bar->setValueNow(bar->Value() + 1); };
    if (warnIsolated) {
        callbacks.isolated = [&f, bar](int) {
            bar->setVisible(false);
            MsgBox(QStringLiteral(
                       "I think you have an axial line disconnected from the rest of the system, I will "
                       "proceed anyway"),
                   StyleQuestion, inputWarningTitle, &f);
        };
    }
    return callbacks;
}

// Whether the lines cross in more places than the junction table holds.
bool junctionTableOverflowed(const ProjectModel& m)
{
    return m.junctionCount == MaxJunctions && findJunctions(segmentsOf(m), 0).crossingCount > MaxJunctions;
}

} // namespace

void Form1::Command3_Click()
{
    writePrimalGuidance(*this);
    resetInsetCaption(*this);
    redrawInset(*this);

    ProjectModel& m = model();
    if (m.intersectionsComputed == 0)
        Command2->click();

    const int n = m.lineCount;
    if (n == 1) {
        MsgBox(QStringLiteral("Only one axial line - enter more"), StyleQuestion, inputWarningTitle, this);
        Picture1->setDrawWidth(1);
        return;
    }

    prepareProgressBar(ProgressBar1, n);
    buildLineAdjacency(m);
    if (junctionTableOverflowed(m)) {
        // Lines whose crossings did not fit in the junction table seem disconnected: one summary box
        // instead of a box for each of possibly hundreds of lines.
        int seemingDisconnected = 0;
        AccessCallbacks callbacks = progressCallbacks(*this, false);
        callbacks.isolated = [&seemingDisconnected](int) { ++seemingDisconnected; };
        ComputeAccessValues(m, m.LineAdjacency, n, true, callbacks);
        ProgressBar1->setVisible(false);
        if (seemingDisconnected > 0)
            MsgBox(QStringLiteral("Only the first %1 junctions are kept, so %2 axial lines seem disconnected "
                                  "from the rest of the system, I will proceed anyway")
                       .arg(MaxJunctions)
                       .arg(seemingDisconnected),
                   StyleQuestion, inputWarningTitle, this);
    } else {
        ComputeAccessValues(m, m.LineAdjacency, n, true, progressCallbacks(*this, true));
        ProgressBar1->setVisible(false);
    }

    ResultWindow* form3 = Form3();
    form3->showSizedLike(Picture1);
    PictureBox* canvas = form3->Picture1;
    for (int i = 1; i <= n; ++i) {
        const int width = primalLineWidth(m.WorkValues(i));
        m.LineValues(i) = m.WorkValues(i);
        canvas->setDrawWidth(width);
        canvas->Line(m.LineTable(i, 1), m.LineTable(i, 2), m.LineTable(i, 3), m.LineTable(i, 4),
                     RGB(255, 0, 0));
    }
    Picture1->setDrawWidth(1);
}

void Form1::Command4_Click()
{
    writeDualGuidance(*this);
    resetInsetCaption(*this);
    redrawInset(*this);

    ProjectModel& m = model();
    if (m.intersectionsComputed == 0)
        Command2->click();

    const int n = m.junctionCount;
    if (n == 1) {
        MsgBox(QStringLiteral("Only one junction/node - enter more axial lines if you need this function"),
               StyleQuestion, inputWarningTitle, this);
        Picture1->setDrawWidth(1);
        return;
    }

    prepareProgressBar(ProgressBar1, n);
    buildJunctionAdjacency(m);
    ComputeAccessValues(m, m.JunctionAdjacency, n, false, progressCallbacks(*this, false));
    ProgressBar1->setVisible(false);

    ResultWindow* form4 = Form4();
    form4->showSizedLike(Picture1);
    PictureBox* canvas = form4->Picture1;
    for (int i = 1; i <= m.lineCount; ++i) {
        canvas->setDrawWidth(1);
        canvas->Line(m.LineTable(i, 1), m.LineTable(i, 2), m.LineTable(i, 3), m.LineTable(i, 4),
                     RGB(255, 255, 255));
    }
    for (int a = 1; a <= n; ++a) {
        m.JunctionValues(a) = m.WorkValues(a);
        const int radius = dualDiscRadius(m.WorkValues(a));
        canvas->setDrawWidth(1);
        canvas->setFillStyle(0);
        canvas->setFillColor(RGB(255, 0, 0));
        canvas->Circle(m.JunctionTable(a, 3), m.JunctionTable(a, 4), static_cast<float>(radius),
                       RGB(0, 0, 0));
    }
    Picture1->setDrawWidth(1);
}

} // namespace vendral
