#include "core/statistics/AxialStatistics.h"

#include "core/text/Conversions.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace vendral {

namespace {

// Where a number cannot be formed (no junction, no line, one line, lines all of one length), the text
// gives a short reason in its place and keeps the sentence around it, so that the paragraph still reads
// as one. The reason names the cause the user can act on: draw lines, compute junctions, vary lengths.
// The last fragment of each kind covers a result too large or too small for single precision, which
// window coordinates do not reach.
constexpr std::string_view NoJunctionsRatio = "(no junctions yet, so no ratio can be given)";
constexpr std::string_view NoJunctionsDensity = "(no junctions yet, so no comparison can be made)";
constexpr std::string_view NoLinesDensity = "(no lines, so no comparison can be made)";
constexpr std::string_view NoLinesMean = "(no lines, so no mean can be given)";
constexpr std::string_view NoLinesDeviation = "(no lines, so none can be given)";
constexpr std::string_view NoLinesRatio = "(no lines, so no ratio can be given)";
constexpr std::string_view OneLineRatio = "(none, as there is only one line)";
constexpr std::string_view EqualLengthsRatio = "(none, as all the lines are of the same length)";
constexpr std::string_view OutOfRange = "(out of range, so it cannot be given)";

// The skew fragments follow "the graph is" directly and carry their own leading blank.
constexpr std::string_view NoLinesSkew = " empty, with no lines to measure";
constexpr std::string_view OneLineSkew = " a single line, which has no skew";
constexpr std::string_view EqualLengthsSkew = " not skewed at all, as all the lines are of the same length";
constexpr std::string_view OutOfRangeSkew = " of a skew that cannot be measured";

constexpr std::string_view Text2Fixed =
    "You can get an idea of this density in the snapshot of axial lines on the black "
    "inset screen where the lines are in white and the junctions are in red";
constexpr std::string_view Text4Fixed =
    "In future versions of this program, we will extract more statistical properties of the axial map.";

std::optional<float> ifFinite(float value)
{
    return std::isfinite(value) ? std::optional<float>(value) : std::nullopt;
}

// The line length: differences of the single-precision coordinates, squares and sum in double, the
// root rounded to single.
float lineLength(const Segment& line)
{
    const float dx = line.x1 - line.x2;
    const float dy = line.y1 - line.y2;
    const double squares = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
    return static_cast<float>(std::sqrt(squares));
}

// The digit patterns print nothing for a zero ("######") or only the point ("#.##"). That reads as a
// gap in a sentence, and in these texts a zero only arises in the undefined cases (no lines, points
// only, lines all of one length): write 0 there instead.
std::string number(float value, std::string_view pattern, char decimalPoint)
{
    std::string text = Format(value, pattern, decimalPoint);
    if (text.empty() || text == std::string(1, decimalPoint))
        return "0";
    return text;
}

std::string formatted(const std::optional<float>& value, std::string_view pattern, char decimalPoint,
                      std::string_view missing)
{
    return value ? number(*value, pattern, decimalPoint) : std::string(missing);
}

std::string_view spreadReason(const AxialMapQuantities& q, std::string_view noLines, std::string_view oneLine,
                              std::string_view equalLengths, std::string_view outOfRange)
{
    if (q.lineCount == 0)
        return noLines;
    if (q.lineCount == 1)
        return oneLine;
    if (q.standardDeviation && *q.standardDeviation == 0.0f)
        return equalLengths;
    return outOfRange;
}

} // namespace

