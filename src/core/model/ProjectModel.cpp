/*
 * Implements the model's bulk reset and its guarded counts: linesInUse and junctionsInUse pass the
 * stored int16 counts through checkedCount, which returns a count unchanged inside 0..capacity and
 * otherwise throws std::out_of_range, for example "lineCount 501 outside 0..500". makeProjectModel
 * allocates the large model on the heap.
 */
#include "core/model/ProjectModel.h"

#include <stdexcept>
#include <string>

namespace vendral {

void ProjectModel::clearTables()
{
    LineTable.fill(0.0f);
    JunctionTable.fill(0.0f);
    IncidenceMatrix.fill(0);
    LineValues.fill(0.0f);
    JunctionValues.fill(0.0f);
    LineAdjacency.fill(0);
    JunctionAdjacency.fill(0);
    DepthMatrix.fill(0);
    StepMatrix.fill(0);
    WorkValues.fill(0.0f);
    LineCrossings.fill(0);
}

int ProjectModel::linesInUse() const
{
    return checkedCount(lineCount, MaxLines, "lineCount");
}

int ProjectModel::junctionsInUse() const
{
    return checkedCount(junctionCount, MaxJunctions, "junctionCount");
}

int checkedCount(int count, int capacity, const char* what)
{
    if (count < 0 || count > capacity)
        throw std::out_of_range(std::string(what) + " " + std::to_string(count) + " outside 0.." +
                                std::to_string(capacity));
    return count;
}

std::unique_ptr<ProjectModel> makeProjectModel()
{
    return std::make_unique<ProjectModel>();
}

} // namespace vendral
