#pragma once

// The street networks an OpenStreetMap file is read as: which ways a person on foot, on a bicycle or
// in a car can use, each as a filter on the tags of the file's ways.

#include <string>
#include <string_view>
#include <vector>

namespace vendral::gis {

struct OsmNetwork {
    std::string name;  // as --network takes it
    std::string where; // OGR SQL on the columns of the lines layer (see osmLinesColumns)
};

// drive, walk, cycle and all, in that order.
const std::vector<OsmNetwork>& osmNetworks();

// The network of that name, or null.
const OsmNetwork* osmNetworkNamed(std::string_view name);

inline constexpr const char* DefaultOsmNetwork = "walk";

} // namespace vendral::gis
