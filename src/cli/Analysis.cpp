#include "cli/Analysis.h"

#include "cli/Components.h"
#include "cli/WindowValues.h"
#include "core/engine/AxialChoice.h"
#include "core/engine/Formulas.h"

#include <algorithm>

namespace vendral::cli {

namespace {

engine::MeasureOptions measureOptions(const AnalysisSettings& settings, Stages& stages)
{
    engine::MeasureOptions options;
    options.radii = settings.radii;
    options.threads = settings.threads;
    options.progress = [&stages](double fractionDone) { stages.progress(fractionDone); };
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

Analysis analyse(const LineLayer& layer, const AnalysisSettings& settings, Stages& stages)
{
    Analysis result;
    if (settings.segment) {
        result.segments = analyseSegments(layer, settings, stages);
        return result;
    }
    const std::size_t lineCount = layer.lines.size();

    stages.start("crossings");
    result.crossings = engine::findCrossings(layer.lines, {layer.arithmetic, settings.tolerance});
    result.components = connectedComponents(lineCount, result.crossings);

    stages.start("primal");
    result.primal = engine::primalMeasures(lineCount, result.crossings, measureOptions(settings, stages));
    result.lineValues = windowValues(result.primal);
    result.isolatedLines = static_cast<std::size_t>(std::ranges::count(result.primal.connectivity, 0u));
    result.lineIntelligibility =
        engine::intelligibility(result.primal.connectivity, integrationAtRadiusN(result.primal));
    if (settings.choice) {
        stages.start("choice", lineCount);
        result.primal.choice = engine::axialChoice(
            lineCount, result.crossings,
            {settings.threads, [&stages](double fractionDone) { stages.progress(fractionDone); }});
    }

    if (settings.dual) {
        stages.start("dual");
        result.dual = engine::dualMeasures(lineCount, result.crossings, measureOptions(settings, stages));
        result.junctionValues = windowValues(*result.dual);
        result.junctionIntelligibility =
            engine::intelligibility(result.dual->connectivity, integrationAtRadiusN(*result.dual));
    }
    stages.finish();
    return result;
}

} // namespace vendral::cli
