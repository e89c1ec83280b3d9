#pragma once

#include "core/model/ProjectModel.h"

#include <vector>

namespace vendral {

// The axial lines as they were last written to or read from a file: quitting asks about the
// lines only when the project holds lines that differ from these.
class SavedLines {
public:
    // The stored lines now match a file.
    void markSaved(const ProjectModel& model);
    // Whether the project holds lines that no file keeps: traced, opened, removed or moved since
    // the last save or open. A project without lines has nothing to lose.
    bool unsavedIn(const ProjectModel& model) const;

private:
    std::vector<float> rows_;
};

} // namespace vendral
