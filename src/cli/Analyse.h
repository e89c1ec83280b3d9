#pragma once

#include <iosfwd>

namespace vendral::cli {

// The whole vendral-analyse run: options, input, analysis, outputs, summary. Returns the exit status:
// 0 done; 1 a usage error; 2 bad input or an output that cannot be written, with nothing written in
// the output folder. The progress bar goes to err, and only when err is a terminal.
int runAnalyse(int argc, const char* const* argv, std::ostream& out, std::ostream& err, bool errIsTerminal);

} // namespace vendral::cli
