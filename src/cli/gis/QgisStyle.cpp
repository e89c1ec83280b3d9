/*
 * Builds QGIS QML text by string concatenation. qgisStyleQml opens a graduated renderer on the
 * escaped field name and writes one range per class. It then writes one symbol per class, a line
 * or a marker depending on the geometry, and closes with an ascending order-by on the field and
 * the geometry type. Ranges and symbols are paired only by their shared index. The helpers split
 * the numbers two ways: number gives exact bounds for matching, and label gives rounded text for
 * display.
 */
#include "cli/gis/QgisStyle.h"

#include <charconv>
#include <sstream>

namespace vendral::gis {

namespace {

// Shortest text that reads back to the same double: the ranges must hold exactly the classes' values.
std::string number(double value)
{
    // The shortest round-trip form of a double fits easily in 32 characters.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// A number for a label: four significant digits are what a legend can show.
std::string label(double value)
{
    std::ostringstream out;
    // Uses 4 significant digits in the stream's general format, so 0.55 stays "0.55" and 12345.6
    // becomes "1.235e+04".
    out.precision(4);
    out << value;
    return out.str();
}

// Makes text safe inside a double-quoted XML attribute. Apostrophes pass through unchanged,
// because every attribute written here uses double quotes.
std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Writes one string entry of a symbol layer's option map, indented to sit inside its Map element.
std::string option(const char* name, const std::string& value)
{
    return "          <Option type=\"QString\" name=\"" + std::string(name) + "\" value=\"" + escaped(value) +
           "\"/>\n";
}

std::string colour(const StyleClass& c)
{
    // Produces "r,g,b,a" with the alpha always fully opaque. For example, 255, 128, 0 becomes
    // "255,128,0,255".
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + ",255";
}

std::string lineSymbol(const StyleClass& c, std::size_t index)
{
    // 0.2 mm for the lowest class to 0.9 mm for the highest, as the picture widens its lines.
    const double width = 0.2 + 0.7 * c.position;
    // For example, a class at position 0.5 gets a width of 0.2 + 0.35 = 0.55 mm, written as
    // "0.55".
    return "    <symbol type=\"line\" name=\"" + std::to_string(index) +
           "\" alpha=\"1\" clip_to_extent=\"1\" force_rhr=\"0\">\n"
           "      <layer class=\"SimpleLine\" enabled=\"1\" locked=\"0\" pass=\"0\">\n"
           "        <Option type=\"Map\">\n" +
           option("line_color", colour(c)) + option("line_width", label(width)) +
           option("line_width_unit", "MM") + option("line_style", "solid") + option("capstyle", "round") +
           option("joinstyle", "round") +
           "        </Option>\n"
           "      </layer>\n"
           "    </symbol>\n";
}

std::string pointSymbol(const StyleClass& c, std::size_t index)
{
    // Discs from 1 mm to 3 mm across with a thin black ring, as the window draws its junctions.
    const double size = 1.0 + 2.0 * c.position;
    // For example, position 0 gives a 1 mm disc and position 1 gives a 3 mm disc.
    return "    <symbol type=\"marker\" name=\"" + std::to_string(index) +
           "\" alpha=\"1\" clip_to_extent=\"1\" force_rhr=\"0\">\n"
           "      <layer class=\"SimpleMarker\" enabled=\"1\" locked=\"0\" pass=\"0\">\n"
           "        <Option type=\"Map\">\n" +
           option("name", "circle") + option("color", colour(c)) + option("size", label(size)) +
           option("size_unit", "MM") + option("outline_color", "0,0,0,255") + option("outline_width", "0.1") +
           option("outline_width_unit", "MM") + option("outline_style", "solid") +
           "        </Option>\n"
           "      </layer>\n"
           "    </symbol>\n";
}

} // namespace

std::string styleNameOf(const LayerStyle& style)
{
    // For example, a style on the column "flow" is named "vendral flow".
    return "vendral " + style.column;
}

std::string qgisStyleQml(const LayerStyle& style, const std::string& field, StyleGeometry geometry)
{
    // The field is escaped once and then used both in the renderer's attr and in the order-by
    // expression.
    const std::string attribute = escaped(field);
    std::string qml = "<!DOCTYPE qgis PUBLIC 'http://mrcc.com/qgis.dtd' 'SYSTEM'>\n"
                      "<qgis version=\"3.22.0\" styleCategories=\"Symbology\">\n"
                      "  <renderer-v2 type=\"graduatedSymbol\" attr=\"" +
                      attribute +
                      "\" graduatedMethod=\"GraduatedColor\" symbollevels=\"0\" enableorderby=\"1\" "
                      "forceraster=\"0\">\n"
                      "   <ranges>\n";
    for (std::size_t i = 0; i < style.classes.size(); ++i) {
        const StyleClass& c = style.classes[i];
        // The bounds use the exact form so every class value falls in its range. The label uses
        // the rounded form and only affects what the legend shows.
        qml += "    <range lower=\"" + number(c.lower) + "\" upper=\"" + number(c.upper) + "\" symbol=\"" +
               std::to_string(i) + "\" label=\"" + label(c.lower) + " - " + label(c.upper) +
               "\" render=\"true\"/>\n";
    }
    qml += "   </ranges>\n   <symbols>\n";
    // Each symbol is named by its class index, which is the same number the matching range refers
    // to.
    for (std::size_t i = 0; i < style.classes.size(); ++i)
        qml += geometry == StyleGeometry::Lines ? lineSymbol(style.classes[i], i)
                                                : pointSymbol(style.classes[i], i);
    // The field is wrapped in &quot; so the order-by expression reads it as a quoted column name,
    // even when it holds spaces.
    qml += "   </symbols>\n"
           "   <orderby>\n"
           "    <orderByClause asc=\"1\" nullsFirst=\"1\">&quot;" +
           attribute +
           "&quot;</orderByClause>\n"
           "   </orderby>\n"
           "  </renderer-v2>\n"
           "  <layerGeometryType>" +
           std::string(geometry == StyleGeometry::Lines ? "1" : "0") +
           "</layerGeometryType>\n"
           "</qgis>\n";
    return qml;
}

} // namespace vendral::gis
