// Pictures and plots of the command line: the map in each format, its pixels in the core's class
// colours with the strongest on top, the legend in the core's breaks, and the options around them.

#include "CliFixture.h"

#include "cli/MakeCity.h"
#include "cli/picture/Legend.h"
#include "cli/picture/MapPicture.h"
#include "cli/picture/PlotPicture.h"
#include "core/analysis/ColourClasses.h"
#include "core/engine/Formulas.h"

#include <cairo.h>
#include <cpl_minixml.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>

using namespace vendral;
using namespace vendral::cli::picture;
using vendral::testing::readFile;
using vendral::testing::ScratchFolder;

namespace {

// A decoded PNG, read through cairo.
class Png {
public:
    explicit Png(const std::filesystem::path& file)
        : surface_(cairo_image_surface_create_from_png(file.string().c_str()), &cairo_surface_destroy)
    {
        EXPECT_EQ(cairo_surface_status(surface_.get()), CAIRO_STATUS_SUCCESS) << file;
    }
    int width() const { return cairo_image_surface_get_width(surface_.get()); }
    int height() const { return cairo_image_surface_get_height(surface_.get()); }
    // The coordinates are floored to a pixel. Any point outside the image gives {-1, -1, -1},
    // which matches no colour.
    Rgb at(double x, double y) const
    {
        const int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
        if (px < 0 || py < 0 || px >= width() || py >= height())
            return {-1, -1, -1};
        // Rows are found through cairo's stride, not the width, because rows may be padded.
        const unsigned char* row = cairo_image_surface_get_data(surface_.get()) +
                                   py * cairo_image_surface_get_stride(surface_.get());
        std::uint32_t pixel;
        // memcpy reads the 32-bit pixel without alignment concerns. In cairo's native-endian
        // ARGB32, bits 16 to 23 hold red, so 0xFF336699 gives red 51, green 102 and blue 153, and
        // alpha is ignored.
        std::memcpy(&pixel, row + 4 * px, 4);
        return {static_cast<int>((pixel >> 16) & 255), static_cast<int>((pixel >> 8) & 255),
                static_cast<int>(pixel & 255)};
    }

private:
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
};

// A small map: four long horizontal streets with values 1 to 4, one without a value, and a cross
// street of value 1 over the strongest, given first so that input order would put it underneath.
MapScene smallScene()
{
    MapScene scene;
    scene.title = "small.csv";
    scene.subtitle = "test";
    scene.unit = "m";
    // The first line is the vertical cross street at x 500, from y 0 to 1000. The others run
    // across at y 100, 300, 500, 700 and 900.
    scene.lines = {{500, 0, 500, 1000}, {0, 100, 1000, 100}, {0, 300, 1000, 300},
                   {0, 500, 1000, 500}, {0, 700, 1000, 700}, {0, 900, 1000, 900}};
    scene.lineValues = {1.0, 1.0, 2.0, 3.0, 4.0, std::nullopt};
    scene.column = "integration_hh";
    scene.method = ClassMethod::Equal;
    // The classes come from the five defined values only. Equal classes over the range 1 to 4 are
    // each 0.75 wide, with upper breaks 1.75, 2.5, 3.25 and 4, so the values 1, 2, 3 and 4 fall
    // into classes 0 to 3.
    scene.classes = colourClasses(std::vector<double>{1, 1, 2, 3, 4}, scene.method, 4);
    return scene;
}

struct PixelPoint {
    double x, y;
};

// The y axis is flipped because map y grows upwards while image rows grow downwards. The point
// (minX, maxY) maps to (left, top).
PixelPoint pixelOf(const MapLayout& layout, double x, double y)
{
    return {layout.left + (x - layout.minX) * layout.scale, layout.top + (layout.maxY - y) * layout.scale};
}

} // namespace

