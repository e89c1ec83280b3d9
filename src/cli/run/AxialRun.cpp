/*
 * Runs the axial analysis one block of roots at a time through a Checkpoint folder. For each of
 * the 64 blocks of a stage, measures and choice either read back a part kept earlier, or check for
 * a stop, compute the block, pack it and write it. In both cases the block is then added to the
 * running sum in block order. Measures are packed sparsely, only the elements a block searched,
 * and restored around the defaults that unsearched elements hold, while choice is packed whole.
 * done_ counts kept and computed blocks for the stop message, and resumed_ counts those read back.
 */
#include "cli/run/AxialRun.h"

#include "cli/Errors.h"
#include "cli/run/RootSums.h"
#include "cli/run/RunIdentity.h"
#include "cli/run/StopRequest.h"
#include "core/engine/Control.h"
#include "core/engine/Graphs.h"

#include <cstdio>

namespace vendral::cli {

namespace {

constexpr std::uint64_t MeasuresMagic = 0x31'53'45'52'55'53'41'4d; // "MASURES1"
constexpr std::uint64_t ChoiceMagic = 0x31'45'43'49'4f'48'43'41;   // "ACHOICE1"

// For example, stage "choice" and block 7 give axial-choice-007. Three digits hold every block
// from 0 to 63.
std::string partName(const std::string& stage, unsigned block)
{
    char number[16];
    std::snprintf(number, sizeof number, "-%03u", block);
    return "axial-" + stage + number;
}

// Whether element `e` of a share holds more than its start (itself reached at depth 0, nothing else):
// only the share's own roots do, so a block keeps those alone.
bool searched(const engine::Measures& m, std::size_t e)
{
    // An element that matches every default here is left out even if it was searched. Nothing is
    // lost, because unpackMeasures restores exactly these values for any element not listed.
    if (m.connectivity[e] != 0 || m.reachN[e] != 1 || m.totalDepthN[e] != 0 || m.controllability[e] ||
        !(m.spreadN[e] == engine::DepthSpread{}))
        return true;
    for (std::size_t r = 0; r < m.radii.size(); ++r)
        if (m.reachR[r][e] != 1 || m.totalDepthR[r][e] != 0)
            return true;
    return false;
}

// What a share holds of the measures, element by element for those it searched. Control is left out:
// it is recomputed from the whole map.
std::vector<char> packMeasures(const engine::Measures& m)
{
    // The element count is taken from reachN.
    const std::size_t elements = m.reachN.size();
    std::vector<std::uint32_t> listed;
    for (std::size_t e = 0; e < elements; ++e)
        if (searched(m, e))
            listed.push_back(static_cast<std::uint32_t>(e));
    // The layout is the magic, element count, radius count and the radii, then the listed count.
    // Each listed element follows with its index, connectivity, reach, depth, three spread terms,
    // reach and depth per radius, and a flag byte before the controllability value. unpackMeasures
    // reads fields in the same order.
    Bytes out;
    out.put(MeasuresMagic);
    out.put<std::uint64_t>(elements);
    out.put<std::uint64_t>(m.radii.size());
    for (const int r : m.radii)
        out.put(r);
    out.put<std::uint64_t>(listed.size());
    for (const std::uint32_t e : listed) {
        out.put(e);
        out.put(m.connectivity[e]);
        out.put(m.reachN[e]);
        out.put(m.totalDepthN[e]);
        out.put(m.spreadN[e].countLogCount);
        out.put(m.spreadN[e].countLogFactorial);
        out.put(m.spreadN[e].countOverDepth);
        for (std::size_t r = 0; r < m.radii.size(); ++r) {
            out.put(m.reachR[r][e]);
            out.put(m.totalDepthR[r][e]);
        }
        out.put<std::uint8_t>(m.controllability[e] ? 1 : 0);
        // The value is written even when absent (as 0), so every listed element takes the same
        // number of bytes.
        out.put(m.controllability[e].value_or(0.0));
    }
    return std::move(out.data);
}

engine::Measures unpackMeasures(std::span<const char> bytes, std::size_t elements, const std::vector<int>& radii)
{
    BytesReader in(bytes);
    // A block from another map or another set of radii fails here. Callers turn each runtime_error
    // into an InputError that names the part.
    if (in.get<std::uint64_t>() != MeasuresMagic || in.get<std::uint64_t>() != elements ||
        in.get<std::uint64_t>() != radii.size())
        throw std::runtime_error("is not a block of this run's measures");
    for (const int r : radii)
        if (in.get<int>() != r)
            throw std::runtime_error("is not a block of this run's measures");
    engine::Measures m;
    m.radii = radii;
    // Every element starts in the state that searched() treats as unsearched, so elements that
    // packMeasures left out come back unchanged.
    m.connectivity.assign(elements, 0);
    m.reachN.assign(elements, 1);
    m.totalDepthN.assign(elements, 0);
    m.spreadN.assign(elements, {});
    m.reachR.assign(radii.size(), std::vector<std::uint32_t>(elements, 1));
    m.totalDepthR.assign(radii.size(), std::vector<std::uint64_t>(elements, 0));
    m.controllability.assign(elements, std::nullopt);
    const auto listed = in.get<std::uint64_t>();
    // A listed count above the element count marks the block as not belonging to this map.
    if (listed > elements)
        throw std::runtime_error("is not a block of this run's measures");
    for (std::uint64_t i = 0; i < listed; ++i) {
        const auto e = in.get<std::uint32_t>();
        if (e >= elements)
            throw std::runtime_error("names an element the map does not have");
        m.connectivity[e] = in.get<std::uint32_t>();
        m.reachN[e] = in.get<std::uint32_t>();
        m.totalDepthN[e] = in.get<std::uint64_t>();
        m.spreadN[e].countLogCount = in.get<double>();
        m.spreadN[e].countLogFactorial = in.get<double>();
        m.spreadN[e].countOverDepth = in.get<double>();
        for (std::size_t r = 0; r < radii.size(); ++r) {
            m.reachR[r][e] = in.get<std::uint32_t>();
            m.totalDepthR[r][e] = in.get<std::uint64_t>();
        }
        const bool has = in.get<std::uint8_t>() != 0;
        const double value = in.get<double>();
        if (has)
            m.controllability[e] = value;
    }
    // Trailing bytes mean the block does not match the layout, even if every field parsed.
    if (!in.atEnd())
        throw std::runtime_error("has bytes beyond its end");
    return m;
}

// Adds a share to the sum of the shares before it. Every share counts an element as reaching itself;
// the spreads and controllability of an element come from its own share, the others hold 0 and none.
void addShare(engine::Measures& sum, const engine::Measures& share)
{
    // Each share counts every element as reaching itself once, so only from - 1 is added. An
    // element with reach 1 in its 63 other shares and 120 in its own therefore sums to 120, not
    // 183.
    const auto addReach = [](std::vector<std::uint32_t>& to, const std::vector<std::uint32_t>& from) {
        for (std::size_t e = 0; e < to.size(); ++e)
            to[e] += from[e] - 1;
    };
    // Connectivity and total depths are plain sums, since an unsearched element holds 0 in them.
    const auto add = [](auto& to, const auto& from) {
        for (std::size_t e = 0; e < to.size(); ++e)
            to[e] += from[e];
    };
    add(sum.connectivity, share.connectivity);
    addReach(sum.reachN, share.reachN);
    add(sum.totalDepthN, share.totalDepthN);
    for (std::size_t r = 0; r < sum.radii.size(); ++r) {
        addReach(sum.reachR[r], share.reachR[r]);
        add(sum.totalDepthR[r], share.totalDepthR[r]);
    }
    // Spreads add because every share other than an element's own holds 0 for it. Controllability
    // is copied from the share that has it.
    for (std::size_t e = 0; e < sum.spreadN.size(); ++e) {
        sum.spreadN[e].countLogCount += share.spreadN[e].countLogCount;
        sum.spreadN[e].countLogFactorial += share.spreadN[e].countLogFactorial;
        sum.spreadN[e].countOverDepth += share.spreadN[e].countOverDepth;
        if (share.controllability[e])
            sum.controllability[e] = share.controllability[e];
    }
}

std::vector<char> packChoice(const std::vector<engine::ExactSum>& sums)
{
    Bytes out;
    out.put(ChoiceMagic);
    out.put<std::uint64_t>(sums.size());
    // Each ExactSum is written as its three 64-bit words (fraction, low and high), and
    // unpackChoice rebuilds it from the same three in the same order.
    for (const engine::ExactSum& s : sums) {
        out.put(s.fraction());
        out.put(s.low());
        out.put(s.high());
    }
    return std::move(out.data);
}

std::vector<engine::ExactSum> unpackChoice(std::span<const char> bytes, std::size_t lines)
{
    BytesReader in(bytes);
    // The header must match this run's magic and line count. Choice is stored for every line, not
    // sparsely.
    if (in.get<std::uint64_t>() != ChoiceMagic || in.get<std::uint64_t>() != lines)
        throw std::runtime_error("is not a block of this run's choice");
    std::vector<engine::ExactSum> sums;
    sums.reserve(lines);
    for (std::size_t i = 0; i < lines; ++i) {
        const auto fraction = in.get<std::uint64_t>();
        const auto low = in.get<std::uint64_t>();
        const auto high = in.get<std::uint64_t>();
        sums.emplace_back(fraction, low, high);
    }
    if (!in.atEnd())
        throw std::runtime_error("has bytes beyond its end");
    return sums;
}

} // namespace

// The checkpoint is opened with an identity built from the input, options, line count and
// crossings, and with room for stages times 64 parts. blocks_ holds that same total across all
// stages.
AxialCheckpoint::AxialCheckpoint(const RunControl& control, std::size_t lineCount,
                                 std::span<const engine::Crossing> crossings, std::vector<int> radii,
                                 unsigned stages)
    : control_(control),
      lineCount_(lineCount),
      crossings_(crossings),
      radii_(std::move(radii)),
      checkpoint_(*control.checkpoint, runIdentity(control.input, control.options, lineCount, crossings),
                  std::size_t{stages} * BlocksPerStage, control.resume),
      blocks_(std::size_t{stages} * BlocksPerStage)
{
}

void AxialCheckpoint::stopIfAsked()
{
    // Without a stop object, the run never stops between blocks.
    if (control_.stop == nullptr)
        return;
    // blockStarted is told before the request is checked, on every computed block. Kept blocks
    // skip this call.
    control_.stop->blockStarted();
    if (!control_.stop->requested())
        return;
    const int signal = control_.stop->signal();
    // The message counts both resumed and computed blocks, for example 70 of 192 for three stages.
    throw Interrupted("stopped by " + signalName(signal) + ": " + std::to_string(done_) + " of " +
                          std::to_string(blocks_) + " blocks of roots are done and kept in " +
                          checkpoint_.folder().string() + "; run the same command with --resume to go on",
                      signal);
}

std::optional<std::vector<char>> AxialCheckpoint::kept(const std::string& part)
{
    // Reading a kept part counts it both as resumed and as done.
    if (!checkpoint_.has(part))
        return std::nullopt;
    ++resumed_;
    ++done_;
    return checkpoint_.read(part);
}

namespace {

// A damaged block, named with its file.
[[noreturn]] void damaged(const Checkpoint& checkpoint, const std::string& part, const std::runtime_error& e)
{
    // The file named is the part's path in the folder, with .part added.
    throw InputError((checkpoint.folder() / (part + ".part")).string(),
                     std::string("damaged checkpoint: ") + e.what() + "; remove the folder to start again");
}

AxialCheckpoint::Progress blockProgress(const AxialCheckpoint::Progress& progress, unsigned block)
{
    // Block fractions are scaled to the stage: block 16 half done reports (16 + 0.5) / 64, about
    // 0.258. The lambda holds progress by reference, so it must not outlive the call it is passed
    // to.
    return [&progress, block](double fraction) {
        if (progress)
            progress((block + fraction) / AxialCheckpoint::BlocksPerStage);
    };
}

} // namespace

engine::Measures AxialCheckpoint::measures(const std::string& stage, MeasureGraph graph,
                                           const std::function<engine::Measures(engine::RootShare, Progress)>& compute,
                                           const Progress& progress)
{
    std::optional<engine::Measures> sum;
    for (unsigned b = 0; b < BlocksPerStage; ++b) {
        const std::string part = partName(stage, b);
        engine::Measures share;
        if (const auto bytes = kept(part)) {
            // Primal measures have one element per line, and the other graph has one per crossing.
            const std::size_t elements = graph == MeasureGraph::Primal ? lineCount_ : crossings_.size();
            try {
                share = unpackMeasures(*bytes, elements, radii_);
            } catch (const std::runtime_error& e) {
                damaged(checkpoint_, part, e);
            }
        } else {
            // The stop check comes before computing, so a stop leaves every finished block written
            // and none half done.
            stopIfAsked();
            share = compute({b, BlocksPerStage}, blockProgress(progress, b));
            // The block is written before done_ counts it, so a failed write leaves done_
            // unchanged.
            checkpoint_.write(part, packMeasures(share));
            ++done_;
        }
        // Blocks are added in index order whether they were read or computed, starting from block
        // 0's share itself.
        if (!sum)
            sum = std::move(share);
        else
            addShare(*sum, share);
    }
    // Control is computed only now, from the summed connectivity, because packMeasures does not
    // keep it. The primal graph uses each line's neighbours, and the other graph uses the
    // crossings on each line.
    sum->control = graph == MeasureGraph::Primal
                       ? engine::primalControl(engine::lineNeighbours(lineCount_, crossings_), sum->connectivity)
                       : engine::dualControl(crossings_, engine::crossingsOnLines(lineCount_, crossings_),
                                             sum->connectivity);
    return std::move(*sum);
}

std::vector<engine::ExactSum> AxialCheckpoint::choice(
    const std::function<std::vector<engine::ExactSum>(engine::RootShare, Progress)>& compute,
    const Progress& progress)
{
    // The sum starts with one default ExactSum per line, and each block's share is added to it
    // line by line.
    std::vector<engine::ExactSum> sum(lineCount_);
    for (unsigned b = 0; b < BlocksPerStage; ++b) {
        const std::string part = partName("choice", b);
        std::vector<engine::ExactSum> share;
        if (const auto bytes = kept(part)) {
            try {
                share = unpackChoice(*bytes, lineCount_);
            } catch (const std::runtime_error& e) {
                damaged(checkpoint_, part, e);
            }
        } else {
            stopIfAsked();
            share = compute({b, BlocksPerStage}, blockProgress(progress, b));
            checkpoint_.write(part, packChoice(share));
            ++done_;
        }
        for (std::size_t line = 0; line < lineCount_; ++line)
            sum[line].add(share[line]);
    }
    return sum;
}

} // namespace vendral::cli
