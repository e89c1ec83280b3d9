#include "cli/LayerReaders.h"

#include "cli/AxialLinesReader.h"
#include "cli/CsvLinesReader.h"
#include "cli/Errors.h"
#include "cli/FileText.h"
#include "cli/TextLines.h"
#include "cli/gis/GisInput.h"
#include "core/records/AxialLinesReader.h"

namespace vendral::cli {

namespace {

bool isAxialLines(const std::string&, std::string_view head)
{
    return isAxialLinesFile(head);
}

bool isLinesCsv(const std::string&, std::string_view head)
{
    return isLinesCsvHeader(firstLine(head));
}

} // namespace

std::vector<LayerReader> layerReaders(const gis::GisReadOptions& gis)
{
    // Last: GDAL also takes a CSV of lines for a table without geometry.
    return {{"axial-lines file", &isAxialLines, &readAxialLinesLayer},
            {"CSV", &isLinesCsv, &readLinesCsv},
            {"GIS",
             [](const std::string& fileName, std::string_view head) {
                 return isGisInput(fileName, firstLine(head));
             },
             [gis](const std::string& fileName) { return readGisLineLayer(fileName, gis); }}};
}

LineLayer readLineLayer(const std::string& fileName, std::span<const LayerReader> readers)
{
    const std::string head = fileText(fileName, HeadBytes);
    // An empty file is more likely a failed export than a map without lines; an empty map is a
    // heading (or header) with no records.
    if (trimmed(head).find_first_not_of("\r\n") == std::string_view::npos)
        throw InputError(fileName, 1,
                         "the file is empty (an empty map still has its heading or its CSV header)");
    for (const LayerReader& reader : readers)
        if (reader.recognises(fileName, head))
            return reader.read(fileName);
    throw InputError(fileName, 1,
                     "neither an axial-lines file (heading " + std::string(AxialLinesHeading) +
                         "), nor a CSV of lines (a header naming x1, y1, x2, y2), nor a GIS file GDAL reads");
}

} // namespace vendral::cli
