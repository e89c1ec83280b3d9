#pragma once

#include "cli/Stages.h"

#include <iosfwd>

namespace vendral::cli {

// Progress for a program that runs this one (the GIS plug-in, a script) and reads its stderr through
// a pipe: plain lines `progress STAGE PERCENT`, one when a stage starts (0), one each time its share
// done passes the next whole percent and one when it ends (100). No terminal codes and no clock, so
// that the same run prints the same lines.
Stages::Observer progressLines(std::ostream& out);

} // namespace vendral::cli
