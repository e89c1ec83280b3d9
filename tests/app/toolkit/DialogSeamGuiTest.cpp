/*
 * Opens real message boxes and file dialogs from the main window and its result windows. It checks
 * which window owns each box, where the box appears and which window is active once it closes.
 * SetUp draws three crossing lines and clicks Command2 to Command4 so that the result windows
 * loadedForm3 and loadedForm4 exist. RealDialogAnswers, built over the fixture's dialogs, records
 * each shown box and answers file dialogs with its filePath.
 */
#include "../analysis/AnalysisFixture.h"
#include "support/RealDialogAnswers.h"

#include "app/toolkit/Placement.h"

#include <QTemporaryDir>

using namespace vendral;
using vendral::testing::AnalysisFixture;
using vendral::testing::RealDialogAnswers;

namespace {

// The real boxes and dialogs of the seam: whose they are, where they show, and which window the user
// is back in when they close.
class DialogSeamWindows : public AnalysisFixture {
protected:
    void SetUp() override
    {
        AnalysisFixture::SetUp();
        trace({{1000, 1000, 6000, 1000}, {2000, 500, 2000, 5000}, {5000, 500, 5000, 5000}});
        form->Command2->click();
        form->Command3->click();
        form->Command4->click();
        // Lets the newly opened windows show before any test raises or activates one.
        QApplication::processEvents();
    }

    static void activate(QWidget* window)
    {
        window->raise();
        window->activateWindow();
        // Activation is asynchronous, so pending events are processed before activeWindow is
        // asserted.
        QApplication::processEvents();
    }
};

TEST_F(DialogSeamWindows, AResultWindowIsActiveAgainAfterItsOwnMenuCommands)
{
    QTemporaryDir folder;
    // Every pairing of the two result windows with their four menu commands is tried, each
    // starting from that window being active.
    for (ResultWindow* window : {form->loadedForm3(), form->loadedForm4()}) {
        ASSERT_NE(window, nullptr);
        for (QAction* entry : {window->mnuCopy, window->mnuPaste, window->mnuClear, window->mnuAccessData}) {
            const std::string what =
                (window->objectName() + QLatin1Char(' ') + entry->objectName()).toStdString();
            activate(window);
            ASSERT_EQ(QApplication::activeWindow(), window) << what;
            RealDialogAnswers answers(dialogs);
            // The save dialog behind Access Data is answered with this path, which is why the file
            // exists at the end.
            answers.filePath = folder.filePath(QStringLiteral("values.txt"));
            entry->trigger();
            QApplication::processEvents();
            EXPECT_EQ(QApplication::activeWindow(), window) << what;
            // Each command must raise exactly one box, and that box must be owned by the window
            // that ran the command.
            ASSERT_EQ(answers.boxes.size(), 1u) << what;
            EXPECT_EQ(answers.boxes[0].owner, window) << what;
        }
    }
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("values.txt"))));
}

TEST_F(DialogSeamWindows, CancelledSaveDialogLeavesTheResultWindowActive)
{
    ResultWindow* window = form->loadedForm3();
    activate(window);
    RealDialogAnswers answers(dialogs);
    // No filePath is set here, so the save dialog counts as cancelled, and the result window must
    // still be active afterwards.
    window->mnuAccessData->trigger();
    QApplication::processEvents();
    // Exactly one file dialog was opened for the cancelled save.
    EXPECT_EQ(answers.fileDialogs, 1);
    EXPECT_EQ(QApplication::activeWindow(), window);
}

TEST_F(DialogSeamWindows, TheMainWindowIsActiveAgainAfterItsOwnBoxes)
{
    activate(form.get());
    RealDialogAnswers answers(dialogs);
    form->mnuCopy->trigger();
    QApplication::processEvents();
    ASSERT_EQ(answers.boxes.size(), 1u);
    EXPECT_EQ(QApplication::activeWindow(), form.get());
}

TEST_F(DialogSeamWindows, TheCheckAsksAboutTheMapWithoutCoveringIt)
{
    // A rogue point, so that every step has its box.
    traceLine(3000, 3000, 3010, 3010);
    activate(form.get());
    // Taken in global coordinates because box frames are recorded on the screen and compared
    // against it.
    const QRect map = globalRect(form->Picture1);
    {
        RealDialogAnswers answers(dialogs);
        form->Command1->click();
        QApplication::processEvents();
        // The rogue line gives the check a box at each step, so at least six are expected.
        ASSERT_GE(answers.boxes.size(), 6u);
        // Title bars use a wide bold sans-serif, whatever the program's own font.
        QFont titleFont(QStringLiteral("Sans Serif"), QApplication::font().pointSize());
        titleFont.setBold(true);
        for (const RealDialogAnswers::Shown& box : answers.boxes) {
            EXPECT_FALSE(box.frame.intersects(map)) << box.title.toStdString();
            // Room for the whole title in the title bar, its buttons beside it.
            EXPECT_GT(box.frame.width(), QFontMetrics(titleFont).horizontalAdvance(box.title) + 100)
                << box.title.toStdString();
            // Keeping a box clear of the map must not push it off the available screen area.
            EXPECT_TRUE(form->screen()->availableGeometry().contains(box.frame)) << box.title.toStdString();
        }
        EXPECT_EQ(QApplication::activeWindow(), form.get());
    }

    // Elsewhere boxes are centred on their window as usual.
    RealDialogAnswers later(dialogs);
    form->mnuCopy->trigger();
    ASSERT_EQ(later.boxes.size(), 1u);
    // Once the check is over, a box centred on the main window covers the map again.
    EXPECT_TRUE(later.boxes[0].frame.intersects(map));
}

} // namespace
