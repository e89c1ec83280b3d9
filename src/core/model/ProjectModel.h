#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace vendral {

constexpr int MaxLines = 500;
constexpr int MaxJunctions = 500;

// A fixed table indexed from 1, as the handlers and the file formats number rows and columns.
template <class T, int Rows, int Cols>
class Table {
public:
    static constexpr int rows = Rows;
    static constexpr int cols = Cols;

    T& operator()(int row, int col) { return cells_[index(row, col)]; }
    const T& operator()(int row, int col) const { return cells_[index(row, col)]; }
    void fill(T value) { cells_.fill(value); }
    // Row r as a pointer to its Cols cells (row-major storage).
    const T* row(int r) const { return &cells_[index(r, 1)]; }

private:
    static constexpr std::size_t index(int row, int col)
    {
        return static_cast<std::size_t>(row - 1) * Cols + static_cast<std::size_t>(col - 1);
    }
    std::array<T, static_cast<std::size_t>(Rows) * Cols> cells_{};
};

// A fixed vector indexed from 1.
template <class T, int Size>
class Vector {
public:
    static constexpr int size = Size;
    T& operator()(int i) { return cells_[static_cast<std::size_t>(i - 1)]; }
    const T& operator()(int i) const { return cells_[static_cast<std::size_t>(i - 1)]; }
    void fill(T value) { cells_.fill(value); }
    const T* data() const { return cells_.data(); }

private:
    std::array<T, Size> cells_{};
};

using Matrix16 = Table<std::int16_t, 500, 500>;

// The whole state of one project. Owned by the main window for the whole run.
struct ProjectModel {
    // Lines and junctions.
    std::int16_t lineCount = 0;
    Table<float, MaxLines, 4> LineTable; // start X, start Y, end X, end Y
    std::int16_t junctionCount = 0;
    Table<float, MaxJunctions, 4> JunctionTable;                 // first line, second line, X, Y
    Table<std::int16_t, MaxLines, MaxJunctions> IncidenceMatrix; // (line, junction)

    // Results and the analysis work area.
    Vector<float, MaxLines> LineValues;
    Vector<float, MaxJunctions> JunctionValues;
    Matrix16 LineAdjacency;
    Matrix16 JunctionAdjacency;
    Matrix16 DepthMatrix;
    Matrix16 StepMatrix;
    Vector<float, 500> WorkValues;

    // Stage and drawing state.
    std::int16_t intersectionsComputed = 0;
    std::int16_t drawingEnabled = 0; // 0 false, -1 true
    std::int16_t lineInProgress = 0; // 0 false, -1 true
    std::int16_t savedDrawMode = 0;
    std::array<float, 4> currentLine{}; // x1, y1, x2, y2

    // Scale and layout values.
    float baseMapWidth = 0;
    float baseMapHeight = 0;
    float zoomX = 1.0f;
    float zoomY = 1.0f;
    float insetScaleX = 0;
    float insetScaleY = 0;
    float layoutMargin = 500;
    float columnOffset = 200;
    float rowPitch = 850;

    // Every crossing the last Compute Intersections found, also those beyond the junction table: in all,
    // and for each line.
    std::size_t crossingCount = 0;
    Vector<std::int16_t, MaxLines> LineCrossings;

    // Every table, vector and matrix to 0 (all rows, not only those below the counts).
    void clearTables();

    // The rows in use of LineTable and JunctionTable. The model's invariant is 0 <= lineCount <=
    // MaxLines and 0 <= junctionCount <= MaxJunctions; every computation reads the counts through these,
    // so a count beyond its table is caught here, never read past.
    int linesInUse() const;
    int junctionsInUse() const;
    // Whether the last Compute Intersections found more crossings than the junction table holds.
    bool junctionTableOverflowed() const { return crossingCount > static_cast<std::size_t>(MaxJunctions); }
};

// The one check of a count against its capacity: the count, or std::out_of_range naming it.
int checkedCount(int count, int capacity, const char* what);

// The model is about 2.5 MB: keep it on the heap.
std::unique_ptr<ProjectModel> makeProjectModel();

} // namespace vendral
