/*
 * Builds the segment graph and its measures, starting a stage on stages before each phase. With
 * joinEnds the road lines are joined into segments directly. Otherwise crossings are found first
 * and the lines are cut at them, and their count is kept. Connectivity and components need no
 * search. The angular search then reports progress into a stage sized by the segment count.
 */
#include "cli/SegmentAnalysis.h"

#include "cli/Analysis.h"

namespace vendral::cli {

SegmentAnalysis analyseSegments(const LineLayer& layer, const AnalysisSettings& settings, Stages& stages,
                                const RunControl& control)
{
    SegmentAnalysis result;
    if (settings.joinEnds) {
        stages.start("segments");
        result.map = network::segmentsFromRoadLines(layer.lines, settings.tolerance);
    } else {
        stages.start("crossings");
        const std::vector<engine::Crossing> crossings =
            engine::findCrossings(layer.lines, {layer.arithmetic, settings.tolerance});
        result.crossings = crossings.size();
        stages.start("segments");
        result.map = network::segmentsFromAxialLines(layer.lines, crossings, {settings.stubPercent});
    }
    const network::SegmentGraph& graph = result.map.graph;
    result.connectivity = network::segmentConnectivity(graph);
    result.components = network::segmentComponents(graph);
    result.rowSegment.resize(graph.segmentCount());
    // Inverts buildOrder: with buildOrder {2, 0, 1}, segment 0 goes to row 2, giving rowSegment
    // {1, 2, 0}.
    for (std::uint32_t s = 0; s < graph.segmentCount(); ++s)
        result.rowSegment[graph.buildOrder[s]] = s;

    stages.start("angular", graph.segmentCount());
    search::AngularOptions options;
    options.radii = settings.segmentRadii.finite;
    options.radiusN = settings.segmentRadii.n;
    options.kind = settings.radiusKind;
    options.threads = settings.threads;
    options.progress = [&stages](double fractionDone) { stages.progress(fractionDone); };
    result.measures = runAngular(graph, options, control, result.run);
    stages.finish();
    // The time spent gathering results is passed on as a separate gather stage, but only when more
    // than one process ran.
    if (result.run.processes > 1)
        stages.carve("gather", result.run.gatherSeconds);
    return result;
}

} // namespace vendral::cli
