#pragma once

#include "cli/LineLayer.h"
#include "cli/gis/GisReader.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vendral::cli {

// One input format: whether it recognises a file, from its name and its first bytes (at most
// HeadBytes; binary formats see their magic numbers there), and how to read a layer of lines from it.
struct LayerReader {
    std::string format;
    std::function<bool(const std::string& fileName, std::string_view head)> recognises;
    std::function<LineLayer(const std::string& fileName)> read;
};

inline constexpr std::size_t HeadBytes = 65536;

// The formats the command line reads, in the order they are asked; the GIS reader reads as `gis` says
// (default: the file's only line layer, longitude and latitude projected to metres).
std::vector<LayerReader> layerReaders(const gis::GisReadOptions& gis = {});

// Reads the file with the first format that recognises it. Throws InputError when the file cannot be
// read, is empty, or no format recognises it, and whatever the format's reader throws.
LineLayer readLineLayer(const std::string& fileName, std::span<const LayerReader> readers = layerReaders());

} // namespace vendral::cli
