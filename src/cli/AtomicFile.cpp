/*
 * Implements AtomicFile with mkstemp and stdio: the constructor opens a hidden temporary file
 * beside the target, write appends to it, and commit flushes, syncs, closes and renames it over
 * the target. Until commit succeeds, the destructor closes and removes the temporary file.
 */
#include "cli/AtomicFile.h"

#include "cli/Errors.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vendral::cli {

AtomicFile::AtomicFile(std::filesystem::path path) : path_(std::move(path))
{
    // For out.csv the temporary name is .out.csv followed by six random characters, in the same
    // folder, so the rename stays on one file system.
    std::string hidden = ".";
    hidden += path_.filename().string();
    hidden += ".XXXXXX";
    std::string pattern = (path_.parent_path() / hidden).string();
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0)
        fail("cannot create a file in its folder", errno);
    temporary_ = pattern;
    file_ = ::fdopen(descriptor, "wb");
    if (file_ == nullptr) {
        const int error = errno;
        ::close(descriptor);
        fail("cannot write", error);
    }
}

AtomicFile::~AtomicFile()
{
    if (file_ != nullptr)
        std::fclose(file_);
    if (!temporary_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

void AtomicFile::write(std::string_view bytes)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        fail("cannot write", errno);
}

void AtomicFile::commit()
{
    // mkstemp makes the file private; give it the permissions any new file of the user gets.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(::fileno(file_), 0666 & ~mask);
    std::FILE* file = file_;
    // file_ is cleared first so that the destructor never closes it a second time after a failure.
    file_ = nullptr;
    if (std::fflush(file) != 0 || ::fsync(::fileno(file)) != 0) {
        const int error = errno;
        std::fclose(file);
        fail("cannot write", error);
    }
    if (std::fclose(file) != 0)
        fail("cannot write", errno);
    std::error_code error;
    std::filesystem::rename(temporary_, path_, error);
    if (error)
        throw OutputError(path_.string() + ": cannot replace the file: " + error.message());
    // Cleared so that the destructor does not remove the committed file.
    temporary_.clear();
}

void AtomicFile::fail(const char* what, int error)
{
    throw OutputError(path_.string() + ": " + what + ": " + std::strerror(error));
}

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    AtomicFile file(path);
    file.write(bytes);
    file.commit();
}

} // namespace vendral::cli
