// Long sessions through the real windows: one feature after another on the same project, checking
// that what each leaves behind is what the next one finds.
#include "core/analysis/ColourMap.h"
#include "support/ImageProbes.h"
#include "support/MainWindowFixture.h"

#include "app/toolkit/Units.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

using namespace vendral;
using vendral::testing::at;
using vendral::testing::MainWindowFixture;
using vendral::testing::near;

namespace {

const QColor black(0, 0, 0);
const QColor white(255, 255, 255);
const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);

QColor rampColour(float value)
{
    const Rgb c = colourOfValue(value);
    return {c.red, c.green, c.blue};
}

// A list as one readable line, for comparisons whose failures should be legible.
std::string joined(const QStringList& list)
{
    return list.join(QStringLiteral(" | ")).toStdString();
}

// The records of a text file, without their line ends.
QStringList recordsOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList records = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    if (!records.isEmpty() && records.last().isEmpty())
        records.removeLast();
    return records;
}

class Workflow : public MainWindowFixture {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    // A file chosen in the next save dialog, then the entry that asks for it.
    void saveThrough(QAction* entry, const QString& name)
    {
        dialogs.chooseFile(path(name));
        entry->trigger();
    }

    // The junction stored at a point, if any.
    std::optional<int> junctionAt(float x, float y)
    {
        for (int k = 1; k <= model().junctionCount; ++k)
            if (std::fabs(model().JunctionTable(k, 3) - x) < 0.5f &&
                std::fabs(model().JunctionTable(k, 4) - y) < 0.5f)
                return k;
        return std::nullopt;
    }

    std::size_t boxesShown() const { return dialogs.boxes.size(); }
    QStringList titlesSince(std::size_t first) const { return dialogs.titles().mid(static_cast<int>(first)); }

    static QStringList visibleWindows()
    {
        QStringList names;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                names << w->objectName();
        names.sort();
        return names;
    }

    static void discardClosedWindows()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir dir;
};

using Street = std::array<int, 4>;

// A street grid of three by three lines with a diagonal through its crossings, a short street
// crossing two of them, a street crossing one, a long street across the lot, one stray click and
// one street drawn off the grid. In tracing order.
const Street H1{600, 1500, 9000, 1500};
const Street V1{1500, 600, 1500, 9000};
const Street D{900, 900, 8700, 8700};
const Street H2{600, 4500, 9000, 4500};
const Street Click{3300, 6000, 3300, 6000};
const Street V2{4500, 600, 4500, 9000};
const Street E{2400, 9600, 2400, 3600};
const Street H3{600, 7500, 9000, 7500};
const Street Freestanding{9750, 1200, 9750, 8400};
const Street V3{7500, 600, 7500, 9000};
const Street L{6000, 2400, 6600, 5400};
const Street M{600, 3000, 9000, 3300};
const std::array<Street, 12> Afternoon{H1, V1, D, H2, Click, V2, E, H3, Freestanding, V3, L, M};

} // namespace

