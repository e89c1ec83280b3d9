#include "core/geometry/Intersections.h"

#include "core/geometry/CrossingTest.h"
#include "core/model/ProjectModel.h"
#include "core/text/Conversions.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>

// Every float operation must round to float at once, not to a wider register format.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must be evaluated in float");

namespace vendral {

namespace {

// Tests line i against lines i+1..n-1 in one branch-free pass that the compiler can vectorise: the
// lines are held as arrays of start points and differences, and the verdict and the parameter along
// line i are written out per line j. A bounding-box pre-test is left out on purpose: a point just
// outside a box can still give a parameter that rounds onto 0 or 1.
void testAgainstLaterLines(float xi, float yi, float dxi, float dyi, const float* __restrict x1,
                           const float* __restrict y1, const float* __restrict dx, const float* __restrict dy,
                           std::size_t count, float* __restrict t, std::uint8_t* __restrict crosses)
{
    for (std::size_t j = 0; j < count; ++j) {
        float tj = 0.0f;
        crosses[j] = static_cast<std::uint8_t>(linesCross(xi, yi, dxi, dyi, x1[j], y1[j], dx[j], dy[j], tj));
        t[j] = tj;
    }
}

} // namespace

JunctionSearch findJunctions(std::span<const Segment> lines, std::size_t maxJunctions)
{
    const std::size_t n = lines.size();
    std::vector<float> x1(n), y1(n), dx(n), dy(n);
    for (std::size_t k = 0; k < n; ++k) {
        x1[k] = lines[k].x1;
        y1[k] = lines[k].y1;
        dx[k] = lines[k].x2 - lines[k].x1;
        dy[k] = lines[k].y2 - lines[k].y1;
    }

    JunctionSearch search;
    search.junctions.reserve(std::min<std::size_t>(maxJunctions, 1024));
    std::vector<float> t(n);
    std::vector<std::uint8_t> crosses(n);
    std::vector<std::size_t> hits(n);
    search.lineCrossings.assign(n, 0);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const std::size_t next = i + 1;
        const std::size_t later = n - next;
        testAgainstLaterLines(x1[i], y1[i], dx[i], dy[i], &x1[next], &y1[next], &dx[next], &dy[next], later,
                              t.data(), crosses.data());
        // Gather the crossing lines without a branch per pair: about a fifth of long lines cross, at random.
        std::size_t hitCount = 0;
        for (std::size_t j = 0; j < later; ++j) {
            hits[hitCount] = j;
            hitCount += crosses[j];
        }
        search.crossingCount += hitCount;
        search.lineCrossings[i] += static_cast<int>(hitCount);
        for (std::size_t h = 0; h < hitCount; ++h)
            ++search.lineCrossings[next + hits[h]];
        // Store crossings in pair order until the cap is reached; after that they are only counted.
        for (std::size_t h = 0; h < hitCount && search.junctions.size() < maxJunctions; ++h) {
            const std::size_t j = hits[h];
            search.junctions.push_back({static_cast<int>(i + 1), static_cast<int>(next + j + 1),
                                        crossingCoordinate(x1[i], dx[i], t[j]),
                                        crossingCoordinate(y1[i], dy[i], t[j])});
        }
    }
    return search;
}

std::vector<Segment> segmentsOf(const ProjectModel& model)
{
    const int count = model.linesInUse();
    std::vector<Segment> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i)
        lines.push_back(
            {model.LineTable(i, 1), model.LineTable(i, 2), model.LineTable(i, 3), model.LineTable(i, 4)});
    return lines;
}

void applyJunctions(ProjectModel& model, const JunctionSearch& search)
{
    const auto stored = std::min<std::size_t>(search.junctions.size(), MaxJunctions);
    model.junctionCount = static_cast<std::int16_t>(stored);
    model.crossingCount = search.crossingCount;
    for (int line = 1; line <= model.linesInUse(); ++line) {
        const auto index = static_cast<std::size_t>(line - 1);
        model.LineCrossings(line) =
            static_cast<std::int16_t>(index < search.lineCrossings.size() ? search.lineCrossings[index] : 0);
    }
    for (int k = 1; k <= model.junctionCount; ++k) {
        const Junction& junction = search.junctions[static_cast<std::size_t>(k - 1)];
        model.JunctionTable(k, 1) = static_cast<float>(junction.first);
        model.JunctionTable(k, 2) = static_cast<float>(junction.second);
        model.JunctionTable(k, 3) = junction.x;
        model.JunctionTable(k, 4) = junction.y;
    }
    for (int line = 1; line <= model.linesInUse(); ++line)
        for (int k = 1; k <= model.junctionCount; ++k)
            model.IncidenceMatrix(line, k) = 0;
    // The line numbers are read back from the table, as every later user of the junctions does.
    for (int k = 1; k <= model.junctionCount; ++k) {
        model.IncidenceMatrix(toInt16HalfEven(model.JunctionTable(k, 1)), k) = 1;
        model.IncidenceMatrix(toInt16HalfEven(model.JunctionTable(k, 2)), k) = 1;
    }
    model.intersectionsComputed = 1;
}

JunctionSearch computeJunctions(ProjectModel& model)
{
    JunctionSearch search = findJunctions(segmentsOf(model), MaxJunctions);
    applyJunctions(model, search);
    return search;
}

} // namespace vendral
