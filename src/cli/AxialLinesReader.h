#pragma once

#include "cli/LineLayer.h"

#include <string>

namespace vendral::cli {

// Reads the axial-lines file the window saves (File > Save > Axial lines) with the core's reader of
// that format. The coordinates are single-precision values, as the window holds them, and the layer
// asks for the window's single-precision crossing test. Throws InputError naming the line at fault.
LineLayer readAxialLinesLayer(const std::string& fileName);

} // namespace vendral::cli
