#pragma once

// The street networks an OpenStreetMap file is read as: which ways a person on foot, on a bicycle or
// in a car can use, by the tags of the ways. Checked in code rather than as SQL: an OGR SQL filter of
// this size costs more than everything else of reading a file.

#include <string>
#include <string_view>
#include <vector>

namespace vendral::gis {

// The tags of a way that the networks look at; an absent tag is empty.
struct OsmWayTags {
    std::string_view highway, footway, service, access, area, foot, bicycle, motorVehicle, motorcar;
};

// The keys of OsmWayTags, in its order, as the columns of the lines layer name them.
inline constexpr const char* OsmNetworkKeys[] = {"highway", "footway", "service", "access", "area",
                                                 "foot",    "bicycle", "motor_vehicle", "motorcar"};

enum class TravelMode { Foot, Bicycle, MotorVehicle, Any };

struct OsmNetwork {
    std::string name; // as --network takes it
    TravelMode mode = TravelMode::Any;
    // The highway values kept; empty: every highway value but those of `leftOutHighways`.
    std::vector<std::string> highways;
    // Highway values kept only where the mode's own tag allows it (a cycleway with foot=yes).
    std::vector<std::string> highwaysIfAllowed;
    std::vector<std::string> leftOutHighways;
    std::vector<std::string> leftOutFootways; // footway values left out (sidewalks drawn beside a street)
    std::vector<std::string> leftOutServices; // service values left out (car park aisles)

    // Whether the network has the way. Ways tagged area=yes never; ways closed to the public
    // (access=private or no) only where the mode's own tag opens them, and never where it says no.
    bool keeps(const OsmWayTags& tags) const;
};

// drive, walk, cycle and all, in that order.
const std::vector<OsmNetwork>& osmNetworks();

// The network of that name, or null.
const OsmNetwork* osmNetworkNamed(std::string_view name);

inline constexpr const char* DefaultOsmNetwork = "walk";

} // namespace vendral::gis
