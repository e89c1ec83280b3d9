/*
 * Draws a map picture: either line segments coloured by class, or junction points as sized discs
 * over thin lines. A title, a legend and a scale bar go with it. drawMapPicture takes the scene's
 * bounds and fits them into the space the header, footer, margins and legend leave. It groups
 * elements by class with byClass, draws them through a Transform from map to picture coordinates,
 * adds the legend and the scale bar, and writes the file through the Canvas. Every size is
 * multiplied by u, so the layout looks the same at any long side.
 */
#include "cli/picture/MapPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vendral::cli::picture {

namespace {

struct Bounds {
    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    double maxX = -std::numeric_limits<double>::infinity(), maxY = maxX;
    void add(double x, double y)
    {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
};

Bounds boundsOf(const MapScene& scene)
{
    Bounds b;
    for (const auto& l : scene.lines) {
        b.add(l[0], l[1]);
        b.add(l[2], l[3]);
    }
    for (const auto& p : scene.points)
        b.add(p[0], p[1]);
    // Infinite limits mean nothing was added, so a unit square is used.
    if (!std::isfinite(b.minX))
        b = {0, 0, 1, 1};
    // A map of one point or of lines along one axis still needs an area to draw in.
    const double pad = std::max({b.maxX - b.minX, b.maxY - b.minY, 1e-9}) * 0.02;
    // Lines from (0, 5) to (100, 5) give a pad of 2: the width of 100 stays, and the height of 0
    // becomes 3 to 7. Both extents end up above zero for the scale to divide by.
    if (b.maxX - b.minX < pad) {
        b.minX -= pad;
        b.maxX += pad;
    }
    if (b.maxY - b.minY < pad) {
        b.minY -= pad;
        b.maxY += pad;
    }
    return b;
}

// Classes of the values, lowest first; undefined values in a class of their own (returned as
// classes.count()).
std::vector<std::vector<std::size_t>> byClass(const std::vector<std::optional<double>>& values,
                                              const ColourClasses& classes)
{
    // One bucket per class, plus a last one for values that are missing or not finite, or for
    // every value when there are no classes.
    std::vector<std::vector<std::size_t>> members(classes.count() + 1);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const bool defined = values[i] && std::isfinite(*values[i]) && classes.count() > 0;
        members[defined ? classes.classOf(*values[i]) : classes.count()].push_back(i);
    }
    return members;
}

struct Transform {
    double left, top, scale, minX, maxY;
    double x(double mapX) const { return left + (mapX - minX) * scale; }
    // Map y grows upwards and picture y downwards, so y is measured down from maxY.
    double y(double mapY) const { return top + (maxY - mapY) * scale; }
};

void strokeLines(cairo_t* cr, const MapScene& scene, const std::vector<std::size_t>& which,
                 const Transform& t)
{
    // All segments go into one path that is stroked once, so the colour and width set before it
    // apply to the whole class.
    for (const std::size_t i : which) {
        const auto& l = scene.lines[i];
        cairo_move_to(cr, t.x(l[0]), t.y(l[1]));
        cairo_line_to(cr, t.x(l[2]), t.y(l[3]));
    }
    cairo_stroke(cr);
}

void drawLines(const Canvas& canvas, const MapScene& scene, const Transform& t, double width)
{
    cairo_t* cr = canvas.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const auto members = byClass(scene.lineValues, scene.classes);
    canvas.setColour(UndefinedGrey);
    cairo_set_line_width(cr, width * 0.35);
    // Lines without a value are drawn first, so every class lies over them.
    strokeLines(cr, scene, members.back(), t);
    // Lowest class first, so the strongest lines lie on top; higher classes are also wider.
    for (std::size_t c = 0; c < scene.classes.count(); ++c) {
        canvas.setColour(scene.classes.colour(c));
        // Position 0 gives 0.6 times the base width, position 1 gives 2 times.
        cairo_set_line_width(cr, width * (0.6 + 1.4 * scene.classes.position(c)));
        strokeLines(cr, scene, members[c], t);
    }
}

// The lines thin and light, the junctions as discs sized by class as the window's junction map
// draws them, ringed in black.
void drawJunctions(const Canvas& canvas, const MapScene& scene, const Transform& t, double width,
                   double radius)
{
    cairo_t* cr = canvas.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    canvas.setColour({200, 200, 200});
    cairo_set_line_width(cr, width * 0.35);
    std::vector<std::size_t> all(scene.lines.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    strokeLines(cr, scene, all, t);

    const auto members = byClass(scene.pointValues, scene.classes);
    const auto discs = [&](const std::vector<std::size_t>& which, double r, Rgb fill) {
        for (const std::size_t i : which) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, t.x(scene.points[i][0]), t.y(scene.points[i][1]), r, 0, 2 * M_PI);
        }
        canvas.setColour(fill);
        // Each disc is filled, then outlined in black along the same path; the outline is 15% of
        // the radius but no thinner than 0.25.
        cairo_fill_preserve(cr);
        canvas.setColour({0, 0, 0});
        cairo_set_line_width(cr, std::max(0.25, r * 0.15));
        cairo_stroke(cr);
    };
    discs(members.back(), radius * 0.3, UndefinedGrey);
    const float largest = colourMapDiscRadius(1.0f);
    for (std::size_t c = 0; c < scene.classes.count(); ++c) {
        const float position = static_cast<float>(scene.classes.position(c));
        // Radii are divided by the radius at position 1, so a class at position 1 gets the full
        // radius.
        discs(members[c], radius * colourMapDiscRadius(position) / largest, scene.classes.colour(c));
    }
}

