/*
 * Turns finished blocks' per-root sums and the choice totals into bytes and back, through Bytes
 * and BytesReader. Pack and unpack must match in field order and in value types, because the bytes
 * carry no field tags. Unpacking checks block, radius and segment numbers against the measures, so
 * bytes for another map cannot write out of range. Root sums are copied into place, and choice
 * sums are added.
 */
#include "cli/run/RootSums.h"

namespace vendral::cli {

void packRoots(Bytes& out, std::span<const std::size_t> blocks, const search::AngularMeasures& measures)
{
    // The segment count comes from the first radius's array. With no radii it is 0.
    const std::size_t segments = measures.radii.empty() ? 0 : measures.radii[0].nodeCount.size();
    out.put<std::uint64_t>(blocks.size());
    for (const std::size_t b : blocks) {
        out.put<std::uint64_t>(b);
        // rootsOfBlock gives the half-open range of roots in block b.
        const auto [first, end] = search::rootsOfBlock(b, segments);
        for (std::size_t root = first; root < end; ++root)
            for (const search::RadiusMeasures& m : measures.radii) {
                out.put(m.nodeCount[root]);
                out.put(m.totalDepth[root]);
                out.put(m.totalLength[root]);
                out.put(m.metricTotal[root]);
                out.put(m.weightedTotalDepth[root]);
            }
    }
}

std::vector<std::size_t> unpackRoots(BytesReader& in, search::AngularMeasures& measures)
{
    const std::size_t segments = measures.radii.empty() ? 0 : measures.radii[0].nodeCount.size();
    const auto count = in.get<std::uint64_t>();
    // Checked before the loop, so a damaged count cannot make it run far past the map.
    if (count > search::rootBlockCount(segments))
        throw std::runtime_error("holds more blocks than the map has");
    std::vector<std::size_t> blocks;
    for (std::uint64_t i = 0; i < count; ++i) {
        const auto b = static_cast<std::size_t>(in.get<std::uint64_t>());
        if (b >= search::rootBlockCount(segments))
            throw std::runtime_error("names a block the map does not have");
        blocks.push_back(b);
        const auto [first, end] = search::rootsOfBlock(b, segments);
        for (std::size_t root = first; root < end; ++root)
            for (search::RadiusMeasures& m : measures.radii) {
                // The read types must match the types packRoots put for these members, or every
                // later value is misread.
                m.nodeCount[root] = in.get<std::uint32_t>();
                m.totalDepth[root] = in.get<std::uint64_t>();
                m.totalLength[root] = in.get<double>();
                m.metricTotal[root] = in.get<double>();
                m.weightedTotalDepth[root] = in.get<double>();
            }
    }
    return blocks;
}

void packChoice(Bytes& out, const search::ChoiceTotals& totals)
{
    std::uint64_t count = 0;
    // The entries are counted first because the count is written before them.
    for (std::size_t r = 0; r < totals.choice.size(); ++r)
        for (std::size_t s = 0; s < totals.choice[r].size(); ++s)
            count += !totals.choice[r][s].isZero() || !totals.weighted[r][s].isZero();
    out.put(count);
    for (std::size_t r = 0; r < totals.choice.size(); ++r)
        for (std::size_t s = 0; s < totals.choice[r].size(); ++s) {
            const engine::ExactSum& c = totals.choice[r][s];
            const engine::ExactSum& w = totals.weighted[r][s];
            // A pair in which both sums are zero is left out. On unpack it stays as it was, which
            // adds nothing.
            if (c.isZero() && w.isZero())
                continue;
            out.put(static_cast<std::uint32_t>(r));
            out.put(static_cast<std::uint32_t>(s));
            for (const engine::ExactSum* sum : {&c, &w}) {
                out.put(sum->fraction());
                out.put(sum->low());
                out.put(sum->high());
            }
        }
}

void unpackChoice(BytesReader& in, search::ChoiceTotals& totals)
{
    const auto count = in.get<std::uint64_t>();
    for (std::uint64_t i = 0; i < count; ++i) {
        const auto r = in.get<std::uint32_t>();
        const auto s = in.get<std::uint32_t>();
        if (r >= totals.choice.size() || s >= totals.choice[r].size())
            throw std::runtime_error("names a segment or radius the map does not have");
        // The choice sum of a pair is read first and the weighted one second, as packChoice put
        // them.
        for (std::vector<std::vector<engine::ExactSum>>* sums : {&totals.choice, &totals.weighted}) {
            const auto fraction = in.get<std::uint64_t>();
            const auto low = in.get<std::uint64_t>();
            const auto high = in.get<std::uint64_t>();
            (*sums)[r][s].add(engine::ExactSum(fraction, low, high));
        }
    }
}

} // namespace vendral::cli
