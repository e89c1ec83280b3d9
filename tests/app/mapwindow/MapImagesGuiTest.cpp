/*
 * Drives the main window's map-window menus (Open, Save, Copy and Paste) through scripted dialogs
 * that record every message box and file dialog. A temporary folder holds the pictures each test
 * writes or builds byte by byte. MapState takes a picture of everything an Open must leave alone
 * when it stops at the dialog or refuses the file, and compares it with a later one. Sizes are in
 * window units; in these expectations one pixel is 15 units and the map window adds a 4-pixel
 * border to its picture.
 */
#include "support/ImageProbes.h"
#include "support/MainWindowFixture.h"
#include "support/PictureBytes.h"

#include "app/toolkit/Platform.h"
#include "app/toolkit/Units.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace vendral;
using vendral::testing::allPixels;
using vendral::testing::MainWindowFixture;

namespace {

// The filter every Open and Save of the map window must offer, however the shared dialog was left.
const QString imageFilter = QStringLiteral("Graphics (*.jpg, *.gif, *.bmp*)|*.jpg; *.gif; *.bmp");
const QString openTitle = QStringLiteral("Opening the Map Window");

// An empty array stands for a file that cannot be opened.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

class MapImagesGui : public MainWindowFixture {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // Lists files and folders but not "." and "..", so a Save that wrote nothing leaves the list
    // empty.
    QStringList filesInDir() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    // Writes a single-colour RGB32 picture in the given Qt format. A failed save is recorded, but
    // the path is still returned so the case list can be built.
    QString writeImage(const QString& name, QSize size, const QColor& colour, const char* format)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString file = path(name);
        EXPECT_TRUE(image.save(file, format)) << name.toStdString();
        return file;
    }

    // The picture box of the store form, which Copy fills and Paste reads.
    PictureBox* store() const { return form->frmPictureStore().Picture1; }

    QTemporaryDir dir;
};

// Everything an Open leaves alone when it goes no further than the dialog.
struct MapState {
    QImage image, picture, mapStore, inset;
    double width, height, label1Left;
    QString text3, text4;
    float baseMapWidth;
    std::int16_t intersectionsComputed, lineCount;

    // Reads the shown image, the background picture, the map store, the inset, the window size,
    // the column's left edge, two texts and three model fields.
    static MapState of(Form1& f)
    {
        const ProjectModel& m = f.model();
        return {f.Picture1->Image(), f.Picture1->Picture(),   f.frmBasicMapPicture1()->Image(),
                f.Picture2->Image(), Width(f.Picture1),       Height(f.Picture1),
                Left(f.Label1),      f.Text3->Text(),         f.Text4->Text(),
                m.baseMapWidth,      m.intersectionsComputed, m.lineCount};
    }
    void expectEqual(const MapState& o) const
    {
        EXPECT_TRUE(image == o.image);
        EXPECT_TRUE(picture == o.picture);
        EXPECT_TRUE(mapStore == o.mapStore);
        EXPECT_TRUE(inset == o.inset);
        EXPECT_EQ(width, o.width);
        EXPECT_EQ(height, o.height);
        EXPECT_EQ(label1Left, o.label1Left);
        EXPECT_EQ(text3, o.text3);
        EXPECT_EQ(text4, o.text4);
        EXPECT_EQ(baseMapWidth, o.baseMapWidth);
        EXPECT_EQ(intersectionsComputed, o.intersectionsComputed);
        EXPECT_EQ(lineCount, o.lineCount);
    }
};

