/*
 * Builds CSV rows in a string buffer, one cell at a time. Each cell call first adds a comma unless
 * the cell starts its row. endRow closes the row and writes the buffer to the AtomicFile once it
 * reaches 1u << 20 = 1,048,576 bytes. Callers must call flush after the last row, or the rows
 * still in the buffer are never written.
 */
#pragma once

#include "cli/AtomicFile.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace vendral::cli {

// Appends the cells of one table, flushing to the file every megabyte.
class CsvOut {
public:
    explicit CsvOut(AtomicFile& out) : out_(out) {}

    void text(std::string_view value)
    {
        separate();
        // A value is quoted only when it holds a comma, a quote, CR or LF, and quotes inside it
        // are doubled: a"b is written as "a""b".
        if (value.find_first_of(",\"\r\n") == std::string_view::npos) {
            buffer_ += value;
            return;
        }
        buffer_ += '"';
        for (const char c : value) {
            if (c == '"')
                buffer_ += '"';
            buffer_ += c;
        }
        buffer_ += '"';
    }
    template <class Number>
    void number(Number value)
    {
        separate();
        char digits[32];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        buffer_.append(digits, result.ptr);
    }
    void number(const std::optional<double>& value)
    {
        if (value)
            number(*value);
        else
            separate();
    }
    void endRow()
    {
        buffer_ += '\n';
        first_ = true;
        if (buffer_.size() >= (1u << 20))
            flush();
    }
    void flush()
    {
        out_.write(buffer_);
        buffer_.clear();
    }

private:
    void separate()
    {
        if (!first_)
            buffer_ += ',';
        first_ = false;
    }

    AtomicFile& out_;
    std::string buffer_;
    bool first_ = true;
};

} // namespace vendral::cli