TEST(MapPicture, ThePngShowsEachLineInItsClassColourWithTheStrongestOnTopAndTheCoresBreaks)
{
    ScratchFolder folder;
    const MapScene scene = smallScene();
    const MapLayout layout = drawMapPicture(folder / "map.png", PictureFormat::Png, scene, 900);
    const Png png(folder / "map.png");
    EXPECT_EQ(png.width(), static_cast<int>(layout.width));
    EXPECT_EQ(png.height(), static_cast<int>(layout.height));
    EXPECT_LE(std::max(png.width(), png.height()), 900);

    // Away from the cross street, each street shows its class colour.
    for (std::size_t i = 1; i <= 4; ++i) {
        const auto& line = scene.lines[i];
        // Sampling at x 250 stays clear of the cross street at x 500.
        const PixelPoint p = pixelOf(layout, 250, line[1]);
        EXPECT_EQ(png.at(p.x, p.y), scene.classes.colour(scene.classes.classOf(*scene.lineValues[i]))) << i;
    }
    // Where the weak cross street meets the strongest, the strongest lies on top; over the weakest
    // street it is the same colour.
    const PixelPoint crossing = pixelOf(layout, 500, 700);
    // At (500, 700) the cross street of value 1 meets the street of value 4. The pixel must show
    // class 3 even though the cross street was given first.
    EXPECT_EQ(png.at(crossing.x, crossing.y), scene.classes.colour(3));
    // The street without a value is grey where it is drawn, never a class colour.
    const PixelPoint grey = pixelOf(layout, 250, 900);
    const Rgb undefined = png.at(grey.x, grey.y);
    for (std::size_t c = 0; c < scene.classes.count(); ++c)
        EXPECT_NE(undefined, scene.classes.colour(c));
    EXPECT_EQ(undefined.red, undefined.green);
    EXPECT_EQ(undefined.green, undefined.blue);

    // The legend: one swatch per class of the core, in its colour, labelled with its breaks.
    const Legend& legend = layout.legend;
    ASSERT_EQ(legend.rows.size(), scene.classes.count());
    // Exactly one line, the street at y 900, has no value.
    EXPECT_EQ(legend.undefined, 1u);
    EXPECT_EQ(legend.heading, (std::vector<std::string>{"integration_hh", "radius n", "4 classes, equal"}));
    for (std::size_t c = 0; c < legend.rows.size(); ++c) {
        const LegendRow& row = legend.rows[c];
        EXPECT_EQ(row.lower, scene.classes.lower(c));
        EXPECT_EQ(row.upper, scene.classes.upper[c]);
        // The middle of each swatch must be that class's colour in the PNG itself, not only in the
        // layout.
        EXPECT_EQ(png.at(row.x + row.width / 2, row.y + row.height / 2), scene.classes.colour(c)) << c;
    }
    EXPECT_EQ(legend.rows[0].label, "1 \u2013 1.75");
    EXPECT_EQ(legend.rows[3].label, "3.25 \u2013 4");
    // A round length, at most a fifth of the map's width of 1000 m.
    EXPECT_EQ(layout.scaleBarLength, 200);
}

TEST(MapPicture, SvgAndPdfAreVectorFilesOfOnePage)
{
    ScratchFolder folder;
    const MapScene scene = smallScene();
    const MapLayout svgLayout = drawMapPicture(folder / "map.svg", PictureFormat::Svg, scene, 1190);
    const std::string svg = readFile(folder / "map.svg");
    // GDAL's CPL XML parser reads the SVG, and its tree is freed with CPLDestroyXMLNode.
    const std::unique_ptr<CPLXMLNode, decltype(&CPLDestroyXMLNode)> tree(CPLParseXMLString(svg.c_str()),
                                                                         &CPLDestroyXMLNode);
    ASSERT_TRUE(tree) << svg.substr(0, 200);
    // The "=svg" search finds the element named svg, whose width and height must equal the
    // layout's.
    const CPLXMLNode* root = CPLSearchXMLNode(tree.get(), "=svg");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(std::stod(CPLGetXMLValue(root, "width", "0")), svgLayout.width);
    EXPECT_EQ(std::stod(CPLGetXMLValue(root, "height", "0")), svgLayout.height);
    // At least one path element shows the lines were written as vector shapes.
    EXPECT_NE(CPLSearchXMLNode(tree.get(), "=path"), nullptr);

    drawMapPicture(folder / "map.pdf", PictureFormat::Pdf, scene, 1190);
    const std::string pdf = readFile(folder / "map.pdf");
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
    // One page object: "/Type /Page" that is not "/Type /Pages".
    std::size_t pages = 0;
    // Each "/Type /Pages" also matches the shorter pattern, so matches whose 12 characters spell
    // "/Type /Pages" are not counted. For example, a file with one "/Pages" and one "/Page" counts
    // 1.
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1))
        pages += pdf.compare(at, 12, "/Type /Pages") != 0 ? 1 : 0;
    EXPECT_EQ(pages, 1u);
}