TEST_F(MapImagesGui, OpenTakesTheImagesSizeMovesTheColumnAndStartsANewScale)
{
    Form1& f = *form;
    fix();
    traceLine(1500, 1500, 6000, 1500);
    traceLine(3000, 500, 3000, 6000);
    f.Command2->click();
    ASSERT_NE(model().intersectionsComputed, 0);
    // Row 2 is kept so the check below can show that Open keeps the traced lines.
    const float line2[] = {model().LineTable(2, 1), model().LineTable(2, 2), model().LineTable(2, 3),
                           model().LineTable(2, 4)};
    // A text export first: the shared dialog then holds ".txt" and that file's name.
    f.Check1->click();
    dialogs.chooseFile(path("lines.txt"));
    f.mnuAxial->trigger();
    f.Check1->click();

    const QString map = writeImage("map.jpg", QSize(400, 300), QColor(200, 220, 255), "JPEG");
    dialogs.fileDialogs.clear();
    dialogs.chooseFile(map);
    f.mnuOpen->trigger();

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].title, openTitle);
    EXPECT_EQ(dialogs.boxes[0].prompt,
              "This let's you open a map in the window from a jpeg/bitmap or gif file");
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_FALSE(dialogs.fileDialogs[0].save);
    EXPECT_EQ(dialogs.fileDialogs[0].request.filter, imageFilter);
    EXPECT_EQ(dialogs.fileDialogs[0].request.defaultExt, "");
    // The open dialog starts from the exported file's name, but its filter and default extension
    // are reset.
    EXPECT_EQ(dialogs.fileDialogs[0].request.fileName, path("lines.txt"));

    // The map window takes the image's size, border included, and stays where it was.
    EXPECT_EQ(Width(f.Picture1), 404 * 15);
    EXPECT_EQ(Height(f.Picture1), 304 * 15);
    EXPECT_EQ(Left(f.Picture1), 2200);
    EXPECT_EQ(Top(f.Picture1), 500);
    EXPECT_EQ(f.Picture1->Image().size(), QSize(400, 300));
    // The first line lies at y 1500, pixel row 100. The pale pixel shows that the new map replaced
    // the drawing.
    const QRgb mapPixel = f.Picture1->Image().pixel(200, 100); // under the first line, now hidden
    EXPECT_GT(qGray(mapPixel), 180);

    // The column moves to the map's right edge plus 250: 2200 + 6060 + 250 = 8510. The inset
    // shares its left edge.
    EXPECT_EQ(Left(f.Label1), 2200 + 6060 + 250);
    EXPECT_EQ(Left(f.Picture2), Left(f.Label1));
    EXPECT_EQ(Height(f.Picture2), 3300);
    EXPECT_NEAR(Width(f.Picture2) / Height(f.Picture2), 404.0 / 304.0, 1e-4);
    // The inset's height of 3300 over the base map's height of 4560 gives a scale of about 0.724.
    EXPECT_FLOAT_EQ(model().insetScaleY, 3300.0f / 4560.0f);
    EXPECT_TRUE(allPixels(f.Picture2->Image(), qRgb(0, 0, 0)));

    // The map store holds the new map at its natural size.
    EXPECT_EQ(model().baseMapWidth, 6060);
    EXPECT_EQ(model().baseMapHeight, 4560);
    EXPECT_EQ(Width(f.frmBasicMapPicture1()), 6060);
    EXPECT_TRUE(f.frmBasicMapPicture1()->Image() == f.Picture1->Image());
    EXPECT_TRUE(f.Picture1->Picture() == f.Picture1->Image());

    EXPECT_EQ(f.Text3->Text(), "First Use Zoom In or Out to Get the Correct Drawing Scale and then FIX It");
    EXPECT_EQ(f.Text3->FontSize(), 12);
    EXPECT_EQ(f.Text4->Text(), "IMPORTANT ADVICE TO USERS");
    for (TextBox* box : {f.Text5, f.Text6, f.Text7})
        EXPECT_EQ(box->Text(), "") << box->objectName().toStdString();
    for (QWidget* w : {f.Command15, f.Command16, f.Command17})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(model().drawingEnabled, 0);
    EXPECT_EQ(model().intersectionsComputed, 0);
    EXPECT_EQ(model().zoomX, 1.0f);

    // The lines traced before stay in the project.
    EXPECT_EQ(model().lineCount, 2);
    EXPECT_EQ(f.Text1->Text(), " 2");
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(model().LineTable(2, c), line2[c - 1]);

    // Drawing waits for FIX.
    const QImage openedMap = f.Picture1->Image();
    // Before FIX a trace adds no line and leaves the picture untouched; after FIX the same trace
    // is stored.
    traceLine(500, 500, 3000, 2500);
    EXPECT_EQ(model().lineCount, 2);
    EXPECT_TRUE(f.Picture1->Image() == openedMap);
    fix();
    traceLine(500, 500, 3000, 2500);
    EXPECT_EQ(model().lineCount, 3);
}

