#pragma once

#include "cli/Analysis.h"
#include "cli/LineLayer.h"
#include "cli/Stages.h"
#include "cli/gis/GisLayer.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace vendral::cli {

// What a segment analysis adds to the summary.
struct SegmentSummary {
    bool joinEnds = false;
    double stubPercent = 0;
    std::size_t crossings = 0; // of the axial lines cut into segments
    network::SegmentMapReport map;
    network::SegmentComponents components;
    SegmentRadii radii;
    RadiusKind radiusKind = RadiusKind::Metric;
};

// What a run tells its user at the end.
struct Summary {
    std::string input;
    std::string format;
    engine::Arithmetic arithmetic = engine::Arithmetic::Single;
    std::size_t lines = 0;
    std::size_t junctions = 0;
    double tolerance = 0;
    std::size_t toleranceJoins = 0;                 // junctions made by the tolerance, not by a crossing
    std::shared_ptr<const gis::GisLayer> gisSource; // what reading a GIS layer found
    std::size_t components = 0;
    std::size_t isolatedLines = 0;
    std::optional<double> lineIntelligibility;
    std::optional<double> junctionIntelligibility; // only with the dual
    bool dual = true;
    bool choice = false; // the lines' choice computed (--choice)
    std::vector<int> radii;
    unsigned threads = 0;
    unsigned processes = 1;    // of an MPI job
    std::string mpiLibrary;    // when there were several processes
    std::string checkpoint;    // the folder, when there was one
    std::size_t rootBlocks = 0;    // of a segment analysis
    std::size_t resumedBlocks = 0; // taken from the checkpoint
    std::vector<StageTime> stages;
    std::string output;
    std::vector<std::string> outputWarnings;
    std::optional<SegmentSummary> segments; // a segment analysis instead of the axial one
};

Summary summaryOf(const std::string& input, const LineLayer& layer, const Analysis& analysis,
                  const AnalysisSettings& settings);

// As aligned lines of text, for people.
void printSummary(const Summary& summary, std::ostream& out);
// As one JSON object, for programs: undefined values are null.
void printSummaryJson(const Summary& summary, std::ostream& out);

} // namespace vendral::cli
