#include "core/model/ProjectModel.h"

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
}

std::unique_ptr<ProjectModel> makeProjectModel()
{
    return std::make_unique<ProjectModel>();
}

} // namespace vendral
