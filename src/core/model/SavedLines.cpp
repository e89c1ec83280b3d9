#include "core/model/SavedLines.h"

#include "core/model/LineEdits.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace vendral {

void SavedLines::markSaved(const ProjectModel& model)
{
    const auto rows = storedLineRows(model);
    rows_.assign(rows.begin(), rows.end());
}

bool SavedLines::unsavedIn(const ProjectModel& model) const
{
    const auto rows = storedLineRows(model);
    if (rows.empty())
        return false;
    // Bit for bit: a line moved by less than the file's seven digits still counts as changed.
    const auto sameBits = [](float a, float b) {
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    };
    return !std::equal(rows.begin(), rows.end(), rows_.begin(), rows_.end(), sameBits);
}

} // namespace vendral