TEST_F(Workflow, AfternoonOnTheBuiltInMapFromZoomToExportsAndAFreshStart)
{
    Form1& f = *form;
    ProjectModel& m = model();

    // Zoom in twice and fix the scale.
    f.Command15->click();
    f.Command15->click();
    fix();
    EXPECT_FALSE(f.Command15->isVisible());
    EXPECT_FALSE(f.Command17->isVisible());
    EXPECT_GT(Width(f.Picture1), 1.2 * 8955);
    EXPECT_FLOAT_EQ(m.baseMapWidth, static_cast<float>(Width(f.Picture1)));
    EXPECT_EQ(m.zoomX, 1.0f);
    EXPECT_FLOAT_EQ(m.insetScaleY, 3300.0f / m.baseMapHeight);
    EXPECT_DOUBLE_EQ(Left(f.Label1), 2200 + Width(f.Picture1) + 250);

    for (const Street& s : Afternoon)
        drag({s[0], s[1]}, {s[2], s[3]});
    ASSERT_EQ(m.lineCount, 12);
    EXPECT_EQ(f.Text1->Text(), " 12");
    EXPECT_EQ(m.LineTable(5, 1), 3300.0f);
    EXPECT_EQ(m.LineTable(5, 4), 6000.0f);
    EXPECT_EQ(m.LineTable(12, 4), 3300.0f);
    EXPECT_EQ(m.intersectionsComputed, 0);
    EXPECT_TRUE(at(f.Picture1->Image(), 9750, 4800) == black);
    EXPECT_TRUE(near(f.Picture2->Image(), 9750 * m.insetScaleX, 4800 * m.insetScaleY, white));

    // Check Axial Lines: delete the stray click and the freestanding street, reject the position
    // of L (the ninth line left) and delete it too.
    dialogs.answer({AnswerYes, AnswerYes, AnswerYes, AnswerYes, AnswerYes, AnswerYes, AnswerYes, AnswerYes,
                    AnswerYes, AnswerYes, AnswerNo, AnswerYes, AnswerYes});
    f.Command1->click();
    QStringList expected{"Checking Rogue Lines", "Rogue Lines/Points Digitised Incorrectly",
                         "Checking Disconnected Lines", "Disconnected Lines Digitised Incorrectly",
                         "Checking Lines"};
    for (int i = 0; i < 10; ++i)
        expected << "Checking Each Axial Line";
    expected << "Deleting Line";
    EXPECT_EQ(joined(dialogs.titles()), joined(expected));

    const std::array<Street, 9> kept{H1, V1, D, H2, V2, E, H3, V3, M};
    ASSERT_EQ(m.lineCount, 9);
    for (int i = 1; i <= 9; ++i)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(m.LineTable(i, c), static_cast<float>(kept[i - 1][c - 1])) << i << "," << c;
    for (int i = 10; i <= 12; ++i)
        EXPECT_EQ(m.LineTable(i, 1), 0.0f);
    EXPECT_EQ(m.intersectionsComputed, 0);
    EXPECT_EQ(f.Text1->Text(), " 9");
    for (TextBox* box : {f.Text3, f.Text5, f.Text6, f.Text7})
        EXPECT_TRUE(box->Text().isEmpty());
    EXPECT_EQ(f.Label2->Caption(), "Window Shows a Scaled Down Axial Map");
    EXPECT_EQ(f.Label2->ForeColor(), black);
    EXPECT_EQ(f.Picture1->DrawWidth(), 1);
    // The deleted lines and every red mark are gone from the clean map; the kept lines are back.
    for (const auto& [x, y] : {std::pair{9750, 4800}, std::pair{3300, 6000}, std::pair{6300, 3900}}) {
        EXPECT_FALSE(at(f.Picture1->Image(), x, y) == black) << x << "," << y;
        EXPECT_FALSE(at(f.Picture1->Image(), x, y) == red) << x << "," << y;
        EXPECT_FALSE(near(f.Picture2->Image(), x * m.insetScaleX, y * m.insetScaleY, white));
    }
    EXPECT_TRUE(at(f.Picture1->Image(), 5250, 1500) == black);

    // Compute Intersections over the nine kept lines.
    const std::size_t beforeJunctions = boxesShown();
    f.Command2->click();
    EXPECT_EQ(boxesShown(), beforeJunctions);
    ASSERT_EQ(m.junctionCount, 21);
    EXPECT_EQ(f.Text2->Text(), " 21");
    EXPECT_EQ(m.JunctionTable(1, 1), 1.0f);
    EXPECT_EQ(m.JunctionTable(1, 2), 2.0f);
    EXPECT_FLOAT_EQ(m.JunctionTable(1, 3), 1500.0f);
    EXPECT_FLOAT_EQ(m.JunctionTable(1, 4), 1500.0f);
    EXPECT_EQ(m.intersectionsComputed, 1);

    // Axial Line Analysis: D crosses every line but E; E is the deepest.
    f.Command3->click();
    EXPECT_EQ(boxesShown(), beforeJunctions);
    ResultWindow* form3 = f.loadedForm3();
    ASSERT_NE(form3, nullptr);
    EXPECT_TRUE(form3->isVisible());
    EXPECT_DOUBLE_EQ(Width(form3->Picture1), Width(f.Picture1));
    EXPECT_EQ(m.LineValues(3), 1.0f);
    EXPECT_EQ(m.LineValues(6), 0.0f);
    EXPECT_NEAR(m.LineValues(2), (1 / 11.0 - 1 / 16.0) / (1 / 9.0 - 1 / 16.0), 1e-6);
    EXPECT_NEAR(m.LineValues(1), (1 / 13.0 - 1 / 16.0) / (1 / 9.0 - 1 / 16.0), 1e-6);
    EXPECT_FALSE(f.ProgressBar1->isVisible());
    // D drawn 11 pixels wide: four pixels beside its centre line are still red.
    EXPECT_TRUE(at(form3->Picture1->Image(), 6060, 6000) == red);

    // Intersection Analysis.
    f.Command4->click();
    ResultWindow* form4 = f.loadedForm4();
    ASSERT_NE(form4, nullptr);
    EXPECT_TRUE(form4->isVisible());
    float highest = 0;
    for (int k = 1; k <= 21; ++k) {
        EXPECT_GE(m.JunctionValues(k), 0.0f);
        EXPECT_LE(m.JunctionValues(k), 1.0f);
        highest = std::max(highest, m.JunctionValues(k));
    }
    EXPECT_EQ(highest, 1.0f);
    EXPECT_EQ(boxesShown(), beforeJunctions);

    // Both colour maps through the result windows' own menus.
    form3->mnuSyntax->trigger();
    const QImage axialMap = form3->Picture1->Image();
    EXPECT_TRUE(at(axialMap, 6000, 6000) == red);
    EXPECT_TRUE(at(axialMap, 6060, 6000) == black); // the wide primal stroke is gone
    EXPECT_TRUE(at(axialMap, 2400, 6000) == blue);
    EXPECT_TRUE(at(axialMap, 1500, 6000) == rampColour(m.LineValues(2)));
    EXPECT_TRUE(at(axialMap, 3000, 1500) == rampColour(m.LineValues(1)));
    form4->mnuSyntax->trigger();
    const std::optional<int> eh2 = junctionAt(2400, 4500);
    ASSERT_TRUE(eh2.has_value());
    EXPECT_TRUE(at(form4->Picture1->Image(), 2400, 4500) == rampColour(m.JunctionValues(*eh2)));
    EXPECT_EQ(boxesShown(), beforeJunctions);

    // Statistics > Axial_Map.
    f.mnuAxialMap->trigger();
    StatisticsWindow* statistics = f.loadedFrmText();
    ASSERT_NE(statistics, nullptr);
    EXPECT_TRUE(statistics->isVisible());
    EXPECT_TRUE(
        statistics->Text1->Text().startsWith("The axial map you have drawn has  9 lines and 21 junctions."));
    EXPECT_TRUE(statistics->Text3->isVisible());
    EXPECT_TRUE(near(f.Picture2->Image(), 2400 * m.insetScaleX, 4500 * m.insetScaleY, red));

    // View-Merge: crossings of three lines, and junctions 900 apart, are within the threshold.
    f.Command8->click();
    EXPECT_EQ(boxesShown(), beforeJunctions);
    EXPECT_TRUE(at(f.Picture1->Image(), 1500, 4500) == red);
    EXPECT_TRUE(at(f.Picture1->Image(), 1500, 1500) == red);
    EXPECT_TRUE(at(f.Picture1->Image(), 7500, 1500) == blue);
    EXPECT_EQ(f.Label2->Caption(), "Red Show Junctions within Threshold");
    EXPECT_TRUE(f.Text8->isVisible());
    EXPECT_FALSE(near(f.Picture1->Image(), 1500 + 707, 4500 - 707, red));
    f.Check2->setValue(1);
    f.Command8->click();
    EXPECT_TRUE(near(f.Picture1->Image(), 1500 + 707, 4500 - 707, red));
    EXPECT_EQ(m.junctionCount, 21);
    EXPECT_EQ(m.lineCount, 9);

    // The five text files, each after its menu message.
    const std::size_t beforeExports = boxesShown();
    saveThrough(f.mnuAxial, "lines");
    saveThrough(f.mnuJunctions, "junctions.txt");
    saveThrough(f.mnuData, "matrix.txt");
    saveThrough(form3->mnuAccessData, "line values.txt");
    saveThrough(form4->mnuAccessData, "junction values.txt");
    EXPECT_EQ(joined(titlesSince(beforeExports)),
              joined({"Saving the Axial Lines", "Saving the Junctions-Nodes", "Saving the Data Matrix",
                      "Saving the Axial Integration Values", "Saving the Junction Integration Values"}));
    const QStringList lines = recordsOf(path("lines.txt"));
    ASSERT_EQ(lines.size(), 4 + 9);
    EXPECT_EQ(lines[4], "1,600,1500,9000,1500");
    EXPECT_EQ(lines[12], "9,600,3000,9000,3300");
    const QStringList junctions = recordsOf(path("junctions.txt"));
    ASSERT_EQ(junctions.size(), 4 + 21);
    EXPECT_EQ(junctions[4], "1,1,2,1500,1500");
    const QStringList matrix = recordsOf(path("matrix.txt"));
    ASSERT_EQ(matrix.size(), 4 + 9 * 21);
    EXPECT_EQ(matrix[4], "1,1,1");
    const QStringList lineValues = recordsOf(path("line values.txt"));
    ASSERT_EQ(lineValues.size(), 6 + 9);
    EXPECT_EQ(lineValues[8], "3,1");
    EXPECT_EQ(lineValues[11], "6,0");
    EXPECT_EQ(recordsOf(path("junction values.txt")).size(), 6 + 21);

    // Save > MapWindow under a .jpg name: a bitmap of the map window with its lines and marks.
    saveThrough(f.mnuMap, "map.jpg");
    QFile saved(path("map.jpg"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.read(2), QByteArray("BM"));
    saved.close();
    const QImage savedMap(path("map.jpg"), "BMP");
    EXPECT_EQ(savedMap.size(), f.Picture1->Image().size());
    EXPECT_TRUE(at(savedMap, 5250, 1500) == black);
    EXPECT_TRUE(at(savedMap, 1500, 4500) == red);

    // Copy the map window into the junction window, and the axial colour map into the map window.
    f.mnuCopy->trigger();
    form4->mnuPaste->trigger();
    EXPECT_DOUBLE_EQ(Width(form4->Picture1), Width(f.Picture1));
    EXPECT_TRUE(form4->Picture1->Image() == f.Picture1->Image());
    const double label1Left = Left(f.Label1);
    form3->mnuCopy->trigger();
    f.mnuPaste->trigger();
    EXPECT_TRUE(f.Picture1->Image() == axialMap);
    EXPECT_DOUBLE_EQ(Left(f.Label1), label1Left);
    EXPECT_EQ(m.lineCount, 9);
    EXPECT_FLOAT_EQ(m.baseMapWidth, static_cast<float>(Width(f.Picture1)));

    // Clear and Reload: the result windows go, the statistics window stays, the map comes back.
    f.Command5->click();
    discardClosedWindows();
    EXPECT_EQ(f.loadedForm3(), nullptr);
    EXPECT_EQ(f.loadedForm4(), nullptr);
    ASSERT_EQ(f.loadedFrmText(), statistics);
    EXPECT_TRUE(statistics->isVisible());
    EXPECT_EQ(m.lineCount, 0);
    EXPECT_EQ(m.junctionCount, 0);
    EXPECT_EQ(m.LineValues(3), 0.0f);
    EXPECT_TRUE(f.Text1->Text().isEmpty());
    EXPECT_TRUE(f.Text2->Text().isEmpty());
    EXPECT_DOUBLE_EQ(Width(f.Picture1), 8955);
    EXPECT_TRUE(f.Picture1->Image() == f.frmBasicMapPicture1()->Image());
    EXPECT_TRUE(f.Command15->isVisible());
    EXPECT_FALSE(f.Text8->isVisible());
    EXPECT_EQ(f.Text8->Text(), "1000");
    EXPECT_EQ(m.drawingEnabled, 0);
    drag({1500, 1500}, {6000, 1500});
    EXPECT_EQ(m.lineCount, 0);

    // The statistics refuse until the junctions of the new project are computed.
    f.mnuAxialMap->trigger();
    EXPECT_EQ(statistics->Text1->Text(),
              "You need to compute the line intersections before you can generate statistics");
    EXPECT_FALSE(statistics->Text2->isVisible());

    // Start again: three streets in a triangle, each crossing the other two.
    fix();
    drag({600, 3000}, {8000, 3000});
    drag({4500, 600}, {4500, 8000});
    drag({1200, 600}, {7800, 7200});
    ASSERT_EQ(m.lineCount, 3);
    const std::size_t beforeRestart = boxesShown();
    f.Command3->click();
    EXPECT_EQ(boxesShown(), beforeRestart);
    EXPECT_EQ(m.junctionCount, 3);
    ResultWindow* freshForm3 = f.loadedForm3();
    ASSERT_NE(freshForm3, nullptr);
    // A new, blank window: nothing of the earlier colour map (E was blue at this point).
    EXPECT_TRUE(at(freshForm3->Picture1->Image(), 2400, 6000) == black);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(m.LineValues(i), 1.0f);
    for (int i = 4; i <= 9; ++i)
        EXPECT_EQ(m.LineValues(i), 0.0f);
    saveThrough(freshForm3->mnuAccessData, "line values.txt");
    EXPECT_EQ(joined(recordsOf(path("line values.txt")).mid(6)), joined({"1,1", "2,1", "3,1"}));
    f.mnuAxialMap->trigger();
    EXPECT_TRUE(
        statistics->Text1->Text().startsWith("The axial map you have drawn has  3 lines and 3 junctions."));
    EXPECT_TRUE(statistics->Text2->isVisible());
}

TEST_F(Workflow, OpenedMapsCarryThroughTracingAnalysesAndReset)
{
    Form1& f = *form;
    ProjectModel& m = model();

    QImage town(400, 300, QImage::Format_RGB32);
    town.fill(QColor(200, 230, 200));
    for (int y = 140; y < 160; ++y)
        for (int x = 0; x < 400; ++x)
            town.setPixelColor(x, y, QColor(128, 128, 128));
    ASSERT_TRUE(town.save(path("town.bmp"), "BMP"));
    QImage suburb(480, 420, QImage::Format_RGB32);
    suburb.fill(QColor(240, 220, 180));
    ASSERT_TRUE(suburb.save(path("suburb.jpg"), "JPEG", 100));
    ASSERT_TRUE(suburb.save(path("suburb.ppm"), "PPM"));

    // A picture type the program does not open: the user is told, and only the new scale is asked for.
    f.Command15->click();
    dialogs.chooseFile(path("suburb.ppm"));
    f.mnuOpen->trigger();
    EXPECT_EQ(joined(dialogs.titles()), joined({"Opening the Map Window", "Map Not Opened"}));
    EXPECT_TRUE(dialogs.boxes.back().prompt.contains("it is not a JPEG, GIF, BMP or PNG picture"));
    EXPECT_DOUBLE_EQ(Width(f.Picture1), 8955 * 1.1f);
    EXPECT_TRUE(f.Command17->isVisible());
    EXPECT_EQ(m.drawingEnabled, 0);

    // The town map: the map window, the column and the inset follow the picture.
    dialogs.chooseFile(path("town.bmp"));
    f.mnuOpen->trigger();
    EXPECT_DOUBLE_EQ(Width(f.Picture1), 404 * 15);
    EXPECT_DOUBLE_EQ(Height(f.Picture1), 304 * 15);
    EXPECT_DOUBLE_EQ(Left(f.Label1), 2200 + 6060 + 250);
    EXPECT_DOUBLE_EQ(Height(f.Picture2), 3300);
    EXPECT_NEAR(Width(f.Picture2), 6060.0 / 4560.0 * 3300.0, 0.01);
    EXPECT_TRUE(f.frmBasicMapPicture1()->Image() == town);
    EXPECT_EQ(m.baseMapWidth, 6060.0f);
    EXPECT_EQ(f.Text3->Text(), "First Use Zoom In or Out to Get the Correct Drawing Scale and then FIX It");
    EXPECT_TRUE(f.Text5->Text().isEmpty());

    // The map was opened after a zoom: it is shown at its own size, which is zoom factor 1.0 for every
    // later step. A redraw before FIX shows the map as it is, and Copy takes the map window's size.
    EXPECT_EQ(m.zoomX, 1.0f);
    EXPECT_EQ(m.zoomY, 1.0f);
    f.Command8->click();
    EXPECT_TRUE(f.Picture1->Image() == town);
    f.mnuCopy->trigger();
    EXPECT_DOUBLE_EQ(Width(f.frmPictureStore().Picture1), 6060);
    EXPECT_DOUBLE_EQ(Height(f.frmPictureStore().Picture1), 4560);
    f.Command15->click();
    EXPECT_DOUBLE_EQ(Width(f.Picture1), 6060 * 1.1f);
    f.Command16->click();
    EXPECT_DOUBLE_EQ(Width(f.Picture1), 6060);
    EXPECT_TRUE(f.Picture1->Image() == town);

    // FIX lays the column out for the new map; the inset's caption is its own again, no longer the red
    // one that View-Merge left.
    fix();
    EXPECT_EQ(m.zoomX, 1.0f);
    EXPECT_EQ(f.Label2->Caption(), "Window Shows a Scaled Down Axial Map");
    EXPECT_EQ(f.Label2->ForeColor(), black);
    EXPECT_FLOAT_EQ(m.insetScaleX, static_cast<float>(Width(f.Picture2)) / 6060.0f);
    const std::array<Street, 5> streets{{{300, 1500, 5700, 1500},
                                         {300, 3000, 5700, 3000},
                                         {1500, 300, 1500, 4200},
                                         {4500, 300, 4500, 4200},
                                         {3000, 300, 3000, 4200}}};
    for (const Street& s : streets)
        drag({s[0], s[1]}, {s[2], s[3]});
    ASSERT_EQ(m.lineCount, 5);
    EXPECT_TRUE(at(f.Picture1->Image(), 750, 2250) == QColor(128, 128, 128));
    EXPECT_TRUE(at(f.Picture1->Image(), 750, 1500) == black);
    EXPECT_TRUE(near(f.Picture2->Image(), 750 * m.insetScaleX, 3000 * m.insetScaleY, white));

    f.Command3->click();
    f.Command4->click();
    EXPECT_EQ(m.junctionCount, 6);
    const float expectedLineValues[] = {1, 1, 0, 0, 0};
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(m.LineValues(i), expectedLineValues[i - 1]) << i;
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(m.JunctionValues(k), 1.0f) << k;
    for (ResultWindow* w : {f.loadedForm3(), f.loadedForm4()}) {
        ASSERT_NE(w, nullptr);
        EXPECT_DOUBLE_EQ(Width(w->Picture1), 6060);
        EXPECT_DOUBLE_EQ(Height(w->Picture1), 4560);
        EXPECT_DOUBLE_EQ(Width(w), 6060 + 350);
    }
    EXPECT_EQ(joined(dialogs.titles()), joined({"Opening the Map Window", "Map Not Opened",
                                                "Opening the Map Window", "Copying the Map Window"}));

    // A second map while the project holds lines: they stay, but are no longer shown.
    dialogs.chooseFile(path("suburb.jpg"));
    f.mnuOpen->trigger();
    const QImage suburbRead = QImage(path("suburb.jpg")).convertToFormat(QImage::Format_RGB32);
    EXPECT_DOUBLE_EQ(Width(f.Picture1), 484 * 15);
    EXPECT_TRUE(f.frmBasicMapPicture1()->Image() == suburbRead);
    EXPECT_EQ(m.lineCount, 5);
    EXPECT_EQ(f.Text1->Text(), " 5");
    EXPECT_EQ(m.intersectionsComputed, 0);
    EXPECT_EQ(m.drawingEnabled, 0);
    EXPECT_FALSE(near(f.Picture2->Image(), 750 * m.insetScaleX, 3000 * m.insetScaleY, white));
    drag({300, 6000}, {7000, 6000});
    EXPECT_EQ(m.lineCount, 5);

    fix();
    f.Command3->click();
    EXPECT_EQ(f.Text2->Text(), " 6");
    ASSERT_NE(f.loadedForm3(), nullptr);
    EXPECT_DOUBLE_EQ(Width(f.loadedForm3()->Picture1), 484 * 15);
    EXPECT_DOUBLE_EQ(Height(f.loadedForm3()->Picture1), 424 * 15);

    // Reset brings back the map opened last, at its own size, and zooming starts from it.
    f.Command5->click();
    discardClosedWindows();
    EXPECT_EQ(f.loadedForm3(), nullptr);
    EXPECT_DOUBLE_EQ(Width(f.Picture1), 484 * 15);
    EXPECT_TRUE(f.Picture1->Image() == suburbRead);
    EXPECT_DOUBLE_EQ(Left(f.Label1), 2200 + 7260 + 250);
    EXPECT_EQ(m.baseMapWidth, 7260.0f);
    f.Command15->click();
    EXPECT_DOUBLE_EQ(Width(f.Picture1), 7260 * 1.1f);
    f.Command16->click();
    EXPECT_DOUBLE_EQ(Width(f.Picture1), 7260);
    EXPECT_TRUE(f.Picture1->Image() == suburbRead);
}

TEST_F(Workflow, WindowsClosedByTheUserComeBackAndTheCloseBoxEndsEverything)
{
    Form1& f = *form;
    ProjectModel& m = model();
    fix();
    // A chain of streets, each crossing the next.
    traceLine(600, 1500, 6000, 1500);
    traceLine(1500, 600, 1500, 6000);
    traceLine(600, 4500, 6000, 4500);
    traceLine(4500, 3000, 4500, 8000);
    f.Command3->click();
    f.Command4->click();
    f.mnuAxialMap->trigger();
    f.mnuProgram->trigger();
    EXPECT_EQ(joined(visibleWindows()), joined({"Form1", "Form2", "Form3", "Form4", "frmText"}));
    EXPECT_EQ(m.LineValues(1), 0.0f);
    EXPECT_EQ(m.LineValues(2), 1.0f);
    EXPECT_EQ(m.JunctionValues(2), 1.0f);

    f.loadedForm3()->close();
    f.loadedForm4()->close();
    f.loadedFrmText()->close();
    discardClosedWindows();
    EXPECT_EQ(f.loadedForm3(), nullptr);
    EXPECT_EQ(f.loadedForm4(), nullptr);
    EXPECT_EQ(f.loadedFrmText(), nullptr);
    EXPECT_EQ(joined(visibleWindows()), joined({"Form1", "Form2"}));

    // A new street: the statistics come back in a new window, refusing until the junctions are recomputed.
    traceLine(3000, 7000, 8000, 7000);
    f.mnuAxialMap->trigger();
    ASSERT_NE(f.loadedFrmText(), nullptr);
    EXPECT_TRUE(f.loadedFrmText()->isVisible());
    EXPECT_EQ(f.loadedFrmText()->Text1->Text(),
              "You need to compute the line intersections before you can generate statistics");
    EXPECT_FALSE(f.loadedFrmText()->Text4->isVisible());

    // The analyses again: new, blank windows with this run's drawing only.
    f.Command3->click();
    EXPECT_EQ(f.Text2->Text(), " 4");
    ASSERT_NE(f.loadedForm3(), nullptr);
    const QImage primal = f.loadedForm3()->Picture1->Image();
    for (int y = 0; y < primal.height(); ++y)
        for (int x = 0; x < primal.width(); ++x)
            ASSERT_TRUE(primal.pixelColor(x, y) == red || primal.pixelColor(x, y) == black) << x << "," << y;
    EXPECT_EQ(m.LineValues(1), 0.0f);
    EXPECT_NEAR(m.LineValues(2), (1 / 7.0 - 1 / 10.0) / (1 / 6.0 - 1 / 10.0), 1e-6);
    EXPECT_EQ(m.LineValues(3), 1.0f);
    f.Command4->click();
    ASSERT_NE(f.loadedForm4(), nullptr);
    f.loadedForm3()->mnuSyntax->trigger();
    EXPECT_TRUE(at(f.loadedForm3()->Picture1->Image(), 3000, 4500) == red);
    saveThrough(f.loadedForm4()->mnuAccessData, "junction values.txt");
    EXPECT_EQ(joined(recordsOf(path("junction values.txt")).mid(6)), joined({"1,0", "2,1", "3,1", "4,0"}));
    f.mnuAxialMap->trigger();
    EXPECT_TRUE(f.loadedFrmText()->Text1->Text().startsWith(
        "The axial map you have drawn has  5 lines and 4 junctions."));
    EXPECT_TRUE(f.loadedFrmText()->Text4->isVisible());

    // The close box of the main window with every other window open and the lines never saved: one
    // question, answered No, and the program ends.
    const std::size_t before = dialogs.boxes.size();
    dialogs.answer({AnswerNo});
    f.close();
    discardClosedWindows();
    EXPECT_EQ(endRequests, 1);
    ASSERT_EQ(dialogs.boxes.size(), before + 1);
    EXPECT_EQ(dialogs.boxes.back().prompt, "Save the axial lines before quitting?");
    EXPECT_TRUE(visibleWindows().isEmpty()) << visibleWindows().join(",").toStdString();
    EXPECT_EQ(f.loadedForm2(), nullptr);
    EXPECT_EQ(f.loadedForm3(), nullptr);
    EXPECT_EQ(f.loadedForm4(), nullptr);
    EXPECT_EQ(f.loadedFrmText(), nullptr);
}

TEST_F(Workflow, FullProjectOfFiveHundredLinesAndTheJunctionCap)
{
    Form1& f = *form;
    ProjectModel& m = model();
    fix();
    // 250 streets across, 249 down and one street beside the grid: 62,250 crossings, far beyond the
    // junction table.
    for (int i = 0; i < 250; ++i)
        traceLine(50, 100 + 34.0f * i, 8800, 100 + 34.0f * i);
    for (int j = 0; j < 249; ++j)
        traceLine(100 + 34.0f * j, 50, 100 + 34.0f * j, 8800);
    traceLine(8850, 50, 8850, 8800);
    ASSERT_EQ(m.lineCount, 500);
    EXPECT_TRUE(dialogs.boxes.empty());

    // The 501st line is refused and nothing of it is kept.
    traceLine(10, 10, 8000, 8000);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].title, "Data Input Warning");
    EXPECT_EQ(m.lineCount, 500);
    EXPECT_EQ(f.Text1->Text(), " 500");
    EXPECT_EQ(m.LineTable(500, 1), 8850.0f);
    EXPECT_EQ(f.Picture1->DrawMode(), PictureBox::DrawModeCopyPen);

    f.Command2->click();
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[1].title, "Too Many Junctions");
    EXPECT_TRUE(dialogs.boxes[1].prompt.contains("62250")) << dialogs.boxes[1].prompt.toStdString();
    EXPECT_EQ(m.junctionCount, 500);
    EXPECT_EQ(f.Text2->Text(), " 500");
    // The first 500 in pair order: street 1 and street 2 with every street down, street 3 with two.
    EXPECT_EQ(m.JunctionTable(249, 1), 1.0f);
    EXPECT_EQ(m.JunctionTable(249, 2), 499.0f);
    EXPECT_EQ(m.JunctionTable(250, 1), 2.0f);
    EXPECT_EQ(m.JunctionTable(250, 2), 251.0f);
    EXPECT_EQ(m.JunctionTable(500, 1), 3.0f);
    EXPECT_EQ(m.JunctionTable(500, 2), 252.0f);

    // The primal at full size: the 248 streets whose crossings did not fit, and the street beside the
    // grid, seem disconnected; one box says so instead of 248.
    f.Command3->click();
    const QStringList prompts = dialogs.prompts().mid(2);
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_EQ(prompts[0],
              "Only the first 500 junctions are kept, so 248 axial lines seem disconnected from the "
              "rest of the system, I will proceed anyway");
    EXPECT_EQ(dialogs.boxes.back().title, "Data Input Warning");
    EXPECT_FALSE(f.ProgressBar1->isVisible());
    EXPECT_EQ(f.ProgressBar1->Max(), 501);
    EXPECT_EQ(f.ProgressBar1->Value(), 500);
    EXPECT_EQ(m.LineValues(1), 1.0f);
    EXPECT_EQ(m.LineValues(2), 1.0f);
    EXPECT_GT(m.LineValues(3), 0.0f);
    EXPECT_EQ(m.LineValues(4), 0.0f);
    EXPECT_EQ(m.LineValues(250), 0.0f);
    EXPECT_GT(m.LineValues(251), 0.0f);
    EXPECT_EQ(m.LineValues(500), 0.0f);
    ASSERT_NE(f.loadedForm3(), nullptr);
    EXPECT_TRUE(f.loadedForm3()->isVisible());

    // The dual: the junctions of street 3, furthest from the rest, are the deepest.
    const std::size_t beforeDual = dialogs.boxes.size();
    f.Command4->click();
    EXPECT_EQ(dialogs.boxes.size(), beforeDual);
    EXPECT_EQ(m.JunctionValues(1), 1.0f);
    EXPECT_EQ(m.JunctionValues(250), 1.0f);
    EXPECT_EQ(m.JunctionValues(499), 0.0f);
    EXPECT_EQ(m.JunctionValues(500), 0.0f);
    EXPECT_FALSE(f.ProgressBar1->isVisible());
    EXPECT_EQ(f.ProgressBar1->Value(), 500);
    ASSERT_NE(f.loadedForm4(), nullptr);
    // The last disc drawn, of junction 500, lies on top.
    EXPECT_TRUE(at(f.loadedForm4()->Picture1->Image(), m.JunctionTable(500, 3), m.JunctionTable(500, 4)) ==
                red);

    // The data matrix of the full project: every pair, zeros included.
    f.Check1->setValue(1);
    saveThrough(f.mnuData, "matrix.txt");
    EXPECT_EQ(dialogs.boxes.size(), beforeDual);
    const QStringList matrix = recordsOf(path("matrix.txt"));
    ASSERT_EQ(matrix.size(), 4 + 500 * 500);
    EXPECT_EQ(matrix[4], "1,1,1");
    EXPECT_EQ(matrix[4 + 2 * 500], "3,1,0");
    EXPECT_EQ(matrix[4 + 2 * 500 + 499], "3,500,1");
    EXPECT_EQ(matrix.last(), "500,500,0");

    f.mnuAxialMap->trigger();
    ASSERT_NE(f.loadedFrmText(), nullptr);
    EXPECT_TRUE(f.loadedFrmText()->Text1->Text().startsWith(
        "The axial map you have drawn has  500 lines and 500 junctions."));

    // Check Axial Lines, answering Yes throughout: the streets whose crossings did not fit the table
    // still cross others; only the street beside the grid is freestanding and deleted.
    const std::size_t beforeCheck = dialogs.boxes.size();
    f.Command1->click();
    QStringList expected{"Checking Rogue Lines", "First Check Completed", "Checking Disconnected Lines",
                         "Disconnected Lines Digitised Incorrectly", "Checking Lines"};
    for (int i = 0; i < 499; ++i)
        expected << "Checking Each Axial Line";
    expected << "Deleting Line";
    EXPECT_EQ(joined(titlesSince(beforeCheck)), joined(expected));
    EXPECT_EQ(m.lineCount, 499);
    EXPECT_EQ(f.Text1->Text(), " 499");
    EXPECT_EQ(m.LineTable(499, 1), 100 + 34.0f * 248);
    EXPECT_EQ(m.LineTable(500, 1), 0.0f);
    EXPECT_EQ(m.intersectionsComputed, 0);
}
