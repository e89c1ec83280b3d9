#include "app/mapwindow/OpenAxialLines.h"

#include "app/mapwindow/MapView.h"
#include "app/shell/Controls.h"
#include "app/shell/MenuMessages.h"
#include "app/toolkit/Dialogs.h"
#include "app/toolkit/FileBytes.h"
#include "app/toolkit/Platform.h"
#include "app/toolkit/Units.h"
#include "core/model/LineEdits.h"
#include "core/model/ProjectModel.h"
#include "core/records/AxialLinesReader.h"
#include "core/text/Conversions.h"

#include <string_view>

namespace vendral {

namespace {

// Coordinates are window units of the map window, which is at most MaxPictureSide pixels across.
// Ten times that leaves room for lines drawn past the map's edge, while every pixel position and
// every product of the crossing test stays far inside what the painter and single precision hold.
constexpr float MaxLineCoordinate = static_cast<float>(10.0 * MaxPictureSide * UnitsPerPixel);

// A file of MaxLines records is under 40 KB; a megabyte leaves room for blanks an editor may add.
constexpr qint64 MaxAxialLinesFileBytes = 1 << 20;

const QString NotOpenedTitle = QStringLiteral("Axial Lines Not Opened");

QString readFailure(const AxialLinesReadError& error)
{
    const QString reason = QString::fromStdString(error.reason);
    return error.line == 0 ? reason : QStringLiteral("line %1: %2").arg(error.line).arg(reason);
}

bool replaceConfirmed(const MapView& map, const QString& fileName, std::size_t linesInFile)
{
    const QString prompt =
        QStringLiteral("The project already holds %1 axial lines. Replace them with the %2 "
                       "lines of %3?")
            .arg(map.model().lineCount)
            .arg(linesInFile)
            .arg(fileName);
    return MsgBox(prompt, StyleQuestion + StyleYesNo, QStringLiteral("Opening Axial Lines"), map.window()) ==
           AnswerYes;
}

} // namespace

bool openAxialLines(const LineFileControls& c)
{
    ProjectModel& m = c.map.model();
    // The map window holds the mouse while a line is dragged; its rubber band must stay intact.
    if (m.lineInProgress)
        return false;
    c.messages.show(
        QStringLiteral("Opening Axial Lines"),
        QStringLiteral("This lets you open axial lines saved as a text file and draw them over the "
                       "map shown, to go on with them"));
    // Lines are kept in the units of the map window at the fixed scale: before FIX the next zoom
    // would move the map from under them.
    if (!m.drawingEnabled) {
        MsgBox(
            QStringLiteral("First Use Zoom In or Out to Get the Scale the Lines Were Drawn at and then FIX "
                           "It; then Open the Axial Lines"),
            StyleQuestion, QStringLiteral("Opening Axial Lines"), c.map.window());
        return false;
    }

    CommonDialog& dialog = c.dialog;
    dialog.CancelError = true;
    dialog.Filter = QStringLiteral("Text (*.txt)|*.txt");
    dialog.DefaultExt = QStringLiteral(".txt");
    if (!dialog.ShowOpen())
        return false;
    const QString fileName = dialog.FileName;

    const LoadedBytes file = LoadBytes(fileName, MaxAxialLinesFileBytes);
    if (!file.ok()) {
        c.messages.reportFileFailure(NotOpenedTitle, fileName, file.reason);
        return false;
    }
    const AxialLinesRead read = readAxialLinesFile(
        std::string_view(file.bytes.constData(), static_cast<std::size_t>(file.bytes.size())),
        AxialLinesLimits{MaxLines, MaxLineCoordinate});
    if (read.error) {
        c.messages.reportFileFailure(NotOpenedTitle, fileName, readFailure(*read.error));
        return false;
    }
    if (m.lineCount > 0 && !replaceConfirmed(c.map, fileName, read.lineCount()))
        return false;

    replaceLines(m, read.lineRows);
    c.map.redrawLines();
    c.lineCountBox->setText(QString::fromStdString(Str(m.lineCount)));
    return true;
}

} // namespace vendral
