/*
 * Draws the two-panel plot picture: a scatter of two line columns with its least-squares line, and
 * a histogram of the colour column. Each panel starts with an empty Range per axis and widens it
 * over the defined values. ticksOf then rounds that range outward to tick values, and only after
 * that does Panel map data to page coordinates, because px and py divide by the range's width.
 * Every size is a multiple of u, one twelve-hundredth of the long side, so the layout scales the
 * same in pixels or points.
 */
#include "cli/picture/PlotPicture.h"

#include "cli/picture/Legend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <unordered_map>

namespace vendral::cli::picture {

namespace {

struct Range {
    // The range starts inverted, with low at +infinity and high at -infinity, so the first add
    // sets both bounds and a range that never got a value reports empty.
    double low = std::numeric_limits<double>::infinity(), high = -low;
    void add(double v)
    {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // Written as !(low <= high) so that a NaN bound also counts as empty.
    bool empty() const { return !(low <= high); }
};

// Round tick values covering the range: 1, 2 or 5 times a power of ten apart, about five of them.
std::vector<double> ticksOf(Range& range)
{
    // An empty range becomes 0 to 1. A zero-width one is padded each side by a tenth of its value,
    // at least 1e-9, so raw below is positive and its log10 is defined.
    if (range.empty())
        range = {0, 1};
    if (range.high - range.low <= 0) {
        const double pad = std::max(std::abs(range.low) * 0.1, 1e-9);
        range = {range.low - pad, range.high + pad};
    }
    // For example, 0 to 37 gives raw 7.4 and power 1. Since 1, 2 and 5 are all below 7.4, the step
    // is 10 and the range becomes 0 to 40, with ticks 0, 10, 20, 30 and 40.
    const double raw = (range.high - range.low) / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power;
    for (const double s : {1.0, 2.0, 5.0, 10.0})
        if (s * power >= raw) {
            step = s * power;
            break;
        }
    // The range is widened in place to whole steps, so the caller's axis ends on its first and
    // last tick.
    range.low = std::floor(range.low / step) * step;
    range.high = std::ceil(range.high / step) * step;
    std::vector<double> ticks;
    // The small tolerance keeps the last tick despite rounding in the repeated additions. A value
    // within it of zero is stored as exactly 0, so it does not print as a tiny remainder.
    for (double t = range.low; t <= range.high + step * 1e-9; t += step)
        ticks.push_back(std::abs(t) < step * 1e-9 ? 0 : t);
    return ticks;
}

std::string tickText(double value)
{
    char buffer[32];
    // %g keeps labels short: 40 prints as 40 and 0.2 as 0.2.
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

// A panel's plotting area and its axes.
struct Panel {
    double left, top, width, height;
    Range x, y;
    // py flips the axis because page y grows downward, so y.low lands on the panel's bottom edge.
    // Both px and py need a nonzero range width, which ticksOf provides.
    double px(double v) const { return left + (v - x.low) / (x.high - x.low) * width; }
    double py(double v) const { return top + height - (v - y.low) / (y.high - y.low) * height; }
};

void drawAxes(const Canvas& canvas, const Panel& p, const std::vector<double>& xTicks,
              const std::vector<double>& yTicks, const std::string& xName, const std::string& yName, double u)
{
    cairo_t* cr = canvas.cr();
    canvas.setColour({0, 0, 0});
    cairo_set_line_width(cr, 1 * u);
    cairo_rectangle(cr, p.left, p.top, p.width, p.height);
    cairo_stroke(cr);
    // Tick labels are 11u high. Each x label is centred under its tick, and each y label is
    // right-aligned 8u left of the axis.
    const double size = 11 * u;
    for (const double t : xTicks) {
        cairo_move_to(cr, p.px(t), p.top + p.height);
        cairo_line_to(cr, p.px(t), p.top + p.height + 5 * u);
        cairo_stroke(cr);
        const std::string label = tickText(t);
        canvas.text(label, p.px(t) - canvas.textWidth(label, size) / 2, p.top + p.height + 18 * u, size);
    }
    for (const double t : yTicks) {
        cairo_move_to(cr, p.left - 5 * u, p.py(t));
        cairo_line_to(cr, p.left, p.py(t));
        cairo_stroke(cr);
        const std::string label = tickText(t);
        canvas.text(label, p.left - 8 * u - canvas.textWidth(label, size), p.py(t) + 4 * u, size);
    }
    canvas.text(xName, p.left + p.width / 2 - canvas.textWidth(xName, 13 * u) / 2, p.top + p.height + 40 * u,
                13 * u);
    // The y name is written a quarter turn around. Its start is placed half its width below the
    // panel's middle, so the turned text is centred. save and restore confine the rotation to this
    // text, and new_path drops the current point that show_text leaves.
    cairo_save(cr);
    cairo_move_to(cr, p.left - 52 * u, p.top + p.height / 2 + canvas.textWidth(yName, 13 * u) / 2);
    cairo_rotate(cr, -M_PI / 2);
    cairo_show_text(cr, yName.c_str());
    cairo_new_path(cr);
    cairo_restore(cr);
}

void drawScatter(const Canvas& canvas, Panel p, const PlotScene& scene, double u)
{
    cairo_t* cr = canvas.cr();
    // Only pairs with both values defined widen the ranges, and ticksOf rounds them before any
    // position is computed.
    for (std::size_t i = 0; i < std::min(scene.x.size(), scene.y.size()); ++i)
        if (scene.x[i] && scene.y[i]) {
            p.x.add(*scene.x[i]);
            p.y.add(*scene.y[i]);
        }
    const auto xTicks = ticksOf(p.x), yTicks = ticksOf(p.y);
    // Many elements share a point (connectivity is a whole number): the dots are counted per place,
    // half a dot apart, and a place is drawn once, darker the more dots it holds. Each shade is one
    // fill, so a city's hundred thousand dots cost a few thousand rectangles.
    const double dot = 3.2 * u, cell = dot / 2;
    std::unordered_map<std::uint64_t, std::uint32_t> counts;
    for (std::size_t i = 0; i < std::min(scene.x.size(), scene.y.size()); ++i)
        if (scene.x[i] && scene.y[i]) {
            // Each dot snaps to the nearest point of a grid half a dot wide. Its column and row
            // are packed into one 64-bit key, with the column in the high half.
            const auto column = static_cast<std::uint32_t>(std::lround((p.px(*scene.x[i]) - p.left) / cell));
            const auto row = static_cast<std::uint32_t>(std::lround((p.py(*scene.y[i]) - p.top) / cell));
            ++counts[(std::uint64_t{column} << 32) | row];
        }
    constexpr int shades = 6; // 1, 2-3, 4-7, 8-15, 16-31, 32 and more dots
    for (int shade = 0; shade < shades; ++shade) {
        for (const auto& [place, count] : counts) {
            // The shade is floor(log2(count)) capped at 5: 1 dot gives 0, 3 give 1, 4 give 2 and
            // 40 give 5. Each pass adds the rectangles of one shade to a single path.
            if (std::min(shades - 1, static_cast<int>(std::log2(count))) != shade)
                continue;
            const double cx = p.left + static_cast<double>(place >> 32) * cell;
            const double cy = p.top + static_cast<double>(place & 0xffffffffu) * cell;
            cairo_rectangle(cr, cx - dot / 2, cy - dot / 2, dot, dot);
        }
        // The path of a shade is filled once, with an opacity from 0.45 up to 1 (for example, 0.67
        // for shade 2). An empty path fills nothing.
        canvas.setColour({20, 50, 140}, 0.45 + 0.55 * shade / (shades - 1));
        cairo_fill(cr);
    }
    // The fitted line spans the whole rounded x range and is clipped to the panel, since its ends
    // may fall above or below it.
    const std::optional<Fit> fit = fitLine(scene.x, scene.y);
    if (fit) {
        cairo_save(cr);
        cairo_rectangle(cr, p.left, p.top, p.width, p.height);
        cairo_clip(cr);
        canvas.setColour({220, 0, 0});
        cairo_set_line_width(cr, 2 * u);
        cairo_move_to(cr, p.px(p.x.low), p.py(fit->intercept + fit->slope * p.x.low));
        cairo_line_to(cr, p.px(p.x.high), p.py(fit->intercept + fit->slope * p.x.high));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    canvas.setColour({0, 0, 0});
    char r2[48];
    if (fit)
        std::snprintf(r2, sizeof r2, "r\u00b2 = %.4f", fit->r2);
    else
        std::snprintf(r2, sizeof r2, "r\u00b2 undefined");
    // The r² text and the axes are drawn after the dots so they sit on top.
    canvas.text(r2, p.left + 10 * u, p.top + 22 * u, 14 * u, true);
    drawAxes(canvas, p, xTicks, yTicks, scene.xName, scene.yName, u);
    canvas.text("Intelligibility", p.left, p.top - 12 * u, 15 * u, true);
}

void drawHistogram(const Canvas& canvas, Panel p, const PlotScene& scene, double u)
{
    cairo_t* cr = canvas.cr();
    // Undefined and non-finite values are left out of both the range and the bins.
    for (const auto& v : scene.values)
        if (v && std::isfinite(*v))
            p.x.add(*v);
    const std::size_t binCount = 40;
    std::vector<std::size_t> bins(binCount, 0);
    // The bins follow the data's own range, which is copied here before ticksOf rounds p.x
    // outward.
    Range data = p.x;
    if (!data.empty()) {
        // For example, values from 0 to 10 give bins 0.25 wide, and 10 itself computes to index
        // 40, which is clamped into the last bin. When every value is equal, the width is 1 and
        // all values fall in bin 0.
        const double width = data.high > data.low ? (data.high - data.low) / binCount : 1;
        for (const auto& v : scene.values)
            if (v && std::isfinite(*v))
                ++bins[std::min(binCount - 1, static_cast<std::size_t>((*v - data.low) / width))];
    } else {
        data = {0, 1};
    }
    // The count axis runs from 0 to the tallest bin, or to 1 when all bins are empty, so its width
    // is never zero.
    p.y = {0, static_cast<double>(std::max<std::size_t>(1, *std::max_element(bins.begin(), bins.end())))};
    const auto xTicks = ticksOf(p.x), yTicks = ticksOf(p.y);
    const double binWidth = (data.high > data.low ? data.high - data.low : 1) / binCount;
    for (std::size_t b = 0; b < binCount; ++b) {
        if (bins[b] == 0)
            continue;
        const double from = data.low + binWidth * static_cast<double>(b), to = from + binWidth;
        // A bin takes the class colour of its midpoint, or grey when the scene has no classes.
        const Rgb colour = scene.classes.count() > 0
                               ? scene.classes.colour(scene.classes.classOf((from + to) / 2))
                               : UndefinedGrey;
        cairo_rectangle(cr, p.px(from), p.py(static_cast<double>(bins[b])), p.px(to) - p.px(from),
                        p.py(0) - p.py(static_cast<double>(bins[b])));
        canvas.setColour(colour);
        // fill_preserve keeps the rectangle so its outline can be stroked over the fill.
        cairo_fill_preserve(cr);
        canvas.setColour({60, 60, 60});
        cairo_set_line_width(cr, 0.5 * u);
        cairo_stroke(cr);
    }
    drawAxes(canvas, p, xTicks, yTicks, scene.column, "count", u);
    canvas.text("Distribution of " + scene.column, p.left, p.top - 12 * u, 15 * u, true);
}

} // namespace

// For example, (0,1), (1,3) and (2,5) give means 1 and 3, with xx 2, yy 8 and xy 4. That yields
// slope 2, intercept 1 and r² 16 over 16, which is 1. Zero spread in x or y would divide by zero,
// so it gives none.
std::optional<Fit> fitLine(const std::vector<std::optional<double>>& x,
                           const std::vector<std::optional<double>>& y)
{
    // Means first, then centred sums: large maps keep their accuracy.
    double n = 0, sx = 0, sy = 0;
    const std::size_t count = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < count; ++i)
        if (x[i] && y[i]) {
            ++n;
            sx += *x[i];
            sy += *y[i];
        }
    if (n < 2)
        return std::nullopt;
    const double mx = sx / n, my = sy / n;
    double xx = 0, yy = 0, xy = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (x[i] && y[i]) {
            const double dx = *x[i] - mx, dy = *y[i] - my;
            xx += dx * dx;
            yy += dy * dy;
            xy += dx * dy;
        }
    if (xx == 0 || yy == 0)
        return std::nullopt;
    Fit fit;
    fit.slope = xy / xx;
    fit.intercept = my - fit.slope * mx;
    fit.r2 = xy * xy / (xx * yy);
    return fit;
}

void drawPlotPicture(const std::filesystem::path& file, PictureFormat format, const PlotScene& scene,
                     double longSide)
{
    // For example, a PNG of 2400 gives u = 2 and a 2400 by 1200 picture, with panels starting 180
    // down, each 980 wide and 880 high.
    const double u = longSide / 1200;
    const double width = std::round(longSide), height = std::round(longSide / 2);
    Canvas canvas(file, format, width, height);
    canvas.setColour({0, 0, 0});
    canvas.text(scene.title, 24 * u, 32 * u, 20 * u, true);
    const double top = 90 * u, panelWidth = width / 2 - 110 * u, panelHeight = height - top - 70 * u;
    drawScatter(canvas, {80 * u, top, panelWidth, panelHeight, {}, {}}, scene, u);
    drawHistogram(canvas, {width / 2 + 80 * u, top, panelWidth, panelHeight, {}, {}}, scene, u);
    canvas.finish();
}

} // namespace vendral::cli::picture
