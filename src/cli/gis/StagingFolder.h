#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vendral::gis {

// A hidden folder beside the results where their files are written first. commit() renames every
// file in it into the results' folder, so a reader never sees half a result set; the folder and any
// unfinished file in it are removed when the staging ends, committed or not.
class StagingFolder {
public:
    explicit StagingFolder(const std::filesystem::path& destination);
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    // Where the file that will be `destination/name` is written meanwhile.
    std::filesystem::path stagedPath(const std::filesystem::path& name) const { return folder_ / name; }

    // Moves every staged file into place and returns their final paths. Older files that share the
    // stem of a new one and end in one of `sidecars` (".prj", ...) are removed, so that a stale
    // sidecar of an earlier result never describes the new one.
    std::vector<std::filesystem::path> commit(const std::vector<std::string>& sidecars);

private:
    std::filesystem::path destination_;
    std::filesystem::path folder_;
};

} // namespace vendral::gis
