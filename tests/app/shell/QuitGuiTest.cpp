// Quitting with traced lines that no file keeps: the program asks before they are lost.
#include "core/records/Records.h"
#include "support/MainWindowFixture.h"
#include "support/ProjectSnapshot.h"

#include <QAction>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <vector>

using namespace vendral;
using namespace vendral::testing;

namespace {

// The prompt of the quit question; each test compares the first box against it.
const QString Question = "Save the axial lines before quitting?";

// Drives both quit paths on a fresh main window, with a temporary folder for the files saved on
// the way.
class Quit : public MainWindowFixture {
protected:
    // A fresh main window for the next case; the dialog script and its records start empty.
    void restart()
    {
        TearDown();
        dialogs.boxes.clear();
        dialogs.fileDialogs.clear();
        // The end counter is reset too, since the expectations count end requests from zero for
        // each case.
        endRequests = 0;
        SetUp();
    }

    void traceTwoLines()
    {
        // fix() comes first because before it drawing is off and a traced line is not kept.
        fix();
        traceLine(1500, 1500, 7500, 1500);
        traceLine(3000, 600, 3000, 6000);
    }

    void saveLines(const QString& file)
    {
        // The file is queued before the trigger because the save entry asks for it through the
        // scripted file dialog.
        dialogs.chooseFile(file);
        form->mnuAxial->trigger();
    }

    // Ends the program by the menu or the close box.
    void quit(bool closeBox)
    {
        if (closeBox)
            form->close();
        else
            form->mnuQuit->trigger();
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

} // namespace

// Every answer is tried for both the menu and the close box; the program ends only after No or a
// save that wrote the file.
TEST_F(Quit, UnsavedLinesAskFirstAndOnlyASuccessfulSaveOrNoEnds)
{
    const QString unwritable = path("no such folder/lines.txt");
    const struct {
        const char* name;
        int answer;
        std::optional<QString> file; // the save dialog's choice; nullopt cancels it
        bool ends;
    } cases[] = {
        {"Cancel keeps the program running", AnswerCancel, std::nullopt, false},
        {"No quits without saving", AnswerNo, std::nullopt, true},
        {"Yes with a failing save does not quit", AnswerYes, unwritable, false},
        {"Yes with the save dialog cancelled does not quit", AnswerYes, std::nullopt, false},
        {"Yes saves the lines, then quits", AnswerYes, path("saved.txt"), true},
    };
    for (const bool closeBox : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (closeBox ? " (close box)" : " (menu)"));
            restart();
            traceTwoLines();
            form->Check1->click(); // no menu messages: every box below belongs to quitting
            // Snapshot taken before quitting so a case that keeps running can be shown to have
            // left the project unchanged.
            const ProjectSnapshot before(*form);
            dialogs.answer({c.answer});
            // Only Yes reaches the save dialog, so only then is a file choice queued; nullopt
            // makes that dialog cancel.
            if (c.answer == AnswerYes)
                dialogs.chooseFile(c.file);
            // Removing the file first means the content check below reads what this case wrote,
            // not an earlier case.
            QFile::remove(path("saved.txt"));

            quit(closeBox);

            ASSERT_FALSE(dialogs.boxes.empty());
            EXPECT_EQ(dialogs.boxes[0].prompt, Question);
            EXPECT_EQ(dialogs.boxes[0].style, StyleQuestion + StyleYesNoCancel);
            // The save dialog opens exactly once after Yes, whether it returns a file or cancels,
            // and never after No or Cancel.
            EXPECT_EQ(dialogs.fileDialogs.size(), c.answer == AnswerYes ? 1u : 0u);
            EXPECT_EQ(endRequests, c.ends ? 1 : 0);
            EXPECT_EQ(form->isVisible(), !c.ends);
            // A path inside a folder that does not exist cannot be written, so a second box, File
            // Not Saved, follows the question.
            if (c.file == unwritable) {
                ASSERT_EQ(dialogs.boxes.size(), 2u);
                EXPECT_EQ(dialogs.boxes[1].title, "File Not Saved");
            }
            if (c.file == path("saved.txt")) {
                EXPECT_EQ(readFile(path("saved.txt")), QByteArray::fromStdString(axialLinesFile(model())));
            }
            if (!c.ends) {
                expectSame(before, *form);
                EXPECT_TRUE(form->hasUnsavedLines());
            }
        }
    }
}

// Each case quits twice, by menu then by close box, and both must end the program without adding
// any box beyond those its setup raised.
TEST_F(Quit, NoQuestionWhenNoLineWouldBeLost)
{
    const struct {
        const char* name;
        std::function<void()> setUp;
    } cases[] = {
        {"nothing traced", [] {}},
        {"lines saved",
         [this] {
             traceTwoLines();
             saveLines(path("lines.txt"));
         }},
        {"a line traced and undone after the save",
         [this] {
             traceTwoLines();
             saveLines(path("lines.txt"));
             traceLine(600, 4500, 8000, 4500);
             // Undoing the line traced after the save returns the project to what the file holds,
             // which counts as saved.
             form->mnuUndo->trigger();
         }},
        {"lines opened from a file",
         [this] {
             traceTwoLines();
             saveLines(path("lines.txt"));
             // Clear and Reload empties the project; the new lines are then replaced by opening
             // the saved file, after one question answered Yes.
             form->Command5->click();
             traceTwoLines();
             dialogs.answer({AnswerYes});
             dialogs.chooseFile(path("lines.txt"));
             form->mnuOpenAxial->trigger();
         }},
        {"every line thrown away by Clear and Reload",
         [this] {
             traceTwoLines();
             form->Command5->click();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        c.setUp();
        // shown counts the boxes the setup raised, so any box from quitting would raise it.
        const std::size_t shown = dialogs.boxes.size();
        for (const bool closeBox : {false, true}) {
            // The window is shown before each quit because the previous quit hid it.
            form->show();
            quit(closeBox);
        }
        EXPECT_EQ(endRequests, 2);
        EXPECT_EQ(dialogs.boxes.size(), shown);
    }
}

// After a save, any later change must bring the question back; Cancel answers it so the program
// keeps running and endRequests stays 0.
TEST_F(Quit, EveryChangeSinceTheSaveCounts)
{
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"a line traced", [this] { traceLine(600, 4500, 8000, 4500); }},
        {"a line undone", [this] { form->mnuUndo->trigger(); }},
        {"the lines replaced by a file of others",
         [this] {
             // A one-line file of other lines, written in the same records format the save uses.
             writeFile(path("other.txt"),
                       QByteArray::fromStdString(axialLinesFile(std::vector<float>{15, 15, 150, 150})));
             dialogs.answer({AnswerYes});
             dialogs.chooseFile(path("other.txt"));
             form->mnuOpenAxial->trigger();
             // The opened file holds one line, and the line traced next makes the project differ
             // from every file.
             ASSERT_EQ(model().lineCount, 1);
             traceLine(600, 4500, 8000, 4500);
         }},
        {"a new project traced after Clear and Reload",
         [this] {
             // The new project's line was never saved, even though the old project's file still
             // exists.
             form->Command5->click();
             fix();
             traceLine(1500, 1500, 7500, 1500);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        traceTwoLines();
        saveLines(path("lines.txt"));
        c.change();
        dialogs.answer({AnswerCancel});
        const std::size_t shown = dialogs.boxes.size();
        form->mnuQuit->trigger();
        ASSERT_EQ(dialogs.boxes.size(), shown + 1);
        EXPECT_EQ(dialogs.boxes.back().prompt, Question);
        EXPECT_EQ(endRequests, 0);
    }
}
