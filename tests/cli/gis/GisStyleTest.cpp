// The QGIS styles the GIS results carry: a default style per layer in the GeoPackage's layer_styles
// table, or a NAME.qml beside one-layer formats, graduated on the colour column in the core's classes.

#include "cli/Analyse.h"
#include "cli/MakeCity.h"
#include "core/analysis/ColourClasses.h"

#include "GisFixtures.h"

#include <cpl_minixml.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

using namespace vendral;
using namespace vendral::gis::testing;

namespace {

using XmlTree = std::unique_ptr<CPLXMLNode, decltype(&CPLDestroyXMLNode)>;

// Returns a null tree when the text does not parse. The deleter frees the whole tree with
// CPLDestroyXMLNode.
XmlTree parseXml(const std::string& text)
{
    return XmlTree(CPLParseXMLString(text.c_str()), &CPLDestroyXMLNode);
}

// The graduated renderer of a parsed style: its field, its ranges and their colours.
struct Renderer {
    // type and field are the renderer's "type" and "attr" attributes, empty when absent.
    std::string type, field;
    std::vector<std::pair<double, double>> ranges;
    std::vector<std::string> colours; // "r,g,b,255", in the order of the ranges
};

// A style that fails to parse, or has no renderer-v2 element, records a test failure and returns
// an empty Renderer. The size assertions in expectStyleOfClasses then fail instead of the test
// crashing.
Renderer rendererOf(const std::string& qml)
{
    const XmlTree tree = parseXml(qml);
    EXPECT_TRUE(tree) << "not XML: " << qml.substr(0, 200);
    Renderer renderer;
    if (!tree)
        return renderer;
    const CPLXMLNode* node = CPLSearchXMLNode(tree.get(), "=renderer-v2");
    EXPECT_NE(node, nullptr);
    if (node == nullptr)
        return renderer;
    renderer.type = CPLGetXMLValue(node, "type", "");
    renderer.field = CPLGetXMLValue(node, "attr", "");
    // In CPL trees, attributes are also children, so only element children count as ranges. A
    // missing bound parses as NaN from "nan" and can never match.
    for (const CPLXMLNode* range = CPLGetXMLNode(node, "ranges")->psChild; range; range = range->psNext)
        if (range->eType == CXT_Element)
            renderer.ranges.emplace_back(std::stod(CPLGetXMLValue(range, "lower", "nan")),
                                         std::stod(CPLGetXMLValue(range, "upper", "nan")));
    for (const CPLXMLNode* symbol = CPLGetXMLNode(node, "symbols")->psChild; symbol;
         symbol = symbol->psNext) {
        if (symbol->eType != CXT_Element)
            continue;
        // Takes the first layer's Option map of each symbol and accepts either "line_color" or
        // "color", so every symbol yields at most the colours it names.
        for (const CPLXMLNode* option = CPLGetXMLNode(symbol, "layer.Option")->psChild; option;
             option = option->psNext)
            if (std::string(CPLGetXMLValue(option, "name", "")) == "line_color" ||
                std::string(CPLGetXMLValue(option, "name", "")) == "color")
                renderer.colours.push_back(CPLGetXMLValue(option, "value", ""));
    }
    return renderer;
}

// The classes the core gives the values of a field of a layer.
ColourClasses classesOfField(OGRLayer& layer, const std::string& field, ClassMethod method)
{
    std::vector<double> values;
    const int index = layer.GetLayerDefn()->GetFieldIndex(field.c_str());
    EXPECT_GE(index, 0) << field;
    for (const auto& feature : layer)
        if (index >= 0 && !feature->IsFieldNull(index))
            values.push_back(feature->GetFieldAsDouble(index));
    return colourClasses(values, method);
}

// Equal breaks; `tolerance` (relative) where the format keeps fewer digits than the style (a
// Shapefile's 15 decimals).
void expectStyleOfClasses(const Renderer& renderer, const ColourClasses& classes, double tolerance = 0)
{
    // These are ASSERTs because the loop indexes both vectors by the class count.
    ASSERT_EQ(renderer.ranges.size(), classes.count());
    ASSERT_EQ(renderer.colours.size(), classes.count());
    for (std::size_t c = 0; c < classes.count(); ++c) {
        // The allowed error is tolerance times the bound's magnitude, so the default 0 demands
        // exact equality. At 1e-12, a bound near 2.0 may differ by 2e-12.
        EXPECT_NEAR(renderer.ranges[c].first, classes.lower(c), tolerance * std::abs(classes.lower(c))) << c;
        EXPECT_NEAR(renderer.ranges[c].second, classes.upper[c], tolerance * std::abs(classes.upper[c])) << c;
        const Rgb colour = classes.colour(c);
        // The alpha is always written as 255.
        EXPECT_EQ(renderer.colours[c], std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
                                           std::to_string(colour.blue) + ",255");
    }
}

// Reads the whole file in binary mode, so line endings come through unchanged.
std::string readText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in) << file;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class GisStyle : public ScratchFolder {
protected:
    // The base SetUp must run first because the city file goes into the scratch folder it creates.
    // The city is generated once per test by the make-city command with the arguments shown.
    void SetUp() override
    {
        ScratchFolder::SetUp();
        city = (folder / "city.csv").string();
        const std::string name = city;
        const char* argv[] = {"vendral-make-city", "200", name.c_str()};
        std::ostringstream out, err;
        ASSERT_EQ(cli::runMakeCity(3, argv, out, err), 0) << err.str();
    }

    // Puts the program name and the city file in front of the given options. The argv pointers
    // point into arguments, which outlives the call. Standard output is discarded, while err stays
    // a member so failures can print it.
    int analyse(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), {"vendral-analyse", city});
        std::vector<const char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(argument.c_str());
        std::ostringstream out;
        const int status = cli::runAnalyse(static_cast<int>(argv.size()), argv.data(), out, err, false);
        return status;
    }

    std::string city;
    std::ostringstream err;
};

} // namespace

