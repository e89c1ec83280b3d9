/*
 * Fills an Analysis from a line layer: a segment analysis is handed whole to analyseSegments, and
 * otherwise the axial analysis runs here. The crossings come first and every later search reads
 * them, then the primal measures, the optional choice and the optional dual measures follow, each
 * opened as a stage of its own. Each search runs either as one call whose progress callback also
 * acts on a stop request, or block by block through an AxialCheckpoint. In an MPI job each process
 * searches its share of roots, and after each search the shares are summed into rank 0.
 */
#include "cli/Analysis.h"

#include "cli/Components.h"
#include "cli/WindowValues.h"
#include "cli/Errors.h"
#include "cli/run/AxialRun.h"
#include "cli/run/MeasureShares.h"
#include "cli/run/StopRequest.h"
#include "core/engine/AxialChoice.h"
#include "core/engine/Formulas.h"

#include <algorithm>

namespace vendral::cli {

namespace {

// Without processes the default-constructed RootShare is used; otherwise this process's rank and
// the process count pick its part of the roots.
engine::RootShare shareOf(const RunControl& control)
{
    if (control.processes == nullptr)
        return {};
    return {control.processes->rank(), control.processes->count()};
}

// The progress of an axial search without a checkpoint, which also ends it (between two batches of
// sources) when a stop was asked for: nothing is kept, so a stopped run writes nothing. The processes
// of an MPI job do not stop at the same moment, and one that left would keep the others waiting: there
// the stop ends the whole job at once.
std::function<void(double)> progressOrStop(Stages& stages, const RunControl& control)
{
    // The lambda holds stages and control by reference, so both must outlive the search that calls
    // it.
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
    // A job of a single process counts as unshared, so nothing is gathered and no checkpoint
    // conflict is raised.
    const bool shared = control.processes != nullptr && control.processes->count() > 1;
    result.processes = shared ? control.processes->count() : 1;
    if (settings.segment) {
        // The segment analysis returns at once: crossings, primal and dual stay empty.
        result.segments = analyseSegments(layer, settings, stages, control);
        return result;
    }
    const std::size_t lineCount = layer.lines.size();
    // The blocks of a checkpointed run are shared out in one process only.
    if (control.checkpoint && shared)
        throw InputError(control.checkpoint->string(),
                         "an axial analysis keeps a checkpoint in a single process: run it without the MPI "
                         "launcher, or leave --checkpoint out");

    stages.start("crossings");
    // The crossings use the layer's arithmetic and the tolerance; the components, every search and
    // the checkpoint are all built on them.
    result.crossings = engine::findCrossings(layer.lines, {layer.arithmetic, settings.tolerance});
    result.components = connectedComponents(lineCount, result.crossings);

    std::optional<AxialCheckpoint> kept;
    if (control.checkpoint)
        kept.emplace(control, lineCount, result.crossings, settings.radii,
                     1 + (settings.choice ? 1 : 0) + (settings.dual ? 1 : 0));
    const auto progress = [&stages](double fraction) { stages.progress(fraction); };
    // The measures over the whole map: in one search, or block by block through the checkpoint.
    const auto measuresOf = [&](const char* stage, MeasureGraph graph) {
        const auto search = graph == MeasureGraph::Primal ? engine::primalMeasures : engine::dualMeasures;
        // Without a checkpoint, one search covers all of this process's roots with the stopping
        // progress callback.
        if (!kept)
            return search(lineCount, result.crossings, measureOptions(settings, stages, control));
        // With a checkpoint, each block is searched through the lambda with that block's share and
        // progress, which replace the process share and the stop callback.
        return kept->measures(stage, graph,
                              [&](engine::RootShare share, const AxialCheckpoint::Progress& blockProgress) {
                                  engine::MeasureOptions options = measureOptions(settings, stages, control);
                                  options.share = share;
                                  options.progress = blockProgress;
                                  return search(lineCount, result.crossings, options);
                              },
                              progress);
    };

    stages.start("primal");
    result.primal = measuresOf("primal", MeasureGraph::Primal);
    if (shared) {
        stages.start("gather primal");
        // The primal shares are summed before the window values, isolated lines and
        // intelligibility are derived from them.
        sumMeasureShares(result.primal, MeasureGraph::Primal, lineCount, result.crossings, *control.processes);
    }
    result.lineValues = windowValues(result.primal);
    // A line with connectivity 0 meets no other line.
    result.isolatedLines = static_cast<std::size_t>(std::ranges::count(result.primal.connectivity, 0u));
    result.lineIntelligibility =
        engine::intelligibility(result.primal.connectivity, integrationAtRadiusN(result.primal));
    if (settings.choice) {
        stages.start("choice", lineCount);
        std::vector<engine::ExactSum> sums =
            kept ? kept->choice(
                       [&](engine::RootShare share, const AxialCheckpoint::Progress& blockProgress) {
                           return engine::axialChoiceSums(lineCount, result.crossings,
                                                          {settings.threads, blockProgress, share});
                       },
                       progress)
                 : engine::axialChoiceSums(lineCount, result.crossings,
                                           {settings.threads, progressOrStop(stages, control), shareOf(control)});
        if (shared) {
            stages.start("gather choice");
            // Choice is gathered as exact sums and only then turned into doubles.
            control.processes->sumToMain(sums);
        }
        // The choice vector is created with one zero per line and filled from the sums.
        std::vector<double>& choice = result.primal.choice.emplace(lineCount);
        for (std::size_t line = 0; line < lineCount; ++line)
            choice[line] = sums[line].value();
    }

    if (settings.dual) {
        stages.start("dual");
        result.dual = measuresOf("dual", MeasureGraph::Dual);
        if (shared) {
            stages.start("gather dual");
            sumMeasureShares(*result.dual, MeasureGraph::Dual, lineCount, result.crossings, *control.processes);
        }
        result.junctionValues = windowValues(*result.dual);
        result.junctionIntelligibility =
            engine::intelligibility(result.dual->connectivity, integrationAtRadiusN(*result.dual));
    }
    if (kept) {
        // Only a checkpointed run reports blocks; otherwise both counts stay 0.
        result.rootBlocks = kept->blocks();
        result.resumedBlocks = kept->resumedBlocks();
    }
    stages.finish();
    return result;
}

} // namespace vendral::cli
