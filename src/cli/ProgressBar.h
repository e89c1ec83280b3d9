#pragma once

#include "cli/Stages.h"

#include <iosfwd>

namespace vendral::cli {

// A one-line progress bar for a terminal: the stage, a bar, the share done and an estimate of the
// time left, redrawn in place at most ten times a second and cleared when the stage ends.
Stages::Observer progressBar(std::ostream& terminal);

} // namespace vendral::cli
