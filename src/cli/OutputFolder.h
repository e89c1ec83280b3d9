#pragma once

#include "cli/ResultWriter.h"

#include <filesystem>

namespace vendral::cli {

// The folder of text files: the window's axial-lines, junctions, line-values and junction-values
// files (the data matrix on request), and the two measure tables. Without the dual analysis the
// junction values and the junction measures are not written. A segment analysis writes one table,
// segment-measures.csv.
class OutputFolder : public ResultWriter {
public:
    OutputFolder(std::filesystem::path folder, bool dataMatrix)
        : folder_(std::move(folder)), dataMatrix_(dataMatrix)
    {
    }

    // Creates the folder if it is missing and tries a file in it.
    void prepare() override;
    void write(const LineLayer& layer, const Analysis& analysis) override;

private:
    std::filesystem::path folder_;
    bool dataMatrix_;
};

} // namespace vendral::cli