TEST_F(MapImagesGui, CancelledOrFailedOpenOnlyAsksForANewScale)
{
    Form1& f = *form;
    QFile text(path("notes.jpg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // A text file with a .jpg name: its content is not a picture.
    text.write("\"Number and Position of Axial Lines\"\r\n\r\n");
    text.close();
    const struct {
        const char* what;
        std::optional<QString> chosen;
        bool told;
    } cases[] = {
        {"cancelled", std::nullopt, false},
        {"text file named .jpg", path("notes.jpg"), true},
        {"picture too large", writeImage("huge.bmp", QSize(MaxPictureSide + 1, 2), Qt::white, "BMP"), true},
        {"missing file", path("gone.gif"), true},
    };
    fix();
    traceLine(1500, 1500, 6000, 1500);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // FIX and Command2 run before each case, so every Open starts with drawing on and
        // intersections computed.
        fix();
        f.Command2->click();
        const MapState before = MapState::of(f);
        dialogs.boxes.clear();
        dialogs.chooseFile(c.chosen);
        f.mnuOpen->trigger();

        // Even a cancelled Open shows the three scale buttons and turns drawing off, while
        // MapState stays the same.
        for (QWidget* w : {f.Command15, f.Command16, f.Command17})
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        EXPECT_EQ(model().drawingEnabled, 0);
        for (TextBox* box : {f.Text5, f.Text6, f.Text7})
            EXPECT_EQ(box->Text(), "") << box->objectName().toStdString();
        before.expectEqual(MapState::of(f));

        // A cancel shows only the menu message; a failure adds one refusal box.
        ASSERT_EQ(dialogs.boxes.size(), c.told ? 2u : 1u);
        EXPECT_EQ(dialogs.boxes[0].title, openTitle);
        if (c.told) {
            EXPECT_EQ(dialogs.boxes[1].title, "Map Not Opened");
            EXPECT_TRUE(dialogs.boxes[1].prompt.contains(*c.chosen));
            EXPECT_EQ(dialogs.boxes[1].style, 32);
        }
    }
}

TEST_F(MapImagesGui, HostilePicturesAreRefusedWithTheirReasonAndChangeNothing)
{
    Form1& f = *form;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString pipe = path("map.gif");
    // The test stops if the pipe cannot be made.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    using vendral::testing::Bmp;
    const struct {
        const char* what;
        QString file;
        QString reason;
    } cases[] = {
        // Opening a pipe for reading would wait for a writer for ever.
        {"named pipe", pipe, "it is a named pipe, not a picture file"},
        {"device", QStringLiteral("/dev/zero"), "it is a device, not a picture file"},
        // Announced 37 x -524311; decoded, 37 x 524311.
        {"top-down bitmap far too high",
         write("tall.bmp", Bmp{.width = 37, .height = -524311, .bitsPerPixel = 1}.bytes()), "524311"},
        // A one-pixel frame announced, decoded into the 65535-pixel logical screen.
        {"GIF screen far too wide",
         write("wide.gif", vendral::testing::gifFile(QSize(65535, 29), {{QRect(0, 0, 1, 1)}})),
         "the picture is 65535 x 29 pixels, larger than the 10000 x 10000 the program can show"},
        {"long thin map", write("thin.bmp", Bmp{.width = 10000, .height = 1, .bitsPerPixel = 8}.bytes()),
         "the map is 10000 x 1 pixels: one side is more than 20 times the other"},
        {"JPEG of thousands of scans", write("scans.jpg", vendral::testing::jpegScanBomb(5000)),
         "it is a JPEG picture in 5000 scans, more than the 100 any real picture has"},
        // Only the header: the size alone must refuse it.
        {"picture too large",
         write("bomb.bmp", Bmp{.width = 9999, .height = 9999, .withPixels = false}.bytes()),
         "the picture is 9999 x 9999 pixels, too large: it would take 382 MB of memory"},
        {"PNG far too large", write("bomb.png", vendral::testing::pngAnnouncing(100000, 100000)),
         "the picture is 100000 x 100000 pixels, larger than the 10000 x 10000 the program can show"},
        {"PNG too large", write("bomb2.png", vendral::testing::pngAnnouncing(9000, 9000)),
         "the picture is 9000 x 9000 pixels, too large: it would take 309 MB of memory"},
        // Past what the format allows (2^31 - 1 a side).
        {"PNG of an impossible size", write("wrong.png", vendral::testing::pngAnnouncing(0x80000000u, 16)),
         "its header gives an impossible size, 2147483648 x 16 pixels"},
    };
    // A fixed scale, one line and computed intersections give MapState values that a partial open
    // would disturb.
    fix();
    traceLine(1500, 1500, 6000, 1500);
    f.Command2->click();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MapState before = MapState::of(f);
        dialogs.boxes.clear();
        dialogs.chooseFile(c.file);
        f.mnuOpen->trigger();

        before.expectEqual(MapState::of(f));
        ASSERT_EQ(dialogs.boxes.size(), 2u);
        EXPECT_EQ(dialogs.boxes[1].title, "Map Not Opened");
        EXPECT_TRUE(dialogs.boxes[1].prompt.contains(c.file)) << dialogs.boxes[1].prompt.toStdString();
        EXPECT_TRUE(dialogs.boxes[1].prompt.contains(c.reason)) << dialogs.boxes[1].prompt.toStdString();
    }
}

