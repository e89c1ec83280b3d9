#pragma once

#include <iosfwd>

namespace vendral::cli {

// vendral-make-city N FILE.csv [--seed S]: writes a generated street-like axial map of N lines as a
// CSV of lines (id,x1,y1,x2,y2) that vendral-analyse reads. Returns the exit status: 0 done, 1 a usage
// error, 2 a file that cannot be written.
int runMakeCity(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

} // namespace vendral::cli
