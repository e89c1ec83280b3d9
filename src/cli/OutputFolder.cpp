/*
 * Writes the results of one analysis into a folder, after prepare has checked that the folder
 * exists and takes new files. A segment analysis ends with its single table. Any other analysis
 * writes the text files first, then the data matrix when asked, then the measure tables. The
 * junction files are written only for a dual analysis. Each file goes through AtomicFile or
 * writeFileAtomically and is committed only once its writer has returned.
 */
#include "cli/OutputFolder.h"

#include "cli/AtomicFile.h"
#include "cli/Errors.h"
#include "cli/MeasureTables.h"
#include "cli/SegmentTables.h"
#include "cli/WindowFiles.h"
#include "core/records/Records.h"

namespace vendral::cli {

void OutputFolder::prepare()
{
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    // An existing folder is not an error here; the is_directory test below catches a path that
    // exists but is not a folder.
    if (error)
        throw OutputError(folder_.string() + ": cannot create the output folder: " + error.message());
    if (!std::filesystem::is_directory(folder_, error))
        throw OutputError(folder_.string() + ": not a folder");
    // A temporary file made and dropped: the folder takes new files.
    AtomicFile probe(folder_ / "axial-lines.txt");
}

void OutputFolder::write(const LineLayer& layer, const Analysis& analysis)
{
    // A segment analysis returns after its one table, so none of the axial files below are written
    // for it.
    if (analysis.segments) {
        AtomicFile segmentMeasures(folder_ / "segment-measures.csv");
        writeSegmentMeasures(layer, *analysis.segments, segmentMeasures);
        segmentMeasures.commit();
        return;
    }
    writeFileAtomically(folder_ / "axial-lines.txt", axialLinesText(layer.lines));
    writeFileAtomically(folder_ / "junctions.txt", junctionsText(analysis.crossings));
    writeFileAtomically(folder_ / "line-values.txt", lineValuesFile(analysis.lineValues));
    if (analysis.dual)
        writeFileAtomically(folder_ / "junction-values.txt", junctionValuesFile(analysis.junctionValues));
    if (dataMatrix_) {
        AtomicFile matrix(folder_ / "data-matrix.txt");
        writeDataMatrix(layer.lines.size(), analysis.crossings, matrix);
        matrix.commit();
    }
    AtomicFile lineMeasures(folder_ / "line-measures.csv");
    writeLineMeasures(layer, analysis, lineMeasures);
    lineMeasures.commit();
    if (analysis.dual) {
        AtomicFile junctionMeasures(folder_ / "junction-measures.csv");
        writeJunctionMeasures(layer, analysis, junctionMeasures);
        junctionMeasures.commit();
    }
}

} // namespace vendral::cli
