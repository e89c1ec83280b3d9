// The primal and dual analyses at full capacity, from the button click to the finished drawing in
// the result window, on the real windows (offscreen).
#include "app/shell/Form1.h"
#include "app/shell/Splash.h"
#include "app/toolkit/Dialogs.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

using namespace vendral;

namespace {

// Answers every box at once and cancels every file dialog.
class SilentDialogs final : public DialogSeam {
public:
    int messageBox(QWidget*, const QString&, int style, const QString&) override
    {
        ++boxes;
        return (style & 7) == StyleYesNo ? AnswerYes : AnswerOk;
    }
    std::optional<QString> openFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return std::nullopt; }
    int boxes = 0;
};

// The main window after start-up, with the given lines and their intersections computed.
class Session {
public:
    template <class AddLines>
    explicit Session(AddLines addLines)
    {
        setDialogs(&dialogs_);
        form_ = std::make_unique<Form1>();
        form_->setEndProgram([] {});
        form_->Form_Load();
        form_->frmSplash()->Timer1_Timer();
        QApplication::processEvents();
        addLines(form_->model());
        form_->Command2->click();
        QApplication::processEvents();
    }
    ~Session()
    {
        form_.reset();
        setDialogs(nullptr);
    }
    Form1& form() { return *form_; }
    int boxes() const { return dialogs_.boxes; }

private:
    SilentDialogs dialogs_;
    std::unique_ptr<Form1> form_;
};

void addLine(ProjectModel& m, float x1, float y1, float x2, float y2)
{
    m.lineCount = static_cast<std::int16_t>(m.lineCount + 1);
    m.LineTable(m.lineCount, 1) = x1;
    m.LineTable(m.lineCount, 2) = y1;
    m.LineTable(m.lineCount, 3) = x2;
    m.LineTable(m.lineCount, 4) = y2;
}

// A town of 500 lines: 20 streets, each crossed by 24 short lines, the streets joined by one
// longer crossing line each: 499 junctions, every line reaching every other.
void town(ProjectModel& m)
{
    constexpr int streets = 20;
    constexpr int crossers = 24;
    auto streetY = [](int r) { return 300.0f + 420.0f * static_cast<float>(r); };
    for (int r = 0; r < streets; ++r)
        addLine(m, 150, streetY(r), 8700, streetY(r));
    for (int r = 0; r < streets; ++r) {
        for (int t = 0; t < crossers; ++t) {
            const float x = (t == 0 ? 200.0f : 300.0f + 350.0f * static_cast<float>(t));
            const float bottom = (t == 0 && r + 1 < streets) ? streetY(r + 1) + 150 : streetY(r) + 150;
            addLine(m, x, streetY(r) - 150, x, bottom);
        }
    }
}

// A grid of 20 by 25 long lines: 500 junctions, each sharing a line with 43 others.
void grid(ProjectModel& m)
{
    for (int r = 0; r < 20; ++r)
        addLine(m, 150, 300.0f + 420.0f * static_cast<float>(r), 8700,
                300.0f + 420.0f * static_cast<float>(r));
    for (int c = 0; c < 25; ++c)
        addLine(m, 300.0f + 340.0f * static_cast<float>(c), 150, 300.0f + 340.0f * static_cast<float>(c),
                8700);
}

void runAnalysis(benchmark::State& state, void (*addLines)(ProjectModel&), bool dual)
{
    Session session(addLines);
    Form1& f = session.form();
    CommandButton* button = dual ? f.Command4 : f.Command3;
    for (auto _ : state) {
        button->click();
        QApplication::processEvents();
    }
    const int elements = dual ? f.model().junctionCount : f.model().lineCount;
    state.counters["elements"] = elements;
    state.counters["junctions"] = f.model().junctionCount;
    if (session.boxes() != 0)
        state.SkipWithError("a message box appeared");
}

void BM_PrimalAnalysisTown500(benchmark::State& state)
{
    runAnalysis(state, town, false);
}
BENCHMARK(BM_PrimalAnalysisTown500)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void BM_DualAnalysisGrid500(benchmark::State& state)
{
    runAnalysis(state, grid, true);
}
BENCHMARK(BM_DualAnalysisGrid500)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace
