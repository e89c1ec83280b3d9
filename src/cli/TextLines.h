#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace vendral::cli {

// The lines of a text, one at a time, with their numbers from 1. A carriage return before the line
// feed and a UTF-8 byte order mark at the start are dropped.
class TextLines {
public:
    explicit TextLines(std::string_view text);

    // The next line, or nothing at the end of the text.
    std::optional<std::string_view> next();
    // The number of the line last returned.
    std::size_t lineNumber() const { return lineNumber_; }

private:
    std::string_view rest_;
    std::size_t lineNumber_ = 0;
};

// The text without blanks and tabs at either end.
std::string_view trimmed(std::string_view text);

// The first line of a text, as TextLines gives it.
std::string_view firstLine(std::string_view text);

} // namespace vendral::cli
