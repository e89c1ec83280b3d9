/*
 * Tests the five text exports reached from the main window: mnuAxial, mnuJunctions, mnuData,
 * Command13 and Command14. Each one shows an information box, asks for a save name and writes
 * exactly what the matching record function returns for the model. Clicking Check1 turns the box
 * off. Failure cases cover a cancelled dialog, a path that cannot hold a file and a write cut
 * short by a file size limit. The last two must report "File Not Saved" and leave nothing new
 * behind. The fixture's scripted dialogs supply the chosen names, and every file goes to a
 * temporary directory.
 */
#include "core/records/Records.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <csignal>
#include <functional>

using namespace vendral;
using vendral::testing::MainWindowFixture;

namespace {

using RecordsOf = std::string (*)(const ProjectModel&);

// An unreadable or missing file gives an empty array, so a comparison fails instead of the test
// aborting.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Assertions inside a void helper only end the helper, so a failed write here does not stop the
// calling test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class ExportGui : public MainWindowFixture {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QStringList filesInDir() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    // Four lines traced with the mouse handlers and their three crossings computed; values as an
    // analysis would leave them.
    void traceSmallProject()
    {
        fix();
        traceLine(1500, 1500, 6000, 1500);
        traceLine(3000, 500, 3000, 6000);
        traceLine(1000, 4000, 7000, 1200.5f);
        traceLine(6500.25f, 800, 6500.25f, 5000);
        form->Command2->click();
        // Values are assigned by hand after the traced lines and the computed junctions, so the
        // export files have known, non-trivial numbers to format.
        const float lineValues[] = {1, 0.25f, 0, 1 / 3.f};
        for (int i = 1; i <= 4; ++i)
            model().LineValues(i) = lineValues[i - 1];
        const float junctionValues[] = {0.5f, 1, 3300 / 8955.f};
        for (int j = 1; j <= 3; ++j)
            model().JunctionValues(j) = junctionValues[j - 1];
    }

    QTemporaryDir dir;
};

TEST_F(ExportGui, WritesTheFiveFilesOfATracedProjectThroughTheMainWindowsDialog)
{
    traceSmallProject();
    ASSERT_EQ(model().lineCount, 4);
    ASSERT_EQ(model().junctionCount, 3);
    Form1& f = *form;

    const struct {
        std::function<void()> save;
        QString name;
        QString title;
        QString text;
        RecordsOf records;
        QByteArray heading;
        // Number of CRLF line ends in the file: a fixed count of header lines plus one per record,
        // for example 4 + 4 × 3 = 16 for the matrix.
        int recordCount;
    } exports[] = {
        {[&f] { f.mnuAxial->trigger(); }, "lines.txt", "Saving the Axial Lines",
         "This let's you save the axial map to a  text file as 'k' lines with start and end x-y coordinates",
         &axialLinesFile, "\"Number and Position of Axial Lines\"\r\n", 4 + 4},
        {[&f] { f.mnuJunctions->trigger(); }, "junctions.txt", "Saving the Junctions-Nodes",
         "This let's you save the junctions to a  text file as 'n' nodes with their x-y coordinates",
         &junctionsFile, "\"Number and Position of Junctions/Nodes\"\r\n", 4 + 3},
        {[&f] { f.mnuData->trigger(); }, "matrix.txt", "Saving the Data Matrix",
         "This let's you save the axial-line to junction binary matrix as a  row-column text file",
         &dataMatrixFile, "\"Data Matrix: 1 is Connected, 0 is Not Connected\"\r\n", 4 + 12},
        {[&f] { f.Command13->click(); }, "linevalues.txt", "Saving the Axial Integration Values",
         "This let's you save the axial integration/access values to a  text file", &lineValuesFile,
         "\"Accessibility or Integration Values of the Axial Lines\"\r\n", 6 + 4},
        {[&f] { f.Command14->click(); }, "junctionvalues.txt", "Saving the Junction Integration Values",
         "This let's you save the junction/node integration/access values to a  text file",
         &junctionValuesFile, "\"Accessibility or Integration Values of the Junctions/Nodes\"\r\n", 6 + 3},
    };

    // Saving over a longer file leaves nothing of it.
    writeFile(path("lines.txt"), QByteArray(20000, 'x'));

    // Each save dialog must offer the name chosen by the previous export; the first one offers the
    // dialog's starting name.
    QString previous = f.CommonDialog1.FileName;
    for (const auto& e : exports) {
        SCOPED_TRACE(e.name.toStdString());
        // Both logs are cleared each round, so index 0 is always this export's box and dialog.
        dialogs.boxes.clear();
        dialogs.fileDialogs.clear();
        dialogs.chooseFile(path(e.name));
        e.save();

        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].title, e.title);
        EXPECT_EQ(dialogs.boxes[0].prompt, e.text);
        EXPECT_EQ(dialogs.boxes[0].style, 32);
        ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
        const FileDialogRequest& request = dialogs.fileDialogs[0].request;
        EXPECT_TRUE(dialogs.fileDialogs[0].save);
        EXPECT_EQ(request.filter, "Text (*.txt)|*.txt");
        EXPECT_EQ(request.defaultExt, ".txt");
        EXPECT_EQ(request.fileName, previous); // the name chosen last is offered again

        const QByteArray bytes = readFile(path(e.name));
        // The file must match the record function byte for byte, so the 20000-byte file written
        // above must be fully replaced.
        EXPECT_EQ(bytes, QByteArray::fromStdString(e.records(model())));
        EXPECT_TRUE(bytes.startsWith(e.heading));
        EXPECT_EQ(bytes.count("\r\n"), e.recordCount);
        previous = path(e.name);
    }
    EXPECT_EQ(filesInDir().size(), 5);
    EXPECT_EQ(model().lineCount, 4);
}

