#pragma once

#include "cli/LineLayer.h"
#include "cli/Radii.h"
#include "cli/SegmentAnalysis.h"
#include "cli/Stages.h"
#include "core/engine/Crossings.h"
#include "core/engine/Measures.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace vendral::cli {

struct AnalysisSettings {
    std::vector<int> radii{3};
    unsigned threads = 0; // 0 = every core
    bool dual = true;
    double tolerance = 0; // in map units; 0 = lines join only where they cross
    bool choice = false;  // also the lines' choice: a second search
    // Segment analysis instead of the axial one: the lines cut into segments (or taken as road-centre
    // lines, joined only at their ends) and analysed by angle.
    bool segment = false;
    bool joinEnds = false;  // road-centre lines: join only where end points meet
    double stubPercent = 40; // axial lines cut into segments: stubs shorter than this share are dropped
    RadiusKind radiusKind = RadiusKind::Metric;
    SegmentRadii segmentRadii;
};

// Everything the outputs show, elements numbered from 0.
struct Analysis {
    std::vector<engine::Crossing> crossings; // the junctions, in the window's pair order
    engine::Measures primal;
    std::vector<float> lineValues; // the window's normalised values
    std::optional<engine::Measures> dual;
    std::vector<float> junctionValues;
    std::size_t components = 0;
    std::size_t isolatedLines = 0;
    std::optional<double> lineIntelligibility;
    std::optional<double> junctionIntelligibility;
    // A segment analysis instead of the axial one: then only the segments are analysed.
    std::optional<SegmentAnalysis> segments;
    unsigned processes = 1; // of the MPI job that computed it
    // An axial run kept in a checkpoint: its blocks of roots, and those taken from the folder.
    std::size_t rootBlocks = 0;
    std::size_t resumedBlocks = 0;
};

// Crossings, then the primal measures, then (unless switched off) the dual measures, each timed as
// a stage of its own; or, with settings.segment, the segment analysis alone.
// `control` says how: over the processes of an MPI job (rank 0 gets the whole analysis; the others
// their shares), with a checkpoint.
Analysis analyse(const LineLayer& layer, const AnalysisSettings& settings, Stages& stages,
                 const RunControl& control = {});

// Integration (HH) at radius n of every element, undefined where its formula is.
std::vector<std::optional<double>> integrationAtRadiusN(const engine::Measures& measures);

} // namespace vendral::cli
