#pragma once

#include "cli/ResultWriter.h"
#include "cli/gis/GisFormats.h"

#include <filesystem>
#include <vector>

namespace vendral::cli {

// The results as GIS layers (see writeGisResults): the lines with their source's attributes and the
// measure columns of line-measures.csv, the junctions with those of junction-measures.csv.
class GisOutput : public ResultWriter {
public:
    GisOutput(std::filesystem::path file, gis::GisFormat format) : file_(std::move(file)), format_(format) {}

    // Tries a staging folder where the results will go.
    void prepare() override;
    void write(const LineLayer& layer, const Analysis& analysis) override;

    std::vector<std::string> warnings() const override { return warnings_; }

private:
    std::filesystem::path file_;
    gis::GisFormat format_;
    std::vector<std::string> warnings_;
};

} // namespace vendral::cli
