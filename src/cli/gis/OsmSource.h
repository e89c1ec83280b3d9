#pragma once

// What reading an OpenStreetMap file through GDAL's OSM driver needs besides any other GIS file: the
// tags to read as columns, the driver's settings for large files, and what the driver tells only in
// its debug messages.

#include <string>
#include <vector>

namespace vendral::gis {

// The layer of an OpenStreetMap file that holds its ways.
inline constexpr const char* OsmLinesLayer = "lines";

// The open options for the OSM driver: a configuration that reads the tags the networks look at as
// columns of the lines layer (the others stay in other_tags, for hstore_get_value in a --where).
// With `sortedNodes` false, the driver indexes nodes in its SQLite database instead of its own faster
// index, which needs node ids in increasing order (an .osm saved by an editor may have them in any).
std::vector<std::string> osmOpenOptions(bool sortedNodes = true);

// Whether a reading failure is the fast node index refusing ids out of order.
bool needsUnsortedNodes(const std::string& failure);

// While alive, the OSM driver keeps its temporary node index in the system's temporary folder (not the
// working folder) unless the user chose one, and tells in debug messages which ways it left out.
class OsmReadingSettings {
public:
    OsmReadingSettings();
    ~OsmReadingSettings();
    OsmReadingSettings(const OsmReadingSettings&) = delete;
    OsmReadingSettings& operator=(const OsmReadingSettings&) = delete;

private:
    std::string previousDebug_, previousTmpDir_;
    bool hadDebug_ = false, hadTmpDir_ = false;
};

// From the driver's debug messages: the ways it left out ("way 12: one node, not a line") and the
// ways it read with nodes missing from the file, one line each. Other messages are ignored.
struct OsmProblems {
    std::vector<std::string> leftOut, incomplete;
};
OsmProblems osmProblems(const std::vector<std::string>& debugMessages);

} // namespace vendral::gis
