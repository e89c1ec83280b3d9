#pragma once

#include "cli/Analysis.h"
#include "cli/Colouring.h"
#include "cli/gis/Reprojection.h"
#include "cli/picture/PictureOutput.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>
#include <variant>

namespace CLI {
class App;
}

namespace vendral::cli {

struct AnalyseOptions {
    std::string input;
    std::string output;
    std::optional<std::string> layer; // of a GIS input
    std::string gis;                  // GIS results besides the text files; empty: none
    AnalysisSettings settings;
    std::vector<std::string> radii; // --radius as typed; parsed into the settings for the chosen analysis
    std::optional<std::string> join; // unset: ends for an OpenStreetMap file, crossings for the others
    std::optional<std::string> network; // of an OpenStreetMap file; unset: walk
    std::string where;                  // a filter on the GIS layer's attributes; empty: none
    std::string crs = "auto";           // --crs as typed; parsed into crsChoice
    gis::CrsChoice crsChoice;
    std::string radiusType = "metric";
    bool dataMatrix = false;
    bool json = false;
    bool quiet = false;
    ColourSettings colour;            // of the pictures and the GIS styles
    std::string classes = "quantile"; // --classes as typed
    bool progressLines = false;       // plain progress lines on stderr, terminal or not
    PictureSettings pictures;
    std::string pictureOf = "lines"; // --picture-of as typed
    std::string checkpoint; // folder keeping finished blocks of roots; empty: none
    bool resume = false;
    double checkpointSeconds = 60;
};

// Parses a command line into the options declared on the parser. Returns nothing when the program is
// to run, or its exit status: 0 after --help (the usage on out), 1 for a usage error (the reason and
// the usage on err).
std::optional<int> parseCommandLine(CLI::App& app, int argc, const char* const* argv, std::ostream& out,
                                    std::ostream& err);

// Declares the options of vendral-analyse on the parser, each bound to its field.
void addAnalyseOptions(CLI::App& app, AnalyseOptions& options);

// The options of a command line, or the exit status when there is nothing to run: 0 after --help
// (the usage on out), 1 for a usage error (the reason and the usage on err).
std::variant<AnalyseOptions, int> parseAnalyseOptions(int argc, const char* const* argv, std::ostream& out,
                                                      std::ostream& err);

} // namespace vendral::cli