TEST(MapPicture, JunctionsAreDotsSizedByClassWithTheStrongestOnTop)
{
    ScratchFolder folder;
    MapScene scene = smallScene();
    scene.lineValues.clear();
    scene.points = {{250, 500}, {750, 500}, {500, 500}, {520, 500}};
    scene.pointValues = {1.0, 4.0, 1.0, 4.0}; // the last two overlap: the strong one is drawn over
    // With two equal classes over 1 to 4, the value 1 is in class 0 and the value 4 is in class 1.
    scene.classes = colourClasses(std::vector<double>{1, 4}, ClassMethod::Equal, 2);
    const MapLayout layout = drawMapPicture(folder / "dots.png", PictureFormat::Png, scene, 900);
    const Png png(folder / "dots.png");
    const PixelPoint weak = pixelOf(layout, 250, 500), strong = pixelOf(layout, 750, 500);
    EXPECT_EQ(png.at(weak.x, weak.y), scene.classes.colour(0));
    EXPECT_EQ(png.at(strong.x, strong.y), scene.classes.colour(1));
    // The strong disc is larger: its colour reaches further from its centre (upwards, off the street).
    const auto reach = [&](PixelPoint centre) {
        int r = 0;
        while (png.at(centre.x, centre.y - r) == png.at(centre.x, centre.y) && r < 100)
            ++r;
        return r;
    };
    // The strong disc must reach at least two pixels further. Staying under 100 shows its edge was
    // found.
    EXPECT_GT(reach(strong), reach(weak) + 1);
    EXPECT_LT(reach(strong), 100);
    // The point at x 512 lies inside the discs at both 500 and 520, and the strong one must cover
    // it.
    const PixelPoint overlap = pixelOf(layout, 512, 500);
    EXPECT_EQ(png.at(overlap.x, overlap.y), scene.classes.colour(1));
}

TEST(PlotPicture, TheFittedLineAndItsRSquaredAreTheIntelligibilityOfTheSummary)
{
    // A fixed seed makes the data the same on every run.
    std::mt19937 random(11);
    std::uniform_int_distribution<std::uint32_t> connectivity(1, 12);
    std::normal_distribution<double> noise(0, 0.4);
    std::vector<std::uint32_t> k(300);
    std::vector<std::optional<double>> x(300), y(300);
    for (std::size_t i = 0; i < k.size(); ++i) {
        k[i] = connectivity(random);
        x[i] = k[i];
        // Every seventeenth y (i = 0, 17, 34, ...) is left empty, so the fit and intelligibility
        // must both skip rows with no y.
        if (i % 17 != 0)
            y[i] = 0.8 + 0.1 * k[i] + noise(random);
    }
    const std::optional<Fit> fit = fitLine(x, y);
    ASSERT_TRUE(fit);
    // The plot's R squared must equal the core's intelligibility, worked out from the
    // connectivities k and the same y.
    EXPECT_NEAR(fit->r2, *engine::intelligibility(k, y), 1e-12);
    EXPECT_NEAR(fit->slope, 0.1, 0.02);
    // Both x values are 1, so there is no spread to fit a line to.
    EXPECT_FALSE(fitLine({1.0, 1.0}, {2.0, 3.0})); // no spread across

    ScratchFolder folder;
    PlotScene scene{"plot", "connectivity", "integration_hh", x, y, "integration_hh", y, {}};
    scene.classes = colourClasses(std::vector<double>{1, 2, 3}, ClassMethod::Quantile);
    // The format comes from each file's extension, so the one scene is drawn as PNG, SVG and PDF.
    for (const char* name : {"plot.png", "plot.svg", "plot.pdf"})
        drawPlotPicture(folder / name, *pictureFormatOf(name), scene, 1000);
    const Png png(folder / "plot.png");
    // At size 1000 the plot is 1000 wide and half as high.
    EXPECT_EQ(png.width(), 1000);
    EXPECT_EQ(png.height(), 500);
    EXPECT_EQ(readFile(folder / "plot.pdf").substr(0, 5), "%PDF-");
}

