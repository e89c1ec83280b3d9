#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vendral::cli {

// Splits one comma-separated record into its fields. A field may be enclosed in double quotes, with
// "" standing for one quote inside it; blanks around a field are dropped. Returns false when a quote
// is left open at the end of the record.
bool splitRecord(std::string_view record, std::vector<std::string>& fields);

// A field as an error message shows it: in single quotes, cut short after 40 characters.
std::string shownField(std::string_view field);

// The number a whole field spells, or nothing: text that is not a number, an empty field, NaN, an
// infinity, or a value beyond double's range all give nothing.
std::optional<double> finiteDouble(std::string_view field);

} // namespace vendral::cli
