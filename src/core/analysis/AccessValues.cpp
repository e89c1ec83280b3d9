/*
 * Builds 0/1 adjacency between lines that share a junction, or between junctions on a common line,
 * from the model's incidence matrix. For each element it finds the step count of a shortest chain
 * to every other element by breadth-first search over bit rows. It then sums those depths, takes
 * their inverse, and rescales the results to 0..1. BitMatrix keeps each row as 64-bit words, so a
 * search step ORs whole rows together. The model entry points copy 1-based 16-bit model matrices
 * in and out around these 0-based steps. Two helpers map a normalised value to a drawing size.
 */
#include "core/analysis/AccessValues.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/text/Conversions.h"

namespace vendral {

namespace {

constexpr int wordBits = 64;

// Row-major offset of (i, j) in rows of n entries.
std::size_t cellIndex(int i, int j, int n)
{
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j);
}

// Calls visit(j) for every element j whose bit is set.
template <class Visit>
void forEachBit(std::span<const std::uint64_t> words, Visit visit)
{
    for (std::size_t w = 0; w < words.size(); ++w) {
        std::uint64_t bits = words[w];
        // countr_zero gives the lowest set bit, and bits & (bits - 1) clears it. Example: bits
        // 0b1010 in word 1 visits 65, then 67.
        while (bits != 0) {
            visit(static_cast<int>(w) * wordBits + std::countr_zero(bits));
            bits &= bits - 1;
        }
    }
}

// Writes the leading n x n block of `target` from the bits.
void writeBlock(Matrix16& target, const BitMatrix& bits)
{
    const int n = bits.size();
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            target(i + 1, j + 1) = bits.test(i, j) ? 1 : 0;
}

} // namespace

// Rows take ceil(n / 64) words, so n = 100 gives 2 words per row and 200 in all. A negative n is
// treated as 0.
BitMatrix::BitMatrix(int n)
    : n_(std::max(n, 0)), words_((n_ + wordBits - 1) / wordBits),
      bits_(static_cast<std::size_t>(n_) * static_cast<std::size_t>(words_), 0)
{
}

bool BitMatrix::test(int i, int j) const
{
    // The entry lives in word j / 64 of row i, at bit j % 64.
    return (bits_[cellIndex(i, j / wordBits, words_)] >> (j % wordBits)) & 1u;
}

void BitMatrix::set(int i, int j)
{
    bits_[cellIndex(i, j / wordBits, words_)] |= std::uint64_t{1} << (j % wordBits);
}

std::span<const std::uint64_t> BitMatrix::row(int i) const
{
    return {bits_.data() + cellIndex(i, 0, words_), static_cast<std::size_t>(words_)};
}

DepthTable::DepthTable(int size)
    : n(std::max(size, 0)), cells(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0)
{
}

BitMatrix groupAdjacency(int n, std::span<const std::vector<int>> groups)
{
    BitMatrix adjacency(n);
    for (const auto& group : groups) {
        // All members of a group are checked before any of its pairs are set.
        for (const int member : group)
            if (member < 0 || member >= n)
                throw std::out_of_range("group member " + std::to_string(member) + " outside 0.." +
                                        std::to_string(n - 1));
        // Because a == b is included, each member is marked adjacent to itself, and a duplicate
        // member only sets the same bits again.
        for (const int a : group)
            for (const int b : group)
                adjacency.set(a, b);
    }
    return adjacency;
}

DepthTable breadthFirstDepths(const BitMatrix& adjacency, const std::function<void()>& step)
{
    const int n = adjacency.size();
    const auto words = static_cast<std::size_t>(adjacency.wordsPerRow());
    DepthTable depths(n);
    std::vector<std::uint64_t> visited(words);
    std::vector<std::uint64_t> frontier(words);
    std::vector<std::uint64_t> next(words);

    for (int source = 0; source < n; ++source) {
        // One step per source after the first: n - 1 in all, as the passes of the matrix product.
        if (source > 0 && step)
            step();
        std::fill(visited.begin(), visited.end(), 0);
        std::fill(frontier.begin(), frontier.end(), 0);
        const std::uint64_t sourceBit = std::uint64_t{1} << (source % wordBits);
        visited[static_cast<std::size_t>(source / wordBits)] = sourceBit;
        frontier[static_cast<std::size_t>(source / wordBits)] = sourceBit;
        std::int32_t* depthRow = &depths(source, 0);
        bool reachedOthers = false;

        // Each level ORs the rows of the frontier into `next`, then removes what was already
        // visited. Example on the path 0–1–2 from source 0: level 1 reaches {1} and level 2
        // reaches {2}, after which nothing new is reached and the loop ends. Depth entries for
        // unreached elements stay 0.
        for (std::int32_t level = 1;; ++level) {
            std::fill(next.begin(), next.end(), 0);
            forEachBit(frontier, [&](int q) {
                const auto row = adjacency.row(q);
                for (std::size_t w = 0; w < words; ++w)
                    next[w] |= row[w];
            });
            std::uint64_t reachedAny = 0;
            for (std::size_t w = 0; w < words; ++w) {
                next[w] &= ~visited[w];
                visited[w] |= next[w];
                reachedAny |= next[w];
            }
            if (reachedAny == 0)
                break;
            reachedOthers = true;
            forEachBit(next, [&](int j) { depthRow[j] = level; });
            std::swap(frontier, next);
        }

        // The product reaches a source without a loop through any neighbour at step 2.
        if (adjacency.test(source, source))
            depthRow[source] = 1;
        else
            depthRow[source] = reachedOthers ? 2 : 0;
    }
    return depths;
}

