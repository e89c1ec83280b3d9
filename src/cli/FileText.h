#pragma once

#include <cstddef>
#include <limits>
#include <string>

namespace vendral::cli {

// The bytes of a file, at most maxBytes of them from its start. Throws InputError naming the file and
// the reason when it is missing, a folder or unreadable.
std::string fileText(const std::string& fileName,
                     std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

} // namespace vendral::cli