TEST_F(GisStyle, AGeoPackageCarriesADefaultStylePerLayerInTheCoresClasses)
{
    const struct {
        const char* label;
        std::vector<std::string> options;
        std::map<std::string, std::string> fieldOfLayer; // the column each layer's style colours by
        ClassMethod method;
    } cases[] = {
        {"axial, defaults",
         {},
         {{"lines", "integration_hh"}, {"junctions", "integration_hh"}},
         ClassMethod::Quantile},
        // Junctions have no choice: theirs falls back to integration.
        {"axial, a line column",
         {"--choice", "--colour-by", "nach", "--classes", "jenks"},
         {{"lines", "nach"}, {"junctions", "integration_hh"}},
         ClassMethod::Jenks},
        {"segments",
         {"--segment", "--radius", "n,400,800", "--classes", "equal"},
         {{"segments", "nach_r800"}},
         ClassMethod::Equal},
    };
    // Each case writes a GeoPackage and checks each layer_styles row against classes recomputed
    // from that layer with the case's method.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::filesystem::path result = folder / (std::string(c.label).substr(0, 4) + ".gpkg");
        std::vector<std::string> options = {"-o", result.string(), "--quiet", "--threads", "2"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(analyse(options), 0) << err.str();

        GDALDatasetUniquePtr dataset(GDALDataset::Open(result.string().c_str(), GDAL_OF_VECTOR));
        ASSERT_TRUE(dataset);
        OGRLayer* styles = dataset->GetLayerByName("layer_styles");
        ASSERT_NE(styles, nullptr);
        // There must be exactly one style row for each layer the case expects.
        EXPECT_EQ(styles->GetFeatureCount(), static_cast<GIntBig>(c.fieldOfLayer.size()));
        for (const auto& row : *styles) {
            const std::string table = row->GetFieldAsString("f_table_name");
            ASSERT_TRUE(c.fieldOfLayer.count(table)) << table;
            OGRLayer* layer = dataset->GetLayerByName(table.c_str());
            ASSERT_NE(layer, nullptr);
            // The style must name the layer's own geometry column.
            EXPECT_STREQ(row->GetFieldAsString("f_geometry_column"), layer->GetGeometryColumn());
            EXPECT_EQ(row->GetFieldAsInteger("useAsDefault"), 1);
            const Renderer renderer = rendererOf(row->GetFieldAsString("styleQML"));
            EXPECT_EQ(renderer.type, "graduatedSymbol");
            EXPECT_EQ(renderer.field, c.fieldOfLayer.at(table));
            expectStyleOfClasses(renderer, classesOfField(*layer, renderer.field, c.method));
        }
    }
}

// One-layer formats split the result into r-lines and r-junctions, each with a .qml beside it. The
// Shapefile style names the shortened column, and its bounds get a relative tolerance of 1e-12.
TEST_F(GisStyle, ShapefilesAndGeoJsonGetAStyleFileNamingTheFieldAsWritten)
{
    const struct {
        const char* result;
        const char* field; // a Shapefile's short name
        double tolerance;
    } cases[] = {
        {"r.shp", "int_hh_r3", 1e-12},
        {"r.geojson", "integration_hh_r3", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        ASSERT_EQ(
            analyse({"-o", (folder / c.result).string(), "--quiet", "--colour-by", "integration_hh_r3"}), 0)
            << err.str();
        const std::string extension = std::filesystem::path(c.result).extension().string();
        for (const char* layerName : {"lines", "junctions"}) {
            // The files are named r-lines and r-junctions, each with the result's extension and a
            // .qml.
            const std::filesystem::path stem = folder / (std::string("r-") + layerName);
            const Renderer renderer = rendererOf(readText(stem.string() + ".qml"));
            EXPECT_EQ(renderer.field, c.field);
            GDALDatasetUniquePtr dataset(
                GDALDataset::Open((stem.string() + extension).c_str(), GDAL_OF_VECTOR));
            ASSERT_TRUE(dataset);
            expectStyleOfClasses(
                renderer, classesOfField(*dataset->GetLayer(0), c.field, ClassMethod::Quantile), c.tolerance);
        }
    }
}

TEST_F(GisStyle, AColumnTheLayerDoesNotHaveIsAUsageErrorNamingItAndNothingIsWritten)
{
    // The first two columns do not exist in the default axial run, because "nach" needs --choice.
    // The third, integration_hh, is absent from segment results.
    for (const std::vector<std::string>& options : {std::vector<std::string>{"--colour-by", "integration"},
                                                    {"--colour-by", "nach"},
                                                    {"--segment", "--colour-by", "integration_hh"}}) {
        // Cleared on each pass so that an earlier message cannot satisfy the search.
        err.str("");
        std::vector<std::string> arguments = {"-o", (folder / "r.gpkg").string(), "--quiet"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        EXPECT_EQ(analyse(arguments), 1);
        // options.back() is the column name in every case, and the message must name it after
        // "--colour-by".
        EXPECT_NE(err.str().find("--colour-by " + options.back() + ": "), std::string::npos) << err.str();
        EXPECT_FALSE(std::filesystem::exists(folder / "r.gpkg"));
    }
}
