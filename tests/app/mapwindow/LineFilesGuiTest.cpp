// Axial lines opened from their own file and the last line undone, on the real main window.
#include "core/records/Records.h"
#include "support/ImageProbes.h"
#include "support/MainWindowFixture.h"
#include "support/ProjectSnapshot.h"

#include <QDir>
#include <QTemporaryDir>

#include <string>

using namespace vendral;
using namespace vendral::testing;

namespace {

// Fixture that adds a temporary folder to the main window fixture. Each helper queues the file the
// next file dialog will return and then fires the menu action, so a file must be chosen before its
// menu is triggered.
class LineFiles : public MainWindowFixture {
protected:
    // Builds a file path inside the temporary folder, which QTemporaryDir removes with the
    // fixture.
    QString path(const QString& name) const { return dir.filePath(name); }

    void saveLines(const QString& file)
    {
        dialogs.chooseFile(file);
        form->mnuAxial->trigger();
    }

    void openLines(const QString& file)
    {
        dialogs.chooseFile(file);
        form->mnuOpenAxial->trigger();
    }

    // Three streets traced with the mouse: two cross the first, so a line taken away leaves its
    // crossings to be painted anew.
    void traceThreeLines()
    {
        drag({1500, 1500}, {7500, 1500});
        drag({3000, 600}, {3000, 6000});
        drag({6000, 450}, {4500, 5400});
    }

    // A file in the program's format with the given records after the headings.
    QString fileWith(const QString& name, const std::string& records)
    {
        std::string text = axialLinesFile(std::span<const float>()) + records;
        writeFile(path(name), QByteArray::fromStdString(text));
        return path(name);
    }

    // Every test writes its line files here, so tests never share files.
    QTemporaryDir dir;
};

} // namespace

TEST_F(LineFiles, SavedLinesComeBackAfterResetBitForBitAndDrawnAlike)
{
    fix();
    traceThreeLines();
    ASSERT_EQ(model().lineCount, 3);
    const ProjectSnapshot traced(*form);
    saveLines(path("lines.txt"));
    ASSERT_TRUE(QFile::exists(path("lines.txt")));

    // After Command5 and a new FIX the project holds no lines, which the next assertion checks.
    form->Command5->click();
    fix();
    ASSERT_EQ(model().lineCount, 0);
    // A value that is neither 0 nor the traced one, so the check for 0 after opening proves the
    // open reset it.
    model().intersectionsComputed = -1;
    dialogs.boxes.clear();
    openLines(path("lines.txt"));

    // The project holds no lines, so no replace question is asked and the only box is the menu's
    // own message.
    ASSERT_EQ(dialogs.boxes.size(), 1u) << "only the menu message";
    EXPECT_EQ(dialogs.boxes[0].title, "Opening Axial Lines");
    EXPECT_FALSE(dialogs.fileDialogs.back().save);
    EXPECT_EQ(dialogs.fileDialogs.back().request.filter, "Text (*.txt)|*.txt");
    EXPECT_EQ(model().intersectionsComputed, 0);
    // The traced value is copied in so that the snapshot comparison covers everything except the
    // reset intersections.
    model().intersectionsComputed = traced.intersectionsComputed;
    expectSame(traced, *form);
    // The line count is shown with a leading space: 3 reads " 3".
    EXPECT_EQ(form->Text1->Text(), " 3");
    EXPECT_FALSE(form->hasUnsavedLines());

    // Drawing goes on after the opened lines.
    drag({600, 3000}, {8000, 3000});
    EXPECT_EQ(model().lineCount, 4);
    EXPECT_TRUE(form->hasUnsavedLines());
}