TEST_F(ExportGui, AddsTxtOnlyToANameWithoutExtensionAndShowsNoMessageWhenSwitchedOff)
{
    traceSmallProject();
    // Clicking Check1 turns the information boxes off.
    form->Check1->click();
    const struct {
        QString chosen;
        QString written;
    } names[] = {{"lines", "lines.txt"}, {"lines.csv", "lines.csv"}};
    for (const auto& n : names) {
        dialogs.chooseFile(path(n.chosen));
        form->mnuAxial->trigger();
        EXPECT_EQ(readFile(path(n.written)), QByteArray::fromStdString(axialLinesFile(model())))
            << n.chosen.toStdString();
        // The dialog remembers the name actually written, including the added extension.
        EXPECT_EQ(form->CommonDialog1.FileName, path(n.written));
    }
    EXPECT_EQ(filesInDir(), QStringList({"lines.csv", "lines.txt"}));
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(ExportGui, CancelWritesNothingAndShowsNothing)
{
    traceSmallProject();
    form->Check1->click();
    Form1& f = *form;
    const std::function<void()> saves[] = {
        [&f] { f.mnuAxial->trigger(); }, [&f] { f.mnuJunctions->trigger(); }, [&f] { f.mnuData->trigger(); },
        [&f] { f.Command13->click(); },  [&f] { f.Command14->click(); },
    };
    // Even with a name preset in the dialog, cancelling must write nothing.
    f.CommonDialog1.FileName = path("lines.txt");
    for (const auto& save : saves) {
        dialogs.chooseFile(std::nullopt);
        save();
    }
    EXPECT_EQ(dialogs.fileDialogs.size(), 5u);
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(filesInDir().isEmpty());
}

TEST_F(ExportGui, APathThatCannotHoldTheFileIsToldAndNothingIsLeft)
{
    traceSmallProject();
    form->Check1->click();
    QDir(dir.path()).mkdir("folder.txt");

    // Root writes everywhere: the failures come from paths that cannot hold a file.
    const QString failing[] = {path("vanished/lines.txt"), path("folder.txt"),
                               QStringLiteral("/proc/lines.txt")};
    for (const QString& name : failing) {
        SCOPED_TRACE(name.toStdString());
        dialogs.boxes.clear();
        dialogs.chooseFile(name);
        form->mnuAxial->trigger();
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].title, "File Not Saved");
        EXPECT_TRUE(dialogs.boxes[0].prompt.contains(name));
        // The failure box appears even though Check1 has turned the information boxes off.
        EXPECT_EQ(dialogs.boxes[0].style, 32);
    }
    // The failed save must not create the missing directory or replace the folder with a file.
    EXPECT_FALSE(QFile::exists(path("vanished")));
    EXPECT_TRUE(QFileInfo(path("folder.txt")).isDir());
    EXPECT_EQ(filesInDir(), QStringList({"folder.txt"}));
}

TEST_F(ExportGui, AFullDiskLeavesTheExistingFileWholeAndIsTold)
{
    traceSmallProject();
    form->Check1->click();
    const QByteArray old = "old content\r\n";

    // A file size limit binds root too: no file can grow past 64 bytes, as on a full disk. A short
    // file fails when its last block is flushed, a long one in the middle of the write.
    const struct {
        const char* what;
        std::int16_t lines, junctions;
    } projects[] = {{"small traced project", 4, 3}, {"full project", MaxLines, MaxJunctions}};
    for (const auto& p : projects) {
        SCOPED_TRACE(p.what);
        writeFile(path("kept.txt"), old);
        model().lineCount = p.lines;
        model().junctionCount = p.junctions;
        dialogs.boxes.clear();
        dialogs.chooseFile(path("kept.txt"));
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
        // process.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 64;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        form->mnuData->trigger();
        // The limit and the handler are restored right after the save, before the checks and the
        // next round's writeFile, which needs to write freely.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_EQ(dialogs.titles(), QStringList({"File Not Saved"}));
        EXPECT_TRUE(!dialogs.boxes.empty() && dialogs.boxes[0].prompt.contains(path("kept.txt")));
        EXPECT_EQ(readFile(path("kept.txt")), old);
        // The old file survives unchanged and no other file is left next to it.
        EXPECT_EQ(filesInDir(), QStringList({"kept.txt"}));
    }
}

TEST_F(ExportGui, WritesTheDataMatrixOfAFullProject)
{
    ProjectModel& m = model();
    m.lineCount = MaxLines;
    m.junctionCount = MaxJunctions;
    for (int i = 1; i <= MaxLines; ++i)
        for (int j = 1; j <= MaxJunctions; ++j)
            m.IncidenceMatrix(i, j) = static_cast<std::int16_t>((i + j) % 7 == 0 ? 1 : 0);
    form->Check1->click();
    dialogs.chooseFile(path("matrix"));
    form->mnuData->trigger();

    const QByteArray bytes = readFile(path("matrix.txt"));
    // 500 × 500 records, each ending in CRLF, plus 4 header line ends.
    EXPECT_EQ(bytes.count("\r\n"), 250004);
    // The blank line (two CRLFs in a row) comes just before the first record, (1, 1).
    EXPECT_TRUE(bytes.contains("\r\n\r\n1,1,0\r\n1,2,0\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n1,6,1\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n500,494,1\r\n500,495,0\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n500,500,0\r\n"));
    EXPECT_EQ(bytes, QByteArray::fromStdString(dataMatrixFile(m)));
    EXPECT_TRUE(dialogs.boxes.empty());
}

} // namespace
