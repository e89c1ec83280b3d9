#pragma once

#include "core/engine/Crossings.h"
#include "core/network/SegmentGraph.h"

#include <span>

#include <string>

namespace vendral::cli {

// What identifies a run for its checkpoint: the SHA-256, in hex, of the input file's bytes, of the
// options that shape the results (as `options` describes them) and of the segment map searched.
// Throws InputError naming the input when it cannot be read.
std::string runIdentity(const std::string& input, const std::string& options, const network::SegmentGraph& graph);

// The same for an axial run, whose map is its line count and crossings.
std::string runIdentity(const std::string& input, const std::string& options, std::size_t lineCount,
                        std::span<const engine::Crossing> crossings);

} // namespace vendral::cli
