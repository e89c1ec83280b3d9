#pragma once

#include <iosfwd>

namespace vendral::cli {

class Processes;

// The whole vendral-analyse run: options, input, analysis, outputs, summary. Returns the exit status:
// 0 done; 1 a usage error; 2 bad input or an output that cannot be written, with nothing written in
// the output folder; 128 + the signal when stopped by SIGINT or SIGTERM, with nothing written but the
// checkpoint. The progress bar goes to err, and only when err is a terminal. With the processes of an
// MPI job, each searches its share and rank 0 alone writes and speaks (a failure after the searches
// began ends the whole job).
int runAnalyse(int argc, const char* const* argv, std::ostream& out, std::ostream& err, bool errIsTerminal,
               const Processes* processes = nullptr);

} // namespace vendral::cli