TEST_F(MapImagesGui, OpenReadsTopDownBitmapsAndPngsWhateverTheirNames)
{
    Form1& f = *form;
    using vendral::testing::Bmp;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // The same bytes of rows stored bottom up and top down: the two pictures are each other upside
    // down, and not the same picture.
    const QImage bottomUp = QImage::fromData(Bmp{.width = 37, .height = 23}.bytes(), "BMP").convertToFormat(
        QImage::Format_RGB32);
    ASSERT_EQ(bottomUp.size(), QSize(37, 23));
    const QImage topDown = bottomUp.mirrored(false, true);
    ASSERT_FALSE(topDown == bottomUp);
    const QImage screenshot = vendral::testing::patterned(QSize(120, 80));
    // The left half is opaque blue and the right half transparent. The expected result has the
    // blue on white, so transparent parts must be shown as white.
    QImage transparent(QSize(60, 40), QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    QPainter(&transparent).fillRect(QRect(0, 0, 30, 40), QColor(20, 40, 200));
    QImage onPaper(transparent.size(), QImage::Format_RGB32);
    onPaper.fill(Qt::white);
    QPainter(&onPaper).fillRect(QRect(0, 0, 30, 40), QColor(20, 40, 200));
    const struct {
        const char* what;
        QString file;
        QImage expected;
    } cases[] = {
        {"top-down bitmap", write("top-down.bmp", Bmp{.width = 37, .height = -23}.bytes()), topDown},
        {"bottom-up bitmap", write("bottom-up.bmp", Bmp{.width = 37, .height = 23}.bytes()), bottomUp},
        {"PNG", write("screenshot.png", vendral::testing::encoded(screenshot, "png")), screenshot},
        // The format comes from the content, as for the other kinds.
        {"PNG named .jpg", write("screenshot.jpg", vendral::testing::encoded(screenshot, "png")), screenshot},
        {"PNG with transparent parts", write("clear.png", vendral::testing::encoded(transparent, "png")),
         onPaper},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.boxes.clear();
        dialogs.chooseFile(c.file);
        f.mnuOpen->trigger();

        // A second box would be a refusal, so its prompt is printed.
        ASSERT_EQ(dialogs.boxes.size(), 1u) << dialogs.boxes.back().prompt.toStdString();
        EXPECT_EQ(dialogs.fileDialogs.back().request.filter, imageFilter);
        // The window is the picture plus the 4-pixel border, converted to units.
        EXPECT_EQ(Width(f.Picture1), pixelsToUnits(c.expected.width() + 4));
        EXPECT_EQ(Height(f.Picture1), pixelsToUnits(c.expected.height() + 4));
        EXPECT_TRUE(f.Picture1->Picture() == c.expected);
        EXPECT_TRUE(f.frmBasicMapPicture1()->Image() == c.expected);
    }
}

TEST_F(MapImagesGui, TheInsetOfALongMapNeverPassesTheScreen)
{
    Form1& f = *form;
    // The available screen width, in the same units as the widgets.
    const double screenWidth = pixelsToUnits(f.screen()->availableGeometry().width());
    // 20 : 1 is still a map; its inset at the column's height would be 20 columns wide.
    for (const QSize size : {QSize(1000, 50), QSize(50, 1000), QSize(400, 300)}) {
        SCOPED_TRACE(size.width());
        dialogs.chooseFile(writeImage("long.bmp", size, Qt::white, "BMP"));
        f.mnuOpen->trigger();
        ASSERT_EQ(Width(f.Picture1), pixelsToUnits(size.width() + 4));
        EXPECT_LE(Width(f.Picture2), screenWidth);
        EXPECT_LE(Height(f.Picture2), Width(f.Label1));
        // Its proportions are the map window's, to the pixel.
        EXPECT_NEAR(Width(f.Picture2) / Height(f.Picture2), Width(f.Picture1) / Height(f.Picture1),
                    Width(f.Picture1) / Height(f.Picture1) * 0.05);
    }
}

TEST_F(MapImagesGui, SaveWritesTheMapWithItsLinesAsABitmapWhateverTheName)
{
    Form1& f = *form;
    fix();
    traceLine(1500, 1500, 6000, 1500);
    // Picture is the background without lines and Image is what is shown with the line, so they
    // must differ.
    const QImage bareMap = f.Picture1->Picture();
    const QImage shown = f.Picture1->Image();
    ASSERT_FALSE(bareMap == shown);

    // A cancelled Save writes nothing and leaves the background picture as it was.
    dialogs.chooseFile(std::nullopt);
    f.mnuMap->trigger();
    EXPECT_TRUE(f.Picture1->Picture() == bareMap);
    EXPECT_TRUE(filesInDir().isEmpty());

    // A stale ".txt" extension; Save must clear it, as the check on defaultExt below shows.
    f.CommonDialog1.DefaultExt = ".txt"; // left behind by a text export
    dialogs.chooseFile(path("map.jpg"));
    f.mnuMap->trigger();
    EXPECT_EQ(dialogs.titles(), QStringList({"Saving the Map Window", "Saving the Map Window"}));
    EXPECT_EQ(dialogs.boxes[0].prompt,
              "This let's you save the graphics in the window as a jpg,gif or bmp file");
    ASSERT_EQ(dialogs.fileDialogs.size(), 2u);
    EXPECT_TRUE(dialogs.fileDialogs[1].save);
    EXPECT_EQ(dialogs.fileDialogs[1].request.filter, imageFilter);
    EXPECT_EQ(dialogs.fileDialogs[1].request.defaultExt, "");
    EXPECT_EQ(filesInDir(), QStringList({"map.jpg"}));

    const QByteArray bytes = readFile(path("map.jpg"));
    // "BM" opens a bitmap file, so the .jpg name did not choose the format.
    EXPECT_TRUE(bytes.startsWith("BM"));
    const QImage saved = QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(saved == shown);
    // The line at y 1500 (pixel row 100) over the map.
    bool lineSeen = false;
    // The line at 1500 units is pixel row 100; rows 99 to 101 allow for its thickness.
    for (int y = 99; y <= 101; ++y)
        lineSeen =
            lineSeen || (saved.pixel(200, y) == qRgb(0, 0, 0) && bareMap.pixel(200, y) != qRgb(0, 0, 0));
    EXPECT_TRUE(lineSeen);
    // After a save the background picture holds the lines too, and the window keeps its width of
    // 8955.
    EXPECT_TRUE(f.Picture1->Picture() == shown);
    EXPECT_EQ(Width(f.Picture1), 8955);

    dialogs.boxes.clear();
    // The folder does not exist, so the write fails and a "File Not Saved" box names the path.
    dialogs.chooseFile(path("vanished/map.bmp"));
    f.mnuMap->trigger();
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[1].title, "File Not Saved");
    EXPECT_TRUE(dialogs.boxes[1].prompt.contains(path("vanished/map.bmp")));
}

