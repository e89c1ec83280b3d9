#pragma once

#include "cli/Colouring.h"
#include "cli/ResultWriter.h"
#include "cli/gis/GisFormats.h"

#include <filesystem>
#include <vector>

namespace vendral::cli {

// The results as GIS layers (see writeGisResults): the lines with their source's attributes and the
// measure columns of line-measures.csv, the junctions with those of junction-measures.csv. Each layer
// carries a QGIS style on the colour column, in the classes the pictures use.
class GisOutput : public ResultWriter {
public:
    GisOutput(std::filesystem::path file, gis::GisFormat format, AnalysisSettings settings,
              ColourSettings colour)
        : file_(std::move(file)), format_(format), settings_(std::move(settings)), colour_(std::move(colour))
    {
    }

    // Tries a staging folder where the results will go.
    void prepare() override;
    void write(const LineLayer& layer, const Analysis& analysis) override;

    std::vector<std::string> warnings() const override { return warnings_; }

private:
    std::filesystem::path file_;
    gis::GisFormat format_;
    AnalysisSettings settings_;
    ColourSettings colour_;
    std::vector<std::string> warnings_;
};

} // namespace vendral::cli
