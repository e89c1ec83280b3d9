// The five text files: each handler shows its menu message, asks for a name in the main window's
// save dialog and writes the records that the core formats.
#include "app/export/ExportHandlers.h"

#include "app/shell/MenuMessages.h"
#include "app/toolkit/Dialogs.h"
#include "app/toolkit/Platform.h"
#include "core/records/Records.h"

#include <exception>
#include <string>

namespace vendral {

namespace {

using RecordsOf = std::string (*)(const ProjectModel&);

// Cancel ends the export silently. Any other failure is told, and a file of that name is
// replaced only by a complete new one.
bool writeTextFile(const ExportControls& c, RecordsOf records)
{
    CommonDialog& dialog = c.dialog;
    // The dialog is shared with other file operations, so every call sets its cancel flag, filter
    // and default extension again.
    dialog.CancelError = true;
    dialog.Filter = QStringLiteral("Text (*.txt)|*.txt");
    dialog.DefaultExt = QStringLiteral(".txt");
    if (!dialog.ShowSave())
        return false;
    const QString fileName = dialog.FileName;

    const QString failureTitle = QStringLiteral("File Not Saved");
    std::string bytes;
    // Formatting finishes before SaveBytes is called, so an exception from the core is reported
    // against the chosen name and no write is attempted.
    try {
        bytes = records(c.model);
    } catch (const std::exception& e) {
        // The exception's text is read as local 8-bit to become the reason in the report.
        c.messages.reportFileFailure(failureTitle, fileName, QString::fromLocal8Bit(e.what()));
        return false;
    }
    // fromRawData wraps the string's bytes without copying them; bytes is a local that outlives
    // the call.
    const FileStatus saved =
        SaveBytes(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())), fileName);
    if (!saved.ok())
        c.messages.reportFileFailure(failureTitle, fileName, saved.reason);
    // True only when the file was written: a cancel, a formatting failure or a failed save all
    // give false.
    return saved.ok();
}

// The menu message is shown before the dialog opens, and the written flag is passed back
// unchanged.
bool exportTextFile(const ExportControls& c, const QString& title, const QString& text, RecordsOf records)
{
    c.messages.show(title, text);
    return writeTextFile(c, records);
}

} // namespace

bool saveAxialLines(const ExportControls& c)
{
    // Only this export returns its flag, so a caller can tell whether the axial lines were
    // written.
    return exportTextFile(
        c, QStringLiteral("Saving the Axial Lines"),
        QStringLiteral("This let's you save the axial map to a  text file as 'k' lines with start and "
                       "end x-y coordinates"),
        &axialLinesFile);
}

bool writeAxialLines(const ExportControls& c)
{
    // Same records and dialog as saveAxialLines, with no menu message first.
    return writeTextFile(c, &axialLinesFile);
}

void saveJunctions(const ExportControls& c)
{
    // The written flag is not needed here and is dropped.
    exportTextFile(
        c, QStringLiteral("Saving the Junctions-Nodes"),
        QStringLiteral("This let's you save the junctions to a  text file as 'n' nodes with their x-y "
                       "coordinates"),
        &junctionsFile);
}

void saveDataMatrix(const ExportControls& c)
{
    exportTextFile(
        c, QStringLiteral("Saving the Data Matrix"),
        QStringLiteral("This let's you save the axial-line to junction binary matrix as a  row-column "
                       "text file"),
        &dataMatrixFile);
}

void saveLineValues(const ExportControls& c)
{
    exportTextFile(c, QStringLiteral("Saving the Axial Integration Values"),
                   QStringLiteral("This let's you save the axial integration/access values to a  text file"),
                   &lineValuesFile);
}

void saveJunctionValues(const ExportControls& c)
{
    exportTextFile(
        c, QStringLiteral("Saving the Junction Integration Values"),
        QStringLiteral("This let's you save the junction/node integration/access values to a  text file"),
        &junctionValuesFile);
}

} // namespace vendral
