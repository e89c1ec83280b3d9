// The five text files: each handler shows its menu message, asks for a name in the main window's
// save dialog and writes the records that the core formats.
#include "app/shell/Form1.h"
#include "app/toolkit/Platform.h"
#include "core/records/Records.h"

#include <exception>
#include <string>

namespace vendral {

namespace {

using RecordsOf = std::string (*)(const ProjectModel&);

// Cancel ends the export silently. Any other failure is told, and a file of that name is
// replaced only by a complete new one.
void exportTextFile(Form1& form, const QString& title, const QString& text, RecordsOf records)
{
    form.MenuMessage(title, text);

    CommonDialog& dialog = form.CommonDialog1;
    dialog.CancelError = true;
    dialog.Filter = QStringLiteral("Text (*.txt)|*.txt");
    dialog.DefaultExt = QStringLiteral(".txt");
    if (!dialog.ShowSave())
        return;
    const QString fileName = dialog.FileName;

    const QString failureTitle = QStringLiteral("File Not Saved");
    std::string bytes;
    try {
        bytes = records(form.model());
    } catch (const std::exception& e) {
        form.reportFileFailure(failureTitle, fileName, QString::fromLocal8Bit(e.what()));
        return;
    }
    const FileStatus saved =
        SaveBytes(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())), fileName);
    if (!saved.ok())
        form.reportFileFailure(failureTitle, fileName, saved.reason);
}

} // namespace

void Form1::mnuAxial_Click()
{
    exportTextFile(
        *this, QStringLiteral("Saving the Axial Lines"),
        QStringLiteral("This let's you save the axial map to a  text file as 'k' lines with start and "
                       "end x-y coordinates"),
        &axialLinesFile);
}

void Form1::mnuJunctions_Click()
{
    exportTextFile(
        *this, QStringLiteral("Saving the Junctions-Nodes"),
        QStringLiteral("This let's you save the junctions to a  text file as 'n' nodes with their x-y "
                       "coordinates"),
        &junctionsFile);
}

void Form1::mnuData_Click()
{
    exportTextFile(
        *this, QStringLiteral("Saving the Data Matrix"),
        QStringLiteral("This let's you save the axial-line to junction binary matrix as a  row-column "
                       "text file"),
        &dataMatrixFile);
}

void Form1::Command13_Click()
{
    exportTextFile(*this, QStringLiteral("Saving the Axial Integration Values"),
                   QStringLiteral("This let's you save the axial integration/access values to a  text file"),
                   &lineValuesFile);
}

void Form1::Command14_Click()
{
    exportTextFile(
        *this, QStringLiteral("Saving the Junction Integration Values"),
        QStringLiteral("This let's you save the junction/node integration/access values to a  text file"),
        &junctionValuesFile);
}

} // namespace vendral
