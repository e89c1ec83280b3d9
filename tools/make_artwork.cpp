// Draws the program's artwork: the built-in street map, the two zoom icons, the decorative picture of the
// button column, the splash picture and the about box picture.
//
//     make_artwork <output-dir>
//
// The output is deterministic (fixed seeds, fixed font files), so running it again gives the same PNG bytes
// and the committed pictures only change when this file does.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLineF>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRadialGradient>
#include <QRectF>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Text is drawn only after main has loaded the two font files from this directory, so the pictures
// do not depend on which fonts the machine has installed.
const QString kFontDir = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
const QString kFamily = QStringLiteral("DejaVu Sans");

// A small deterministic generator: the same sequence on every machine and library version.
class Rng {
public:
    // Equal seeds always give equal sequences, because the state is a plain 64-bit integer with no
    // hidden library state.
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    double next()
    {
        // One step of a 64-bit linear congruential generator; the multiplication and addition wrap
        // modulo 2^64, as unsigned arithmetic does.
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // Keeps the top 53 bits (64 - 11) and scales them by 2^-53, so the result lies in [0, 1)
        // and fills a double's mantissa exactly.
        return static_cast<double>(state_ >> 11) * (1.0 / 9007199254740992.0);
    }

    // Uniform in [lo, hi); for example range(16.0, 24.0) with next() = 0.5 gives 20.0.
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    std::uint64_t state_;
};

