#pragma once

#include "cli/LineLayer.h"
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
};

// Crossings, then the primal measures, then (unless switched off) the dual measures, each timed as
// a stage of its own.
Analysis analyse(const LineLayer& layer, const AnalysisSettings& settings, Stages& stages);

// Integration (HH) at radius n of every element, undefined where its formula is.
std::vector<std::optional<double>> integrationAtRadiusN(const engine::Measures& measures);

} // namespace vendral::cli
