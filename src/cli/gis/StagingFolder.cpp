/*
 * Stages result files in a hidden folder with a random name inside the destination, then moves
 * them into place together. The constructor makes the folder, callers write to stagedPath()
 * meanwhile, commit() removes stale sidecars and renames each staged file, and the destructor
 * removes the folder with whatever is still in it.
 */
#include "cli/gis/StagingFolder.h"

#include "cli/gis/GdalSession.h"

#include <algorithm>
#include <random>
#include <set>
#include <system_error>

namespace vendral::gis {

StagingFolder::StagingFolder(const std::filesystem::path& destination)
    : destination_(destination.empty() ? std::filesystem::path(".") : destination)
{
    std::error_code error;
    if (!std::filesystem::is_directory(destination_, error))
        throw GisError(destination_.string(), "no such folder");
    std::random_device seed;
    std::mt19937 random(seed());
    // A name that is already taken makes create_directory return false without an error, so
    // another name is tried; any real error stops the loop at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            destination_ / (".vendral-partial-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate, error)) {
            folder_ = candidate;
            return;
        }
        if (error)
            break;
    }
    throw GisError(destination_.string(),
                   "cannot write in this folder" + (error ? " (" + error.message() + ")" : std::string()));
}

StagingFolder::~StagingFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::vector<std::filesystem::path> StagingFolder::commit(const std::vector<std::string>& sidecars)
{
    std::vector<std::filesystem::path> staged;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
        staged.push_back(entry.path());
    std::sort(staged.begin(), staged.end());

    // Sidecars that arrive in this same commit are kept; only older ones are removed.
    std::set<std::filesystem::path> incoming;
    for (const auto& file : staged)
        incoming.insert(destination_ / file.filename());
    std::error_code error;
    for (const auto& file : staged) {
        for (const std::string& sidecar : sidecars) {
            // For a staged roads.shp and the sidecar ".prj" this is destination/roads.prj; a
            // failure to remove it is ignored.
            const std::filesystem::path old = destination_ / (file.stem().string() + sidecar);
            if (incoming.count(old) == 0)
                std::filesystem::remove(old, error);
        }
    }

    std::vector<std::filesystem::path> moved;
    for (const auto& file : staged) {
        const std::filesystem::path target = destination_ / file.filename();
        std::filesystem::rename(file, target, error);
        // On the first failed rename the files already moved are removed again. The reason is
        // saved first because those removals reuse error.
        if (error) {
            const std::string reason = error.message();
            for (const auto& done : moved)
                std::filesystem::remove(done, error);
            throw GisError(target.string(), "cannot be written (" + reason + ")");
        }
        moved.push_back(target);
    }
    return moved;
}

} // namespace vendral::gis