std::string lengthText(double length)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", length);
    return buffer;
}

void drawScaleBar(const Canvas& canvas, double x, double y, double barLength, double pixels,
                  const std::string& unit, double u)
{
    cairo_t* cr = canvas.cr();
    const double h = 6 * u;
    for (int i = 0; i < 4; ++i) {
        cairo_rectangle(cr, x + pixels * i / 4, y, pixels / 4, h);
        canvas.setColour(i % 2 == 0 ? Rgb{0, 0, 0} : Rgb{255, 255, 255});
        cairo_fill_preserve(cr);
        canvas.setColour({0, 0, 0});
        cairo_set_line_width(cr, 0.8 * u);
        cairo_stroke(cr);
    }
    canvas.text("0", x - canvas.textWidth("0", 11 * u) / 2, y + h + 14 * u, 11 * u);
    canvas.text(lengthText(barLength) + " " + unit, x + pixels + 8 * u, y + h, 11 * u);
}

} // namespace

double roundScaleLength(double most)
{
    if (!(most > 0) || !std::isfinite(most))
        return 0;
    // For 347, power is 100; 500 is too long and 200 fits. For 0.07, power is 0.01 and the result
    // is 0.05. A non-positive or non-finite limit gives 0, and then the scale bar is left out.
    const double power = std::pow(10.0, std::floor(std::log10(most)));
    for (const double step : {5.0, 2.0, 1.0})
        if (step * power <= most)
            return step * power;
    return power;
}

