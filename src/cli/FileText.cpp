/*
 * Returns a file's bytes for the readers, either the whole file through a string stream or only
 * its first maxBytes. A missing file, a folder or a failed read becomes an InputError that names
 * the file.
 */
#include "cli/FileText.h"

#include "cli/Errors.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vendral::cli {

std::string fileText(const std::string& fileName, std::size_t maxBytes)
{
    std::error_code ignored;
    if (std::filesystem::is_directory(fileName, ignored))
        throw InputError(fileName, "is a folder, not a file of lines");
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        throw InputError(fileName, std::string("cannot open the file: ") + std::strerror(errno));
    std::string text;
    if (maxBytes == std::numeric_limits<std::size_t>::max()) {
        std::ostringstream all;
        all << in.rdbuf();
        text = std::move(all).str();
    } else {
        text.resize(maxBytes);
        in.read(text.data(), static_cast<std::streamsize>(maxBytes));
        // For a file shorter than maxBytes, gcount is smaller than maxBytes, and the string is cut
        // to the bytes actually read.
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad())
        throw InputError(fileName, std::string("read error: ") + std::strerror(errno));
    return text;
}

} // namespace vendral::cli