TEST_F(LineFiles, OpeningOverLinesAsksToReplaceThem)
{
    fix();
    traceThreeLines();
    saveLines(path("three.txt"));
    form->Command5->click();
    fix();
    drag({600, 7500}, {8000, 7500});
    const ProjectSnapshot one(*form);
    dialogs.boxes.clear();

    // The scripted answer is used by the replace question, the second box, which lands at index 1
    // after the menu message.
    dialogs.answer({AnswerNo});
    openLines(path("three.txt"));
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[1].style, StyleQuestion + StyleYesNo);
    EXPECT_EQ(dialogs.boxes[1].prompt,
              "The project already holds 1 axial lines. Replace them with the 3 lines of " +
                  path("three.txt") + "?");
    // Answering No leaves the single drawn line, its map and its unsaved state exactly as they
    // were.
    expectSame(one, *form);
    EXPECT_TRUE(form->hasUnsavedLines());

    dialogs.answer({AnswerYes});
    openLines(path("three.txt"));
    EXPECT_EQ(model().lineCount, 3);
    // After the replace, row 1 holds the first saved street, which started at 1500.
    EXPECT_EQ(model().LineTable(1, 2), 1500.0f);
    // Row 4 lies past the three opened lines; a zero shows that the old row was cleared and not
    // left over.
    EXPECT_EQ(model().LineTable(4, 2), 0.0f) << "the replaced line leaves nothing behind";
    // The replaced line is gone from the map, painted over by the street map.
    EXPECT_NE(at(form->Picture1->Image(), 7000, 7500), QColor(Qt::black));
    EXPECT_EQ(at(form->Picture1->Image(), 7000, 1500), QColor(Qt::black));
    EXPECT_FALSE(form->hasUnsavedLines());
}