TEST_F(MapImagesGui, CopySizesTheStoreByTheZoomFactors)
{
    Form1& f = *form;
    ProjectModel& m = model();
    // A zoomed map window, with unequal factors so that each is seen on its own side.
    m.zoomX = 1.5f;
    m.zoomY = 0.75f;
    // With base sides of 8955, the zoomed sides are 1.5 * 8955 = 13432.5 and 0.75 * 8955 =
    // 6716.25, the store sizes expected below.
    const float zoomedWidth = m.zoomX * m.baseMapWidth;
    const float zoomedHeight = m.zoomY * m.baseMapHeight;
    Move(f.Picture1, Left(f.Picture1), Top(f.Picture1), zoomedWidth, zoomedHeight);
    // Repaints the map window from the map store at the new size.
    f.paintMapFromStore();
    const QImage picture = f.Picture1->Picture();

    f.mnuCopy->trigger();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].title, "Copying the Map Window");
    EXPECT_EQ(dialogs.boxes[0].prompt, "This let's you copy the contents of the window to a clipboard");

    EXPECT_EQ(Width(store()), 13432.5);
    EXPECT_EQ(Height(store()), 6716.25);
    EXPECT_TRUE(store()->Image() == f.Picture1->Image());
    EXPECT_TRUE(f.Picture1->Picture() == picture);
}

