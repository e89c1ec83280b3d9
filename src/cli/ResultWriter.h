#pragma once

#include "cli/Analysis.h"
#include "cli/LineLayer.h"

#include <string>
#include <vector>

namespace vendral::cli {

// A destination of the results (a folder of text files; a GIS file). Both steps throw OutputError
// naming the path and the reason.
class ResultWriter {
public:
    virtual ~ResultWriter() = default;
    // Makes sure the destination can be written, before the analysis starts, so that an unwritable
    // path is told at once rather than after the work. Writes no result.
    virtual void prepare() = 0;
    // Writes the results, each file whole or not at all.
    virtual void write(const LineLayer& layer, const Analysis& analysis) = 0;
    // What the last write had to tell that did not stop it (a GIS format cutting a long text).
    virtual std::vector<std::string> warnings() const { return {}; }
};

} // namespace vendral::cli