DepthTable repeatedProductDepths(const BitMatrix& adjacency)
{
    const int n = adjacency.size();
    std::vector<std::int32_t> dense(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            dense[cellIndex(i, j, n)] = adjacency.test(i, j) ? 1 : 0;

    DepthTable depths(n);
    // The first depths are the adjacency itself, so every adjacent entry already has depth 1.
    depths.cells = dense;
    // Sums reach n * (n - 1): 32-bit, since 16-bit sums would overflow past 32767.
    std::vector<std::int32_t> stepMatrix(depths.cells.size(), 0);

    for (std::int32_t k = 2; k <= n; ++k) {
        std::fill(stepMatrix.begin(), stepMatrix.end(), 0);
        for (int i = 0; i < n; ++i) {
            std::int32_t* stepRow = &stepMatrix[cellIndex(i, 0, n)];
            // The product multiplies by depth values, not by 0/1 flags. Since a reached entry is
            // positive, a sum is at least 1 exactly when some reached q is adjacent to j.
            for (int q = 0; q < n; ++q) {
                const std::int32_t d = depths(i, q);
                const std::int32_t* adjacencyRow = &dense[cellIndex(q, 0, n)];
                for (int j = 0; j < n; ++j)
                    stepRow[j] += d * adjacencyRow[j];
            }
        }
        for (std::size_t c = 0; c < stepMatrix.size(); ++c) {
            // An entry keeps its earlier depth. A still-zero entry reached through any q takes the
            // pass number k.
            if (depths.cells[c] != 0 || stepMatrix[c] < 1)
                stepMatrix[c] = depths.cells[c];
            else
                stepMatrix[c] = k;
        }
        depths.cells = stepMatrix;
    }
    return depths;
}

std::vector<std::int32_t> totalDepths(const DepthTable& depths)
{
    std::vector<std::int32_t> totals(static_cast<std::size_t>(depths.n), 0);
    for (int i = 0; i < depths.n; ++i) {
        std::int32_t total = 0;
        for (int j = 0; j < depths.n; ++j)
            if (j != i)
                total += depths(i, j);
        totals[static_cast<std::size_t>(i)] = total;
    }
    return totals;
}

std::vector<float> rawValues(std::span<const std::int32_t> totals, bool warnIsolated,
                             const std::function<void(int elementNumber)>& isolated)
{
    std::vector<float> values(totals.size(), 0.0f);
    for (std::size_t i = 0; i < totals.size(); ++i) {
        if (totals[i] > 0) {
            // Example: a total depth of 4 gives a raw value of 0.25. A total of 0, meaning no
            // other element is reached, leaves the value at 0.
            values[i] = static_cast<float>(1.0 / static_cast<double>(totals[i]));
        } else if (warnIsolated && isolated) {
            isolated(static_cast<int>(i) + 1);
        }
    }
    return values;
}

void normaliseValues(std::span<float> values)
{
    // Raw values are 1 / total or 0, so they lie in 0..1, inside these starting bounds. An empty
    // span keeps largest below smallest and falls to the fill, which touches nothing.
    float largest = -1.0f;
    float smallest = 100000.0f;
    for (const float v : values) {
        if (v > largest)
            largest = v;
        if (v < smallest)
            smallest = v;
    }
    if (largest > smallest) {
        const float range = largest - smallest;
        for (float& v : values) {
            const float offset = v - smallest;
            const float scaled = offset / range;
            // Example: for raw values 0.1, 0.25 and 0.5, the range is 0.4, so 0.25 becomes 0.375.
            v = scaled;
        }
    } else {
        std::fill(values.begin(), values.end(), 1.0f);
    }
}

AccessResult computeAccessValues(const BitMatrix& adjacency, bool warnIsolated,
                                 const AccessCallbacks& callbacks)
{
    AccessResult result;
    // The order matters: totals need the depths, raw values need the totals, and normalising needs
    // all raw values.
    result.depths = breadthFirstDepths(adjacency, callbacks.step);
    result.totalDepths = totalDepths(result.depths);
    result.values = rawValues(result.totalDepths, warnIsolated, callbacks.isolated);
    normaliseValues(result.values);
    return result;
}

BitMatrix leadingBlock(const Matrix16& matrix, int n)
{
    // n is checked against the smaller dimension of the matrix before any row is read.
    checkedCount(n, std::min(Matrix16::rows, Matrix16::cols), "block size");
    BitMatrix bits(n);
    for (int i = 0; i < n; ++i) {
        // The row is taken from 1-based row i + 1, and the pointer's entry j is the row's column j
        // + 1.
        const std::int16_t* row = matrix.row(i + 1);
        for (int j = 0; j < n; ++j)
            if (row[j] != 0)
                bits.set(i, j);
    }
    return bits;
}

void buildLineAdjacency(ProjectModel& model)
{
    const int lines = model.linesInUse();
    const int junctions = model.junctionsInUse();
    // The lines through each junction; every two of them share it.
    std::vector<std::vector<int>> linesOfJunction(static_cast<std::size_t>(junctions));
    for (int line = 1; line <= lines; ++line) {
        const std::int16_t* incidence = model.IncidenceMatrix.row(line);
        for (int junction = 1; junction <= junctions; ++junction)
            if (incidence[junction - 1] == 1)
                linesOfJunction[static_cast<std::size_t>(junction - 1)].push_back(line - 1);
    }
    writeBlock(model.LineAdjacency, groupAdjacency(lines, linesOfJunction));
}

void buildJunctionAdjacency(ProjectModel& model)
{
    const int lines = model.linesInUse();
    const int junctions = model.junctionsInUse();
    // The junctions on each line; every two of them are one step apart along it.
    std::vector<std::vector<int>> junctionsOfLine(static_cast<std::size_t>(lines));
    for (int line = 1; line <= lines; ++line) {
        const std::int16_t* incidence = model.IncidenceMatrix.row(line);
        for (int junction = 1; junction <= junctions; ++junction)
            if (incidence[junction - 1] == 1)
                junctionsOfLine[static_cast<std::size_t>(line - 1)].push_back(junction - 1);
    }
    // The dual of the line adjacency: each line is a group of junctions.
    writeBlock(model.JunctionAdjacency, groupAdjacency(junctions, junctionsOfLine));
}

void ComputeAccessValues(ProjectModel& model, const Matrix16& adjacency, int n, bool warnIsolated,
                         const AccessCallbacks& callbacks)
{
    // n is checked against the size of WorkValues before anything in the model is written.
    checkedCount(n, decltype(model.WorkValues)::size, "element count");
    const DepthTable depths = breadthFirstDepths(leadingBlock(adjacency, n), callbacks.step);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            // A depth is below n <= 500, so it fits the 16-bit matrix.
            model.DepthMatrix(i, j) = static_cast<std::int16_t>(depths(i - 1, j - 1));
            // Only the leading n x n block of StepMatrix is zeroed; the BFS does not use it.
            model.StepMatrix(i, j) = 0;
        }
    }
    std::vector<float> values = rawValues(totalDepths(depths), warnIsolated, callbacks.isolated);
    normaliseValues(values);
    for (int i = 1; i <= n; ++i)
        model.WorkValues(i) = values[static_cast<std::size_t>(i - 1)];
}

int primalLineWidth(float value)
{
    const float scaled = 10.0f * value;
    const float width = scaled + 1.0f;
    // Example: a value of 0.25 gives 2.5 + 1 = 3.5, which rounds to the even 4. A value of 0.5
    // gives 6.
    return static_cast<int>(roundHalfEven(width));
}

int dualDiscRadius(float value)
{
    const float scaled = 50000.0f * value;
    const float radiusSquared = scaled + 10000.0f;
    // Example: a value of 0 gives sqrt(10000) = 100, and 0.5 gives sqrt(35000), about 187.08,
    // which rounds to 187.
    return static_cast<int>(roundHalfEven(std::sqrt(static_cast<double>(radiusSquared))));
}

} // namespace vendral
