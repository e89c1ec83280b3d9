/*
 * Parses CSV text field by field. splitRecord walks a record once with one index, treating quoted
 * and bare fields separately. finiteDouble turns a field into a finite double with from_chars, and
 * shownField shortens a field for error messages.
 */
#include "cli/Fields.h"

#include "cli/TextLines.h"

#include <charconv>
#include <cmath>

namespace vendral::cli {

bool splitRecord(std::string_view record, std::vector<std::string>& fields)
{
    fields.clear();
    std::size_t i = 0;
    for (;;) {
        // Leading blanks are skipped first, so a quote that comes after spaces still opens a
        // quoted field.
        while (i < record.size() && (record[i] == ' ' || record[i] == '\t'))
            ++i;
        std::string field;
        if (i < record.size() && record[i] == '"') {
            ++i;
            for (;;) {
                // The record ended inside quotes; the caller reports the quote as left open.
                if (i == record.size())
                    return false;
                if (record[i] == '"') {
                    // A doubled quote stands for one quote, so the quoted text a""b gives the
                    // field a"b.
                    if (i + 1 < record.size() && record[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += record[i++];
            }
            // Anything between the closing quote and the comma belongs to the field.
            const std::size_t comma = record.find(',', i);
            field += trimmed(
                record.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i));
            i = comma == std::string_view::npos ? record.size() : comma;
        } else {
            const std::size_t comma = record.find(',', i);
            field = trimmed(
                record.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i));
            i = comma == std::string_view::npos ? record.size() : comma;
        }
        fields.push_back(std::move(field));
        if (i == record.size())
            return true;
        // After a trailing comma the loop runs once more with i at the end, so the record a, gives
        // two fields, a and an empty one.
        ++i; // the comma
    }
}

std::string shownField(std::string_view field)
{
    constexpr std::size_t Longest = 40;
    std::string shown = "'";
    shown += field.substr(0, Longest);
    if (field.size() > Longest)
        shown += "...";
    shown += '\'';
    return shown;
}

std::optional<double> finiteDouble(std::string_view field)
{
    field = trimmed(field);
    // from_chars accepts no leading '+', so one is dropped first and "+5" reads as 5. Out-of-range
    // text such as 1e999 sets an error code and gives nothing.
    if (field.starts_with('+'))
        field.remove_prefix(1);
    double value = 0;
    const char* end = field.data() + field.size();
    const auto result = std::from_chars(field.data(), end, value);
    if (field.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace vendral::cli
