#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace vendral::cli {

// Bad input: the message names the file and, where one is to blame, the line ("FILE:LINE: reason").
class InputError : public std::runtime_error {
public:
    InputError(const std::string& file, std::size_t line, const std::string& reason)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + reason)
    {
    }
    InputError(const std::string& file, const std::string& reason) : std::runtime_error(file + ": " + reason)
    {
    }
};

// An output that cannot be written: the message names the path and the reason.
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace vendral::cli
