#include "cli/Analysis.h"

#include "cli/Components.h"
#include "cli/WindowValues.h"
#include "cli/run/MeasureShares.h"
#include "cli/run/StopRequest.h"
#include "core/engine/AxialChoice.h"
#include "core/engine/Formulas.h"

#include <algorithm>

namespace vendral::cli {

namespace {

engine::RootShare shareOf(const RunControl& control)
{
    if (control.processes == nullptr)
        return {};
    return {control.processes->rank(), control.processes->count()};
}

// The progress of an axial search, which also ends it (between two batches of sources) when a stop
// was asked for: the axial analysis keeps no checkpoint, so a stopped run writes nothing. The
// processes of an MPI job do not stop at the same moment, and one that left would keep the others
// waiting: there the stop ends the whole job at once.
std::function<void(double)> progressOrStop(Stages& stages, const RunControl& control)
{
    return [&stages, &control](double fractionDone) {
        if (control.stop != nullptr && control.stop->requested()) {
            const int signal = control.stop->signal();
            if (control.processes != nullptr)
                control.processes->abort(128 + signal);
            throw Interrupted("stopped by " + signalName(signal) + ": nothing was written", signal);
        }
        stages.progress(fractionDone);
    };
}

engine::MeasureOptions measureOptions(const AnalysisSettings& settings, Stages& stages, const RunControl& control)
{
    engine::MeasureOptions options;
    options.share = shareOf(control);
    options.radii = settings.radii;
    options.threads = settings.threads;
    options.progress = progressOrStop(stages, control);
    return options;
}

} // namespace

std::vector<std::optional<double>> integrationAtRadiusN(const engine::Measures& measures)
{
    std::vector<std::optional<double>> values(measures.reachN.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = engine::integrationHH(measures.reachN[i], measures.totalDepthN[i]);
    return values;
}

Analysis analyse(const LineLayer& layer, const AnalysisSettings& settings, Stages& stages,
                 const RunControl& control)
{
    Analysis result;
    const bool shared = control.processes != nullptr && control.processes->count() > 1;
    result.processes = shared ? control.processes->count() : 1;
    if (settings.segment) {
        result.segments = analyseSegments(layer, settings, stages, control);
        return result;
    }
    const std::size_t lineCount = layer.lines.size();

    stages.start("crossings");
    result.crossings = engine::findCrossings(layer.lines, {layer.arithmetic, settings.tolerance});
    result.components = connectedComponents(lineCount, result.crossings);

    stages.start("primal");
    result.primal = engine::primalMeasures(lineCount, result.crossings, measureOptions(settings, stages, control));
    if (shared) {
        stages.start("gather primal");
        sumMeasureShares(result.primal, MeasureGraph::Primal, lineCount, result.crossings, *control.processes);
    }
    result.lineValues = windowValues(result.primal);
    result.isolatedLines = static_cast<std::size_t>(std::ranges::count(result.primal.connectivity, 0u));
    result.lineIntelligibility =
        engine::intelligibility(result.primal.connectivity, integrationAtRadiusN(result.primal));
    if (settings.choice) {
        stages.start("choice", lineCount);
        std::vector<engine::ExactSum> sums = engine::axialChoiceSums(
            lineCount, result.crossings,
            {settings.threads, progressOrStop(stages, control), shareOf(control)});
        if (shared) {
            stages.start("gather choice");
            control.processes->sumToMain(sums);
        }
        std::vector<double>& choice = result.primal.choice.emplace(lineCount);
        for (std::size_t line = 0; line < lineCount; ++line)
            choice[line] = sums[line].value();
    }

    if (settings.dual) {
        stages.start("dual");
        result.dual = engine::dualMeasures(lineCount, result.crossings, measureOptions(settings, stages, control));
        if (shared) {
            stages.start("gather dual");
            sumMeasureShares(*result.dual, MeasureGraph::Dual, lineCount, result.crossings, *control.processes);
        }
        result.junctionValues = windowValues(*result.dual);
        result.junctionIntelligibility =
            engine::intelligibility(result.dual->connectivity, integrationAtRadiusN(*result.dual));
    }
    stages.finish();
    return result;
}

} // namespace vendral::cli