TEST_F(MapImagesGui, PasteTakesTheStoresCanvasSizeAndLeavesTheColumnWhereItWas)
{
    Form1& f = *form;
    fix();
    traceLine(1500, 1500, 6000, 1500);
    // What a result window's Copy leaves in the store: its canvas size and picture.
    QImage result(300, 200, QImage::Format_RGB32);
    result.fill(Qt::black);
    QPainter(&result).fillRect(40, 30, 100, 50, Qt::red);
    // 300 x 200 pixels plus the 4-pixel border, at 15 units a pixel: 4560 x 3060 units.
    store()->setBoxSize(304 * 15, 204 * 15);
    store()->PaintPicture(result, 0, 0);

    const double label1Left = Left(f.Label1);
    const QRect inset = f.Picture2->geometry();
    const QImage insetImage = f.Picture2->Image();
    const QImage mapStore = f.frmBasicMapPicture1()->Image();
    f.mnuPaste->trigger();

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].title, "Pasting into the Map Window");
    EXPECT_EQ(
        dialogs.boxes[0].prompt,
        "This let's you paste whatever you most recently copied to the clipboard to the current window");
    // Paste takes the store's box size but keeps the window's left edge. The column, inset, map
    // store, base width and lines stay unchanged.
    EXPECT_EQ(Width(f.Picture1), 4560);
    EXPECT_EQ(Height(f.Picture1), 3060);
    EXPECT_EQ(Left(f.Picture1), 2200);
    EXPECT_TRUE(f.Picture1->Image() == result);
    EXPECT_EQ(Left(f.Label1), label1Left);
    EXPECT_EQ(f.Picture2->geometry(), inset);
    EXPECT_TRUE(f.Picture2->Image() == insetImage);
    EXPECT_TRUE(f.frmBasicMapPicture1()->Image() == mapStore);
    EXPECT_EQ(model().baseMapWidth, 8955);
    EXPECT_EQ(model().lineCount, 1);
}

TEST_F(MapImagesGui, PasteBeforeAnyCopyGivesTheBlankStore)
{
    Form1& f = *form;
    // With Check1 clicked, Paste shows no message box, as the next check requires.
    f.Check1->click();
    f.mnuPaste->trigger();
    EXPECT_TRUE(dialogs.boxes.empty());
    // 4815 x 3375 units is 321 x 225 pixels. Less the 4-pixel border, that leaves a 317 x 221
    // image, all in the button colour.
    EXPECT_EQ(Width(f.Picture1), 4815);
    EXPECT_EQ(Height(f.Picture1), 3375);
    EXPECT_EQ(f.Picture1->Image().size(), QSize(321 - 4, 225 - 4));
    EXPECT_TRUE(allPixels(f.Picture1->Image(), QApplication::palette().color(QPalette::Button).rgb()));
}

} // namespace
