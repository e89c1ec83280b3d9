#pragma once

#include "cli/LineLayer.h"
#include "cli/Stages.h"
#include "cli/run/SegmentRun.h"
#include "core/network/SegmentMaps.h"
#include "core/search/AngularSearch.h"

#include <cstdint>
#include <vector>

namespace vendral::cli {

struct AnalysisSettings;

// A segment analysis: the segment map the lines gave, what its joins tell without a search, and the
// angular measures at every radius.
struct SegmentAnalysis {
    network::SegmentMap map;
    network::SegmentConnectivity connectivity;
    network::SegmentComponents components;
    search::AngularMeasures measures;
    // Segments are written in the order they were built (by input line, then along it): row r is
    // graph segment rowSegment[r].
    std::vector<std::uint32_t> rowSegment;
    std::size_t crossings = 0; // of the axial lines, when they were cut at their crossings
    RunReport run;
};

// Cuts the lines into segments (or joins road-centre lines at their ends) and runs the angular
// search, each timed as a stage.
// `control` says how: over the processes of an MPI job, with a checkpoint.
SegmentAnalysis analyseSegments(const LineLayer& layer, const AnalysisSettings& settings, Stages& stages,
                                const RunControl& control = {});

} // namespace vendral::cli
