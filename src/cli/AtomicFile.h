#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace vendral::cli {

// A file written whole or not at all: the bytes go to a temporary file in the same folder, which
// commit() renames over the final name. Until then a file of that name keeps its old content; a
// file dropped uncommitted (an error, an exception) leaves nothing behind. Throws OutputError
// naming the file and the reason.
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void write(std::string_view bytes);
    void commit();

private:
    [[noreturn]] void fail(const char* what, int error);

    std::filesystem::path path_;
    std::filesystem::path temporary_;
    std::FILE* file_ = nullptr;
};

// Writes a whole file through an AtomicFile.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace vendral::cli