TEST(PictureText, RadiiOfColumnsAndDistinctLabels)
{
    // "_r800" reads as radius 800, an underscore between digits as a decimal point ("_r1_5" as
    // 1.5), and "_rn" or the bare integration_hh as radius n. Columns without a radius give an
    // empty string.
    const std::pair<const char*, const char*> radii[] = {{"nach_r800", "radius 800"},
                                                         {"integration_r1_5", "radius 1.5"},
                                                         {"choice_rn", "radius n"},
                                                         {"integration_hh_r3", "radius 3"},
                                                         {"integration_hh", "radius n"},
                                                         {"connectivity", ""},
                                                         {"length", ""},
                                                         {"controllability", ""}};
    for (const auto& [column, radius] : radii)
        EXPECT_EQ(radiusOfColumn(column), radius) << column;
    EXPECT_EQ(distinctLabels({1, 2.5, 1000000}), (std::vector<std::string>{"1", "2.5", "1e+06"}));
    // Labels get just enough digits to tell different values apart, and equal values keep equal
    // labels.
    EXPECT_EQ(distinctLabels({1.2341, 1.2342, 1.2342}),
              (std::vector<std::string>{"1.2341", "1.2342", "1.2342"}));
    // Each case gives the largest round length not above the limit: 999 gives 500, 1000 gives
    // 1000, 0.3 gives 0.2, 7 gives 5, and 0 gives 0.
    const std::pair<double, double> lengths[] = {{999, 500}, {1000, 1000}, {0.3, 0.2}, {7, 5}, {0, 0}};
    for (const auto& [most, round] : lengths)
        EXPECT_DOUBLE_EQ(roundScaleLength(most), round) << most;
}

TEST(PictureOptions, PicturesAndPlotsAreWrittenAndBadOnesToldBeforeTheWork)
{
    ScratchFolder folder;
    const std::string city = (folder / "city.csv").string();
    const char* makeCity[] = {"vendral-make-city", "60", city.c_str()};
    std::ostringstream made, failed;
    // The city of 60 lines is made in this process through runMakeCity, with three arguments and
    // no seed option.
    ASSERT_EQ(cli::runMakeCity(3, makeCity, made, failed), 0) << failed.str();
    const std::string out = (folder / "out").string();

    const auto run = vendral::testing::analyse({city, "-o", out, "--picture", (folder / "a.png").string(),
                                                "--picture", (folder / "a.svg").string(), "--plot",
                                                (folder / "p.pdf").string(), "--picture-size", "500"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The --picture-size of 500 bounds the longer side of the PNG.
    EXPECT_LE(std::max(Png(folder / "a.png").width(), Png(folder / "a.png").height()), 500);
    EXPECT_EQ(readFile(folder / "p.pdf").substr(0, 5), "%PDF-");
    // The printed summary names the pictures it wrote, including the SVG.
    EXPECT_NE(run.out.find("a.svg"), std::string::npos);

    // Bad names, a missing analysis and sizes out of range are usage errors with status 1. A
    // folder that does not exist for a picture gives status 2 and names the file.
    const struct {
        std::vector<std::string> options;
        int status;
        const char* message;
    } errors[] = {
        {{"--picture", (folder / "a.gif").string()}, 1, "a.gif: the name must end in .png, .svg or .pdf"},
        {{"--plot", (folder / "p").string()}, 1, "p: the name must end in .png, .svg or .pdf"},
        {{"--picture-of", "junctions", "--no-dual", "--picture", (folder / "j.png").string()},
         1,
         "--picture-of junctions needs the junction analysis"},
        {{"--picture", (folder / "missing" / "b.png").string()}, 2, "b.png"},
        {{"--picture-size", "20"}, 1, "--picture-size"},
        {{"--picture-size", "9000"}, 1, "--picture-size"}, // a PNG of 300 MB or more while drawn
    };
    for (const auto& e : errors) {
        std::vector<std::string> arguments = {city, "-o", (folder / "out2").string()};
        arguments.insert(arguments.end(), e.options.begin(), e.options.end());
        const auto bad = vendral::testing::analyse(arguments);
        EXPECT_EQ(bad.status, e.status) << e.message;
        EXPECT_NE(bad.err.find(e.message), std::string::npos) << bad.err;
        // The output folder is never created, which shows that each error is reported before any
        // analysis is written.
        EXPECT_FALSE(std::filesystem::exists(folder / "out2")) << e.message;
    }
}
