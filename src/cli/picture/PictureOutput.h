#pragma once

#include "cli/Colouring.h"
#include "cli/ResultWriter.h"

#include <string>
#include <vector>

namespace vendral::cli {

// What the pictures show and how large they are.
struct PictureSettings {
    std::vector<std::string> pictures; // map pictures: .png, .svg, .pdf
    std::vector<std::string> plots;    // intelligibility scatter and histogram
    int size = 2400;                   // long side of a PNG in pixels
    bool junctions = false;            // the junctions as dots sized by value instead of coloured lines
};

// The pictures and plots of an analysis (see picture::drawMapPicture, picture::drawPlotPicture), each
// file whole or not at all.
class PictureOutput : public ResultWriter {
public:
    PictureOutput(std::string input, PictureSettings pictures, AnalysisSettings settings,
                  ColourSettings colour);

    void prepare() override;
    void write(const LineLayer& layer, const Analysis& analysis) override;

private:
    std::string input_;
    PictureSettings pictures_;
    AnalysisSettings settings_;
    ColourSettings colour_;
};

} // namespace vendral::cli