// Returns false after printing the path, so main's chain of && stops writing the remaining
// pictures at the first failure.
bool save(const QImage& image, const QString& dir, const char* name)
{
    const QString path = QDir(dir).filePath(QString::fromLatin1(name));
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "make_artwork: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QFont font(double pixelSize, bool bold)
{
    QFont f(kFamily);
    // The size is truncated to whole pixels, so 19.9 becomes 19.
    f.setPixelSize(static_cast<int>(pixelSize));
    f.setBold(bold);
    // Unhinted, antialiased glyphs avoid hinting that depends on the rasteriser's settings.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// The largest font up to maxPixels whose rendering of text fits into width.
QFont fittedFont(const QString& text, double width, int maxPixels, bool bold)
{
    // Tries sizes from maxPixels down to 7; if even 7 is too wide, the 6-pixel font is returned
    // without being checked.
    for (int px = maxPixels; px > 6; --px) {
        const QFont f = font(px, bold);
        if (QFontMetricsF(f).horizontalAdvance(text) <= width)
            return f;
    }
    return font(6, bold);
}

// ---------------------------------------------------------------------------------------------------------
// Street map

const QColor kBuilding(173, 216, 230);
// The rim drawn round every street and square, 1.5 pixels wide on each side.
const QColor kBlockEdge(118, 166, 196);
// The colour of the plot boundaries drawn inside the blocks.
const QColor kPlotLine(148, 194, 217);
const QColor kStreet(255, 255, 255);

// A street is a polyline of centre points with one stroke width in pixels.
struct Street {
    std::vector<QPointF> points;
    double width;
};

std::vector<Street> townStreets()
{
    // Coordinates are pixels of the 593-pixel map; ends at -12 or 605 lie outside it, so those
    // streets run off the edge and their round caps are cut away.
    std::vector<Street> s;
    auto add = [&s](std::vector<QPointF> pts, double w) { s.push_back({std::move(pts), w}); };

    // The three old main streets that cross the whole town and meet at the market square.
    add({{-12, 262}, {88, 254}, {176, 267}, {262, 279}, {336, 285}, {420, 271}, {506, 292}, {605, 284}}, 18);
    // Side streets start and end at vertices copied from these main streets, so the strokes meet
    // exactly without gaps.
    add({{232, -12}, {243, 96}, {267, 190}, {287, 268}, {299, 332}, {317, 420}, {337, 506}, {349, 605}}, 16);
    add({{14, 605},
         {94, 500},
         {170, 421},
         {249, 331},
         {300, 287},
         {371, 214},
         {455, 150},
         {531, 104},
         {605, 70}},
        14);

    // The boulevard on the line of the old town wall, curving round the centre in short straight pieces.
    add({{94, 500},
         {62, 420},
         {48, 340},
         {52, 262},
         {70, 190},
         {108, 128},
         {162, 84},
         {232, 58},
         {300, 50},
         {370, 56},
         {440, 80},
         {500, 118},
         {545, 172},
         {567, 240},
         {571, 300},
         {561, 362},
         {543, 430},
         {540, 499}},
        12);

    // Secondary streets.
    add({{-12, 150}, {60, 143}, {160, 125}, {243, 100}}, 10);
    // Each vertex shared with another street, such as {160, 125} and {404, 140}, forms a junction.
    add({{252, 134}, {330, 124}, {404, 140}, {440, 162}}, 9);
    add({{128, -12}, {141, 62}, {160, 125}, {170, 200}, {176, 267}}, 9);
    add({{176, 267}, {167, 340}, {170, 421}}, 9);
    add({{424, -12}, {412, 58}, {404, 140}}, 8);
    add({{404, 140}, {414, 198}, {420, 271}}, 9);
    add({{420, 271}, {438, 350}, {456, 432}, {468, 520}, {482, 605}}, 10);
    add({{299, 332}, {372, 347}, {438, 350}, {522, 366}, {605, 358}}, 11);
    add({{94, 500}, {178, 512}, {252, 533}, {337, 506}}, 9);
    add({{337, 506}, {418, 498}, {468, 520}}, 8);
    add({{468, 520}, {540, 499}, {605, 522}}, 8);
    add({{506, 292}, {520, 200}, {531, 104}}, 9);
    add({{531, 104}, {558, 40}, {572, -12}}, 8);
    add({{-12, 332}, {72, 336}, {167, 340}}, 9);
    add({{-12, 428}, {72, 420}, {132, 412}, {170, 421}}, 8);
    // Widths fall from 18 on the main streets to 4 on the smallest lanes.
    add({{252, 533}, {240, 605}}, 7);

    // Lanes and alleys.
    add({{60, 143}, {44, 60}, {36, -12}}, 6);
    // Lanes are drawn in the same colour as streets; only their narrower width sets them apart.
    add({{170, 200}, {267, 190}}, 6);
    add({{330, 124}, {340, 170}, {371, 214}}, 6);
    add({{340, 170}, {414, 198}}, 5);
    add({{88, 254}, {80, 200}, {102, 148}}, 5);
    add({{167, 340}, {226, 352}}, 5);
    add({{317, 420}, {390, 414}, {456, 432}}, 6);
    add({{372, 347}, {390, 414}}, 5);
    add({{178, 512}, {206, 452}, {262, 430}, {317, 420}}, 6);
    add({{206, 452}, {170, 421}}, 5);
    add({{522, 366}, {530, 440}, {540, 499}}, 6);
    add({{456, 432}, {530, 440}}, 5);
    add({{455, 150}, {520, 200}}, 5);
    add({{72, 336}, {60, 400}, {72, 420}}, 5);
    add({{132, 412}, {120, 380}, {126, 340}}, 4);
    add({{418, 498}, {406, 418}}, 5);
    // The last lane starts inside the market square, so its end is hidden under the square's fill.
    add({{213, 268}, {226, 228}, {280, 232}}, 4);
    return s;
}

std::vector<QPolygonF> townSquares()
{
    // These polygons are filled wherever the streets are drawn, in the mask as well as in the
    // picture.
    return {
        // The market square where the main streets meet.
        QPolygonF({{250, 246}, {320, 250}, {340, 316}, {300, 336}, {258, 318}, {242, 284}}),
        // The church square.
        QPolygonF({{396, 318}, {486, 328}, {484, 396}, {404, 402}}),
        // A small place where three lanes meet.
        QPolygonF({{188, 440}, {230, 434}, {238, 468}, {198, 478}}),
    };
}

// The church standing in its square: nave and a rounded apse.
QPolygonF churchBlock()
{
    // Traced clockwise: the nave's north side, the apse, the south side, then a small projection
    // at the west end back to the start.
    QPolygonF p;
    p << QPointF(416, 344) << QPointF(452, 346);
    const double pi = 3.14159265358979323846;
    // Nine points from t = -pi/2 to pi/2 round the centre (452, 358) with radius 12: i = -4 gives
    // (452, 346) and i = 4 gives (452, 370), the corners of the nave.
    for (int i = -4; i <= 4; ++i) {
        const double t = i * pi / 8.0;
        p << QPointF(452 + 12 * std::cos(t), 358 + 12 * std::sin(t));
    }
    p << QPointF(452, 370) << QPointF(416, 372) << QPointF(416, 364) << QPointF(408, 364) << QPointF(408, 352)
      << QPointF(416, 352);
    return p;
}

QPen streetPen(const QColor& colour, double width)
{
    // Round caps and joins close the corners of each polyline and the ends where one street joins
    // another.
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void paintStreets(QPainter& p, const std::vector<Street>& streets, const std::vector<QPolygonF>& squares,
                  const QColor& colour, double extra)
{
    // Each street is stroked extra pixels wider, extra/2 on each side.
    for (const Street& s : streets) {
        p.setPen(streetPen(colour, s.width + extra));
        p.drawPolyline(s.points.data(), static_cast<int>(s.points.size()));
    }
    // An outline of width extra grows each square by the same extra/2 as the streets; with extra 0
    // the squares are only filled.
    p.setPen(extra > 0 ? QPen(colour, extra, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) : Qt::NoPen);
    p.setBrush(colour);
    for (const QPolygonF& q : squares)
        p.drawPolygon(q);
    p.setBrush(Qt::NoBrush);
}

// Plot boundaries: short lines running from each street frontage into the block, stopped short of the next
// street, plus the rear line of the row of houses where the plots run their full depth.
void paintPlots(QPainter& p, const QImage& mask, const std::vector<Street>& streets, Rng& rng)
{
    // Any point outside the mask counts as street, so no plot line runs off the map.
    auto isStreet = [&mask](QPointF q) {
        const int x = static_cast<int>(std::floor(q.x()));
        const int y = static_cast<int>(std::floor(q.y()));
        if (x < 0 || y < 0 || x >= mask.width() || y >= mask.height())
            return true;
        // The mask is black on streets and white elsewhere; a gray value below 128 is street.
        return qGray(mask.pixel(x, y)) < 128;
    };

    p.setPen(QPen(kPlotLine, 1.0, Qt::SolidLine, Qt::FlatCap));
    for (const Street& s : streets) {
        // Works on each straight piece of a street separately, first on one side and then on the
        // other.
        for (std::size_t i = 0; i + 1 < s.points.size(); ++i) {
            const QLineF seg(s.points[i], s.points[i + 1]);
            const double len = seg.length();
            const QPointF dir = (seg.p2() - seg.p1()) / len;
            for (int side = -1; side <= 1; side += 2) {
                const QPointF normal(-dir.y() * side, dir.x() * side);
                // One depth per side of a piece; every plot on that side varies from it by at most
                // 2 pixels.
                const double depth = rng.range(16.0, 24.0);
                QPointF previousEnd;
                bool previousFull = false;
                // The random draws come in a fixed order (depth, first offset, then wanted and
                // step for each plot), which keeps the output the same on every run.
                for (double t = rng.range(3.0, 9.0); t < len; t += rng.range(6.0, 12.0)) {
                    const QPointF centre = seg.p1() + dir * t;
                    // Starts 1.5 pixels past the street's half-width, just off its edge.
                    const QPointF start = centre + normal * (s.width / 2.0 + 1.5);
                    // A start on another street, such as at a junction, draws nothing and breaks
                    // the rear line.
                    if (isStreet(start)) {
                        previousFull = false;
                        continue;
                    }
                    const double wanted = depth + rng.range(-2.0, 2.0);
                    double d = 0.0;
                    // Grows one pixel at a time while the point 4 pixels ahead is still block, so
                    // each line stops 4 pixels short of the next street.
                    while (d < wanted && !isStreet(start + normal * (d + 4.0)))
                        d += 1.0;
                    const QPointF end = start + normal * d;
                    // Lines shorter than 4 pixels are left out; the walk still moves on.
                    if (d >= 4.0)
                        p.drawLine(start, end);
                    const bool full = d >= wanted;
                    // A rear line joins two neighbouring plots only when both reached their full
                    // depth and their ends lie less than 16 pixels apart.
                    if (full && previousFull && QLineF(previousEnd, end).length() < 16.0)
                        p.drawLine(previousEnd, end);
                    previousEnd = end;
                    previousFull = full;
                }
            }
        }
    }
}

QImage streetMap()
{
    // The map is square and 593 pixels on each side; the same number seeds the generator.
    const int size = 593;
    const std::vector<Street> streets = townStreets();
    const std::vector<QPolygonF> squares = townSquares();

    // Where the streets are, with a margin, so that plot lines stop before they reach one.
    QImage mask(size, size, QImage::Format_RGB32);
    // The mask is drawn without antialiasing, so every pixel is either black or white.
    mask.fill(Qt::white);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing, false);
        // The painter lives in its own block, so it has finished with the mask before paintPlots
        // reads it.
        paintStreets(p, streets, squares, Qt::black, 0.0);
    }

    QImage image(size, size, QImage::Format_RGB32);
    image.fill(kBuilding);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    Rng rng(593);
    // Plots come first, so the street rims drawn afterwards cover the ends that touch the streets.
    paintPlots(p, mask, streets, rng);
    // The rim colour with 3 extra pixels, then white over it at the true width, leaves a 1.5-pixel
    // edge round every street and square.
    paintStreets(p, streets, squares, kBlockEdge, 3.0);
    paintStreets(p, streets, squares, kStreet, 0.0);

    p.setPen(QPen(kBlockEdge, 1.5));
    p.setBrush(kBuilding);
    // The church is drawn last, on top of its white square, in block colours.
    p.drawPolygon(churchBlock());
    p.end();
    return image;
}

// ---------------------------------------------------------------------------------------------------------
// Zoom icons

QImage zoomIcon(bool plus)
{
    // A transparent 26 by 26 icon; only the lens and handle are opaque.
    QImage image(26, 26, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);

    const QPointF centre(10.0, 10.0);

    // Handle first, so the rim of the lens covers its upper end.
    p.setPen(QPen(QColor(40, 40, 48), 4.5, Qt::SolidLine, Qt::RoundCap));
    // The handle runs diagonally from the lens towards the bottom right corner.
    p.drawLine(QPointF(15.5, 15.5), QPointF(22.5, 22.5));

    // The highlight is centred up and to the left of the lens centre.
    QRadialGradient glass(QPointF(8.0, 8.0), 8.0);
    glass.setColorAt(0.0, QColor(255, 255, 255));
    glass.setColorAt(1.0, QColor(190, 220, 245));
    p.setBrush(glass);
    p.setPen(QPen(QColor(55, 60, 70), 2.0));
    p.drawEllipse(centre, 7.0, 7.0);

    p.setPen(QPen(QColor(0, 0, 0), 2.0, Qt::SolidLine, Qt::FlatCap));
    // The horizontal bar alone makes the minus sign; the plus adds the vertical bar.
    p.drawLine(QPointF(6.0, 10.0), QPointF(14.0, 10.0));
    if (plus)
        p.drawLine(QPointF(10.0, 6.0), QPointF(10.0, 14.0));
    p.end();
    return image;
}

// ---------------------------------------------------------------------------------------------------------
// The axial-map motif shared by the decorative picture, the splash and the about box

struct MotifLine {
    // Endpoints are fractions of the rectangle the motif is drawn into, 0 to 1 on each axis.
    double x1, y1, x2, y2;
    // The value only chooses the line's colour.
    double value; // 0 = least integrated (blue) .. 1 = most integrated (red)
};

// Thirteen lines, drawn in this order, so later lines lie on top of earlier ones.
const MotifLine kMotif[] = {
    {0.06, 0.60, 0.30, 0.34, 0.22}, {0.84, 0.20, 0.95, 0.42, 0.10}, {0.07, 0.66, 0.20, 0.95, 0.06},
    {0.30, 0.94, 0.47, 0.70, 0.16}, {0.58, 0.66, 0.95, 0.73, 0.34}, {0.62, 0.30, 0.93, 0.25, 0.30},
    {0.08, 0.22, 0.60, 0.13, 0.52}, {0.20, 0.07, 0.27, 0.72, 0.48}, {0.14, 0.78, 0.64, 0.83, 0.44},
    {0.72, 0.08, 0.79, 0.88, 0.62}, {0.10, 0.90, 0.88, 0.11, 0.78}, {0.44, 0.04, 0.56, 0.96, 0.90},
    {0.05, 0.50, 0.95, 0.45, 1.00},
};

QColor integrationColour(double value)
{
    // Hue falls linearly from 240 degrees at 0 to 0 at 1; 0.5 gives 120, green.
    return QColor::fromHsvF(static_cast<float>((1.0 - value) * 240.0 / 360.0), 0.85f, 1.0f);
}

void paintMotif(QPainter& p, const QRectF& r)
{
    // Sizes scale with the rectangle: at 128 pixels the corner radius is about 9.1 and the line
    // width about 3.05.
    const double radius = r.width() / 14.0;
    p.setPen(Qt::NoPen);
    QLinearGradient bg(r.topLeft(), r.bottomRight());
    bg.setColorAt(0.0, QColor(28, 34, 58));
    bg.setColorAt(1.0, QColor(10, 12, 24));
    p.setBrush(bg);
    p.drawRoundedRect(r, radius, radius);

    auto at = [&r](double x, double y) {
        return QPointF(r.left() + x * r.width(), r.top() + y * r.height());
    };
    std::vector<QLineF> lines;
    for (const MotifLine& m : kMotif)
        lines.emplace_back(at(m.x1, m.y1), at(m.x2, m.y2));

    // Every line is stroked in its own colour before any dot is drawn.
    const double width = r.width() / 42.0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        p.setPen(QPen(integrationColour(kMotif[i].value), width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(lines[i]);
    }

    // The junctions: where two lines cross.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    // Three quarters of the line width; about 2.3 pixels at 128 pixels.
    const double dot = width * 0.75;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Every pair of lines is tested once; 13 lines give 78 pairs.
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            QPointF x;
            // Only crossings within both segments get a dot; crossings of the lines' extensions
            // are ignored.
            if (lines[i].intersects(lines[j], &x) == QLineF::BoundedIntersection)
                p.drawEllipse(x, dot, dot);
        }
    }
    p.setBrush(Qt::NoBrush);
}

