#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/model/ProjectModel.h"

namespace vendral {

// A square 0/1 matrix over n elements, indexed from 0, one bit per entry. Each row is a run of
// 64-bit words, so a whole row can be OR-ed into a set of elements at once.
class BitMatrix {
public:
    explicit BitMatrix(int n = 0);

    int size() const { return n_; }
    int wordsPerRow() const { return words_; }
    bool test(int i, int j) const;
    void set(int i, int j);
    std::span<const std::uint64_t> row(int i) const;

private:
    int n_ = 0;
    int words_ = 0;
    std::vector<std::uint64_t> bits_;
};

// The depth of every element from every element, indexed from 0, row-major.
struct DepthTable {
    int n = 0;
    std::vector<std::int32_t> cells; // n * n

    explicit DepthTable(int size = 0);
    std::int32_t& operator()(int i, int j) { return cells[index(i, j)]; }
    std::int32_t operator()(int i, int j) const { return cells[index(i, j)]; }

private:
    std::size_t index(int i, int j) const
    {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j);
    }
};

// What the window does while the values are computed. Either may be left empty.
struct AccessCallbacks {
    // Called n - 1 times, spread over the depth computation (the window advances its progress bar).
    std::function<void()> step;
    // Called with the element number (from 1) of each element that reaches no other element, in
    // element order, before the next element's raw value is taken; only when isolated elements
    // are to be reported.
    std::function<void(int elementNumber)> isolated;
};

struct AccessResult {
    DepthTable depths;
    std::vector<std::int32_t> totalDepths;
    std::vector<float> values; // normalised, 0 (lowest) to 1 (highest)
};

// Adjacency of elements that share a group: every two members of a group are adjacent, and every
// member is adjacent to itself. Members are element indices from 0, each below n.
BitMatrix groupAdjacency(int n, std::span<const std::vector<int>> groups);

// Depths over a symmetric adjacency by breadth-first search from every element, O(n^2 * n/64).
// For i != j: the step count of a shortest chain from i to j, 0 if j is unreachable.
// The diagonal is what the repeated matrix product leaves there: 1 if adjacency(i, i) is 1;
// otherwise 2 if i has a neighbour (i -> q -> i is reached at step 2); otherwise 0.
DepthTable breadthFirstDepths(const BitMatrix& adjacency, const std::function<void()>& step = {});

// The same depths by the repeated matrix product: n - 1 passes of StepMatrix = DepthMatrix x
// adjacency, each newly reached entry set to the pass number. O(n^4); kept as the reference.
DepthTable repeatedProductDepths(const BitMatrix& adjacency);

// Per element, the sum of its depths to every other element (the diagonal left out).
std::vector<std::int32_t> totalDepths(const DepthTable& depths);

// Per element, 1 / total depth (in double, stored in float); 0 for a total of 0, which is
// reported through `isolated` when warnIsolated is set.
std::vector<float> rawValues(std::span<const std::int32_t> totals, bool warnIsolated,
                             const std::function<void(int elementNumber)>& isolated = {});

// Scales the values in place so that the smallest becomes 0 and the largest 1; when they are
// all equal (or there are none), every value becomes 1.
void normaliseValues(std::span<float> values);

// Depths, total depths and normalised values of every element over a symmetric 0/1 adjacency.
AccessResult computeAccessValues(const BitMatrix& adjacency, bool warnIsolated,
                                 const AccessCallbacks& callbacks = {});

// The leading n x n block of a model matrix, any non-zero entry counting as 1.
BitMatrix leadingBlock(const Matrix16& matrix, int n);

// LineAdjacency over the lineCount lines: 1 where two lines (or a line with itself) share a
// junction of the IncidenceMatrix within its junctionCount columns, else 0.
void buildLineAdjacency(ProjectModel& model);

// JunctionAdjacency over the junctionCount junctions: 1 where two junctions (or a junction with
// itself) lie on a common line of the IncidenceMatrix within its lineCount rows, else 0.
void buildJunctionAdjacency(ProjectModel& model);

// The analysis over the leading n x n block of `adjacency` (n from 0 to 500): writes DepthMatrix
// and WorkValues(1..n) of the model, clears the leading block of StepMatrix, and leaves every
// other entry as it was. Throws std::out_of_range for n outside 0..500.
void ComputeAccessValues(ProjectModel& model, const Matrix16& adjacency, int n, bool warnIsolated,
                         const AccessCallbacks& callbacks = {});

// Pen width of a line in the axial result window: 10 * value + 1, halves to even (1 to 11).
int primalLineWidth(float value);

// Disc radius of a junction in the junction result window: sqrt(50000 * value + 10000), halves to
// even (100 to 245), so that the disc's area grows linearly with the value.
int dualDiscRadius(float value);

} // namespace vendral