// Apart from the lengths and lines per junction, every step is a float operation rounded when formed:
// the total in line order, the deviations, their squares and cubes and the sums of these.
AxialMapQuantities axialMapQuantities(std::span<const Segment> lines, int junctionCount)
{
    AxialMapQuantities q;
    const int n = static_cast<int>(lines.size());
    q.lineCount = n;
    q.junctionCount = junctionCount;

    if (junctionCount != 0)
        q.linesPerJunction = ifFinite(static_cast<float>(static_cast<double>(n) / junctionCount));
    q.upperDensity = static_cast<float>(n) / 4.0f;

    std::vector<float> lengths;
    lengths.reserve(lines.size());
    for (const Segment& line : lines)
        lengths.push_back(lineLength(line));
    for (const float length : lengths)
        q.totalLength += length;
    if (n == 0)
        return q;
    const float mean = q.totalLength / static_cast<float>(n);
    q.meanLength = ifFinite(mean);

    float squares = 0;
    for (const float length : lengths) {
        const float deviation = mean - length;
        const float square = deviation * deviation;
        squares += square;
    }
    const float variance = squares / static_cast<float>(n);
    // Lines all of one length have no spread. The mean of equal single-precision lengths can miss
    // that length by a unit in the last place, and the residue would give a huge ratio and a skew.
    const bool equalLengths =
        std::adjacent_find(lengths.begin(), lengths.end(), std::not_equal_to<>()) == lengths.end();
    const float deviation = equalLengths ? 0.0f : std::sqrt(variance);
    q.standardDeviation = ifFinite(deviation);

    if (deviation != 0.0f)
        q.meanToDeviation = ifFinite(mean / deviation);
    if (q.linesPerJunction && *q.linesPerJunction != 0.0f)
        q.junctionsPerLine = ifFinite(1.0f / *q.linesPerJunction);

    if (n > 1 && deviation != 0.0f) {
        float cubes = 0;
        for (const float length : lengths) {
            const float d = length - mean;
            const float square = d * d;
            const float cube = square * d;
            cubes += cube;
        }
        const float deviationSquared = deviation * deviation;
        const float deviationCubed = deviationSquared * deviation;
        const float divisor = static_cast<float>(n - 1) * deviationCubed;
        if (divisor != 0.0f)
            q.skewness = ifFinite(cubes / divisor);
    }
    return q;
}

std::string_view skewFragment(float skewness)
{
    // |skewness| >= 1 is the usual mark of a clearly skewed distribution, so the bounds belong to the
    // skewed sides.
    if (skewness >= 1.0f)
        return " skewed to the right";
    if (skewness <= -1.0f)
        return " skewed to the left";
    return " near normal";
}

AxialStatisticsTexts axialStatisticsTexts(const AxialMapQuantities& q, char decimalPoint)
{
    const std::string_view junctionsPerLineReason =
        q.junctionCount == 0 ? NoJunctionsDensity : (q.lineCount == 0 ? NoLinesDensity : OutOfRange);
    const std::string_view ratioReason =
        spreadReason(q, NoLinesRatio, OneLineRatio, EqualLengthsRatio, OutOfRange);
    const std::string_view skew =
        q.skewness ? skewFragment(*q.skewness)
                   : spreadReason(q, NoLinesSkew, OneLineSkew, EqualLengthsSkew, OutOfRangeSkew);

    AxialStatisticsTexts texts;
    texts.text1 =
        "The axial map you have drawn has " + Str(q.lineCount) + " lines and" + Str(q.junctionCount) +
        " junctions. This gives a ratio of " +
        formatted(q.linesPerJunction, "#.##", decimalPoint,
                  q.junctionCount == 0 ? NoJunctionsRatio : OutOfRange) +
        " lines to junctions. To give an idea of what type of map this is, had you drawn a completely "
        "linear axial map connected as a circle, then the ratio would be 1, with the same number of "
        "junctions as the number of lines. So in this case, your map is " +
        formatted(q.junctionsPerLine, "##.##", decimalPoint, junctionsPerLineReason) +
        " times as dense in terms of junctions to lines as a map based on a string of lines arranged in "
        "a circle. Very dense axial maps have a very large number of junctions to lines but it is rare "
        "to find maps denser than the number of lines/4; in this case, this upper ratio would be " +
        number(q.upperDensity, "#.##", decimalPoint);
    texts.text2 = Text2Fixed;
    texts.text3 =
        "The total distance of all the lines drawn is " + number(q.totalLength, "######", decimalPoint) +
        " where the units are the arbitrary ones used on the screen. With " + Str(q.lineCount) +
        " lines, then the average or mean axial line length is " +
        formatted(q.meanLength, "######", decimalPoint, q.lineCount == 0 ? NoLinesMean : OutOfRange) +
        " and the standard deviation of line lengths is " +
        formatted(q.standardDeviation, "######", decimalPoint,
                  q.lineCount == 0 ? NoLinesDeviation : OutOfRange) +
        ". With the ratio of mean to standard deviation as " +
        formatted(q.meanToDeviation, "##.##", decimalPoint, ratioReason) +
        ", then this implies that the graph is" + std::string(skew);
    texts.text4 = Text4Fixed;
    return texts;
}

AxialStatisticsTexts axialStatistics(std::span<const Segment> lines, int junctionCount, char decimalPoint)
{
    return axialStatisticsTexts(axialMapQuantities(lines, junctionCount), decimalPoint);
}

} // namespace vendral
