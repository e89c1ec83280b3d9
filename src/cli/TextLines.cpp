/*
 * Splits a text into lines without copying, as views into it, so the text must outlive them;
 * trimmed and firstLine are small helpers built on the same rules.
 */
#include "cli/TextLines.h"

namespace vendral::cli {

TextLines::TextLines(std::string_view text) : rest_(text)
{
    if (rest_.starts_with("\xEF\xBB\xBF"))
        rest_.remove_prefix(3);
}

std::optional<std::string_view> TextLines::next()
{
    if (rest_.empty())
        return std::nullopt;
    const std::size_t end = rest_.find('\n');
    std::string_view line = rest_.substr(0, end);
    // A last line with no line feed takes the rest: "a\nb" gives "a" then "b", and "a\n" gives
    // only "a".
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    ++lineNumber_;
    return line;
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string_view firstLine(std::string_view text)
{
    return TextLines(text).next().value_or(std::string_view());
}

} // namespace vendral::cli