QImage decorativePicture()
{
    // The background behind the rounded corners is the light gray fill.
    QImage image(128, 128, QImage::Format_RGB32);
    image.fill(QColor(240, 240, 240));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    paintMotif(p, QRectF(0, 0, 128, 128));
    p.end();
    return image;
}

// A thin rule in the colours of the integration scale, from blue to red.
void paintScaleRule(QPainter& p, const QRectF& r)
{
    QLinearGradient g(r.topLeft(), r.topRight());
    // Five stops at 0, 0.25, 0.5, 0.75 and 1, in the same colours as the motif's lines.
    for (int i = 0; i <= 4; ++i)
        g.setColorAt(i / 4.0, integrationColour(i / 4.0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(r);
    p.setBrush(Qt::NoBrush);
}

const QColor kTitleColour(22, 48, 104);
const QColor kTextColour(50, 54, 62);
const QColor kQuietColour(110, 114, 122);

QImage splashPicture()
{
    // The motif fills a 200-pixel square on the left; the text runs in the 310-pixel column
    // starting at x 260.
    QImage image(600, 290, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    paintMotif(p, QRectF(30, 45, 200, 200));

    const double left = 260.0;
    const double width = 310.0;

    const QString title = QStringLiteral("Vendral");
    // The title is the largest bold size up to 78 pixels that fits the column width.
    const QFont titleFont = fittedFont(title, width, 78, true);
    p.setFont(titleFont);
    p.setPen(kTitleColour);
    // The point is the baseline of the text, so the title rises above y 118.
    p.drawText(QPointF(left, 118), title);

    paintScaleRule(p, QRectF(left + 2, 134, width - 2, 4));

    p.setFont(font(19, false));
    p.setPen(kTextColour);
    // The subtitle wraps inside a rectangle 60 pixels high, two lines at this size.
    p.drawText(QRectF(left, 150, width, 60), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Space Syntax for Axial Lines and Junctions"));

    p.setFont(font(15, false));
    p.setPen(kQuietColour);
    p.drawText(QPointF(left, 238), QStringLiteral("Version 1.01"));
    p.end();
    return image;
}

QImage aboutPicture()
{
    // A smaller version of the splash layout: the motif at 130 pixels, with text in a 275-pixel
    // column.
    QImage image(459, 221, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    paintMotif(p, QRectF(18, 22, 130, 130));

    const double left = 168.0;
    const double width = 275.0;

    const QString title = QStringLiteral("Vendral V1.01");
    p.setFont(fittedFont(title, width, 34, true));
    p.setPen(kTitleColour);
    p.drawText(QPointF(left, 58), title);

    paintScaleRule(p, QRectF(left + 1, 70, width - 1, 3));

    p.setFont(font(14, false));
    p.setPen(kTextColour);
    p.drawText(QRectF(left, 86, width, 70), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Accessibility of axial lines (the primal) and junctions (the dual)"));

    p.setFont(font(12, false));
    p.setPen(kQuietColour);
    // The newline forces the credit onto two lines.
    p.drawText(QRectF(18, 170, 425, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("The Vendral developers\nSpace syntax analysis of street networks"));
    p.end();
    return image;
}

bool loadFonts()
{
    // addApplicationFont returns -1 on failure; one missing file stops the program before anything
    // is drawn.
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        if (QFontDatabase::addApplicationFont(kFontDir + QString::fromLatin1(file)) < 0) {
            std::fprintf(stderr, "make_artwork: cannot load the font %s%s\n", qPrintable(kFontDir), file);
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // A wrong argument count exits with 2, which sets a usage error apart from exit code 1 for
    // failed output.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_artwork <output-dir>\n");
        return 2;
    }
    // The offscreen platform lets the tool run without a display; a value already set in the
    // environment is kept. It must be set before QGuiApplication is constructed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QString dir = QString::fromLocal8Bit(argv[1]);
    // mkpath also creates missing parent directories and succeeds if the directory already exists.
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "make_artwork: cannot create %s\n", argv[1]);
        return 1;
    }
    // The fonts need the application object, so they are loaded after it and before any picture is
    // drawn.
    if (!loadFonts())
        return 1;

    // The pictures are drawn and saved one at a time; after the first failure the rest are not
    // drawn at all.
    bool ok = save(streetMap(), dir, "streetmap.png");
    ok = ok && save(zoomIcon(true), dir, "zoomin.png") && save(zoomIcon(false), dir, "zoomout.png");
    ok = ok && save(decorativePicture(), dir, "image1.png");
    ok = ok && save(splashPicture(), dir, "splash.png") && save(aboutPicture(), dir, "about.png");
    return ok ? 0 : 1;
}
