/*
 * Reads an axial-lines file through the core reader, capped at MaxLayerLines, and turns its error
 * into an InputError. The flat rows of four floats (x1, y1, x2, y2) become the layer's lines.
 */
#include "cli/AxialLinesReader.h"

#include "cli/Errors.h"
#include "cli/FileText.h"
#include "core/records/AxialLinesReader.h"

namespace vendral::cli {

LineLayer readAxialLinesLayer(const std::string& fileName)
{
    AxialLinesLimits limits;
    limits.maxLines = MaxLayerLines;
    const AxialLinesRead read = readAxialLinesFile(fileText(fileName), limits);
    if (read.error) {
        // A line of 0 means the error belongs to no line of the file.
        if (read.error->line == 0)
            throw InputError(fileName, read.error->reason);
        throw InputError(fileName, read.error->line, read.error->reason);
    }
    LineLayer layer;
    layer.arithmetic = engine::Arithmetic::Single;
    layer.format = "axial-lines file";
    layer.lines.reserve(read.lineCount());
    for (std::size_t i = 0; i < read.lineCount(); ++i) {
        const float* row = &read.lineRows[4 * i];
        layer.lines.push_back({row[0], row[1], row[2], row[3]});
    }
    return layer;
}

} // namespace vendral::cli