MapLayout drawMapPicture(const std::filesystem::path& file, PictureFormat format, const MapScene& scene,
                         double longSide)
{
    const double u = longSide / 1200; // every measure of the layout is given at a long side of 1200
    const double margin = 24 * u, header = 64 * u, footer = 48 * u, legendWidth = 250 * u;
    const Bounds b = boundsOf(scene);
    const double mapWidth = b.maxX - b.minX, mapHeight = b.maxY - b.minY;
    // Across, the box leaves three margins besides the legend; down, two margins besides the
    // header and footer. At longSide 1200 the box is 878 by 1040. A map 1000 by 500 gets scale
    // min(0.878, 2.08) = 0.878 and is drawn 878 by 439, in a picture of 1200 by 599.
    const double boxWidth = longSide - legendWidth - 3 * margin,
                 boxHeight = longSide - header - footer - 2 * margin;
    const double scale = std::min(boxWidth / mapWidth, boxHeight / mapHeight);
    const double drawnWidth = mapWidth * scale, drawnHeight = mapHeight * scale;

    MapLayout layout;
    layout.legend = legendOf(scene.column, scene.classes, scene.method, 0);
    // A junction picture has no line values, so its count of undefined values comes from the
    // points.
    const auto& values = scene.lineValues.empty() ? scene.pointValues : scene.lineValues;
    for (const auto& v : values)
        layout.legend.undefined += !(v && std::isfinite(*v)) ? 1 : 0;
    // 80 for the heading and 20 per row, with one extra row kept for the no-value line.
    const double legendHeight = (80 + 20 * (layout.legend.rows.size() + 1)) * u;
    layout.width = std::ceil(std::max(drawnWidth + legendWidth + 3 * margin, 600 * u));
    layout.height =
        std::ceil(std::max(header + drawnHeight + footer + 2 * margin, header + legendHeight + margin));
    layout.left = margin;
    layout.top = margin + header;
    layout.scale = scale;
    layout.minX = b.minX;
    layout.maxY = b.maxY;

    Canvas canvas(file, format, layout.width, layout.height);
    cairo_t* cr = canvas.cr();
    canvas.setColour({0, 0, 0});
    canvas.text(scene.title, margin, margin + 24 * u, 24 * u, true);
    canvas.setColour({70, 70, 70});
    canvas.text(scene.subtitle, margin, margin + 50 * u, 14 * u);

    // Widths follow the spacing of the lines, so a city of a hundred thousand lines does not drown
    // in ink and a small map is not drawn in hairlines.
    const double count = static_cast<double>(std::max<std::size_t>(1, scene.lines.size()));
    // The spacing is the side of the square each line would get. 1000 lines on 878 by 439 give
    // about 19.6, so a base width of 1.96, kept between 0.8u and 3u.
    const double spacing = std::sqrt(drawnWidth * drawnHeight / count);
    const double width = std::clamp(spacing / 10, 0.8 * u, 3.0 * u);
    const Transform t{layout.left, layout.top, scale, b.minX, b.maxY};
    // The clip, 10u beyond the map box, keeps strokes out of the legend area; save and restore
    // lift it before the legend is drawn.
    cairo_save(cr);
    cairo_rectangle(cr, layout.left - 10 * u, layout.top - 10 * u, drawnWidth + 20 * u, drawnHeight + 20 * u);
    cairo_clip(cr);
    if (scene.lineValues.empty()) {
        const double points = static_cast<double>(std::max<std::size_t>(1, scene.points.size()));
        // The same rule for discs: 0.4 of each point's share of the area, kept between 1.5u and
        // 9u.
        const double radius = std::clamp(0.4 * std::sqrt(drawnWidth * drawnHeight / points), 1.5 * u, 9 * u);
        drawJunctions(canvas, scene, t, width, radius);
    } else {
        drawLines(canvas, scene, t, width);
    }
    cairo_restore(cr);

    drawLegend(canvas, layout.legend, layout.left + drawnWidth + 2 * margin, layout.top, u);

    // A fifth of the map's width in map units, rounded down: a map 1000 wide gets a bar of 200,
    // drawn 175.6 long at scale 0.878.
    layout.scaleBarLength = roundScaleLength(drawnWidth / 5 / scale);
    if (layout.scaleBarLength > 0)
        drawScaleBar(canvas, layout.left, layout.top + drawnHeight + 16 * u, layout.scaleBarLength,
                     layout.scaleBarLength * scale, scene.unit, u);
    canvas.finish();
    return layout;
}

} // namespace vendral::cli::picture