TEST_F(LineFiles, RefusedFilesLeaveTheProjectAsItWas)
{
    fix();
    traceThreeLines();
    // Command2 computes the intersections, so a refused file that reset them would fail
    // expectSame.
    form->Command2->click();
    ASSERT_NE(model().intersectionsComputed, 0);
    const ProjectSnapshot before(*form);

    std::string tooMany;
    for (int i = 1; i <= MaxLines + 1; ++i)
        tooMany += std::to_string(i) + ",1,2,3,4\r\n";
    QDir(dir.path()).mkdir("folder");
    writeFile(path("junctions.txt"), QByteArray::fromStdString(junctionsFile(*makeProjectModel())));
    // 2 << 20 is 2097152 bytes, twice the 1048576-byte limit named in the expected reason.
    writeFile(path("huge.txt"), QByteArray(2 << 20, ' '));

    const struct {
        QString file;
        QString reason;
    } cases[] = {
        {fileWith("501.txt", tooMany), "line 505: more than 500 axial lines"},
        {fileWith("bad.txt", "1,1,2,3,4\r\n2,1,2,x,4\r\n3,1,2,3,4\r\n"),
         "line 6: the end X coordinate \"x\" is not a number"},
        {fileWith("short.txt", "1,1,2,3,4\r\n2,1,2,3\r\n"), "line 6: 5 fields expected"},
        {fileWith("nan.txt", "1,NaN,2,3,4\r\n"),
         "line 5: the start X coordinate \"NaN\" is not a finite number"},
        {fileWith("far.txt", "1,1,2,3,1500001\r\n"), "lies outside -1500000 .. 1500000"},
        {fileWith("single.txt", "1,1,2,3,1E+39\r\n"), "beyond single precision"},
        {path("junctions.txt"), "line 1: not an axial-lines file"},
        {path("folder"), "not a regular file"},
        {path("missing.txt"), "does not exist"},
        {path("huge.txt"), "larger than the 1048576 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        dialogs.boxes.clear();
        openLines(c.file);
        // Box 0 is the menu message and box 1 is the refusal; no file in this table reaches the
        // replace question.
        ASSERT_EQ(dialogs.boxes.size(), 2u);
        EXPECT_EQ(dialogs.boxes[1].title, "Axial Lines Not Opened");
        EXPECT_TRUE(dialogs.boxes[1].prompt.startsWith("The file " + c.file + " could not be used: "))
            << dialogs.boxes[1].prompt.toStdString();
        EXPECT_TRUE(dialogs.boxes[1].prompt.contains(c.reason)) << dialogs.boxes[1].prompt.toStdString();
        expectSame(before, *form);
    }

    // Exactly as many lines as the table holds, at the edge of the range, are taken.
    std::string full;
    // Exactly MaxLines records whose coordinates sit on both ends of the -1500000 .. 1500000 range
    // that far.txt goes past. X ends run up to 500 * 15 = 7500.
    for (int i = 1; i <= MaxLines; ++i)
        full += std::to_string(i) + ",-1500000,1500000," + std::to_string(i * 15) + ",600\r\n";
    // The project already holds three lines, so Yes answers the replace question.
    dialogs.answer({AnswerYes});
    openLines(fileWith("500.txt", full));
    EXPECT_EQ(model().lineCount, MaxLines);
    EXPECT_EQ(form->Text1->Text(), " 500");
}

TEST_F(LineFiles, UndoTakesBackTheLastLineAndPaintsTheMapUnderIt)
{
    fix();
    const ProjectSnapshot empty(*form);
    drag({1500, 1500}, {7500, 1500});
    drag({3000, 600}, {3000, 6000});
    const ProjectSnapshot two(*form);
    drag({6000, 450}, {4500, 5400});
    form->Command2->click(); // junction marks on the map; the intersections are current
    ASSERT_NE(model().intersectionsComputed, 0);
    saveLines(path("three.txt"));

    form->mnuUndo->trigger();
    // Undo sets the intersections back to not computed. The snapshot's value is then copied in so
    // the rest can be compared.
    EXPECT_EQ(model().intersectionsComputed, 0);
    model().intersectionsComputed = two.intersectionsComputed;
    expectSame(two, *form);
    EXPECT_TRUE(form->hasUnsavedLines());

    form->mnuUndo->trigger();
    form->mnuUndo->trigger();
    model().intersectionsComputed = empty.intersectionsComputed;
    EXPECT_EQ(form->Text1->Text(), " 0");
    // The empty snapshot recorded a count text that is not " 0", so it is put back before the
    // whole form is compared.
    form->Text1->setText(empty.count);
    expectSame(empty, *form);
    EXPECT_FALSE(form->hasUnsavedLines()) << "no lines, nothing to lose";

    form->mnuUndo->trigger(); // nothing left to undo
    EXPECT_EQ(model().lineCount, 0);
}

TEST_F(LineFiles, UndoAndOpeningOnlyWhileDrawingIsOn)
{
    fix();
    traceThreeLines();
    saveLines(path("three.txt"));
    // No file is chosen here. The test then relies only on drawing being off and the lines being
    // kept.
    form->mnuOpen->trigger(); // a map picture: drawing off until FIX, the lines kept
    ASSERT_EQ(model().drawingEnabled, 0);
    const ProjectSnapshot kept(*form);
    form->mnuUndo->trigger();
    expectSame(kept, *form);

    // The lines belong to a fixed scale: before FIX they are not opened, and no file is asked for.
    dialogs.boxes.clear();
    dialogs.fileDialogs.clear();
    form->mnuOpenAxial->trigger();
    // Box 0 is the menu message and box 1 the refusal naming FIX. No file dialog opens because the
    // check comes first.
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_TRUE(dialogs.boxes[1].prompt.contains("FIX")) << dialogs.boxes[1].prompt.toStdString();
    EXPECT_TRUE(dialogs.fileDialogs.empty());
    expectSame(kept, *form);

    // During a drag the line being dragged is not a stored line; its rubber band stays whole.
    fix();
    const QPoint start = toPixel({4500, 3000});
    // An Undo during the press leaves the three stored lines. Releasing at the same point then
    // stores a fourth, zero-length line.
    QTest::mousePress(form->Picture1, Qt::LeftButton, Qt::NoModifier, start);
    form->mnuUndo->trigger();
    EXPECT_EQ(model().lineCount, 3);
    QTest::mouseRelease(form->Picture1, Qt::LeftButton, Qt::NoModifier, start);
    EXPECT_EQ(model().lineCount, 4);

    dialogs.answer({AnswerYes});
    openLines(path("three.txt"));
    // Three Undo steps take away the three opened lines one by one.
    for (int undone = 1; undone <= 3; ++undone)
        form->mnuUndo->trigger();
    EXPECT_EQ(model().lineCount, 0) << "opened lines are undone like traced ones";
}
