#include "cli/gis/OsmNetworks.h"

#include <algorithm>

namespace vendral::gis {
namespace {

using Values = std::vector<const char*>;

std::string quotedList(const Values& values)
{
    std::string list;
    for (const char* value : values)
        list += std::string(list.empty() ? "" : ", ") + "'" + value + "'";
    return "(" + list + ")";
}

Values joined(Values first, const Values& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A tag that is either absent or has none of the values.
std::string noneOf(const char* key, const Values& values)
{
    return std::string("(") + key + " IS NULL OR " + key + " NOT IN " + quotedList(values) + ")";
}

const Values allowedValues = {"yes", "designated", "permissive", "destination"};

// Ways closed to the public (access=private or no) stay out, unless a tag for this mode of travel
// opens them again (foot=yes on a private estate road); the mode's own "no" closes any way.
std::string openTo(const Values& modeKeys)
{
    std::string reopened, closed;
    for (const char* key : modeKeys) {
        reopened += std::string(reopened.empty() ? "" : " OR ") + key + " IN " + quotedList(allowedValues);
        closed += std::string(closed.empty() ? "" : " AND ") + noneOf(key, {"no", "private"});
    }
    std::string text = "(";
    text += noneOf("access", {"private", "no"}) + " OR " + reopened + ") AND " + closed;
    return text;
}

// Areas drawn as closed ways go to the file's polygons; an open way tagged area=yes is a mistake in
// the data, and not a street either way.
const std::string notAnArea = noneOf("area", {"yes"});

// The streets every network has, from trunk roads down to residential streets.
const Values streets = {"trunk",         "trunk_link",     "primary",     "primary_link",
                        "secondary",     "secondary_link", "tertiary",    "tertiary_link",
                        "unclassified",  "residential",    "living_street", "road"};

std::vector<OsmNetwork> makeNetworks()
{
    // Service roads that are streets: not the aisles of a car park, driveways or drive-throughs.
    const std::string serviceStreets =
        "(highway = 'service' AND " + noneOf("service", {"parking_aisle", "driveway", "drive-through"}) + ")";
    const std::string drive = "(highway IN " + quotedList(joined({"motorway", "motorway_link"}, streets)) +
                              " OR " + serviceStreets + ") AND " + openTo({"motor_vehicle", "motorcar"}) +
                              " AND " + notAnArea;
    // Sidewalks and crossings drawn beside a street as ways of their own duplicate the street a person
    // walks along.
    const std::string walk =
        "(highway IN " + quotedList(joined(streets, {"service", "pedestrian", "footway", "path", "steps", "track"})) +
        " OR (highway = 'cycleway' AND foot IN " + quotedList(allowedValues) + ")) AND " +
        noneOf("footway", {"sidewalk", "crossing"}) + " AND " + openTo({"foot"}) + " AND " + notAnArea;
    // Trunk roads and footways only where bicycles are allowed on them.
    const Values cycleStreets(streets.begin() + 2, streets.end());
    const std::string cycle =
        "(highway IN " + quotedList(joined(cycleStreets, {"service", "cycleway", "path", "track"})) +
        " OR (highway IN ('trunk', 'trunk_link', 'pedestrian', 'footway') AND bicycle IN " +
        quotedList(allowedValues) + ")) AND " + openTo({"bicycle"}) + " AND " + notAnArea;
    // Every way one can travel along, sidewalks and private roads included.
    const std::string all = "highway IS NOT NULL AND " +
                            noneOf("highway", {"proposed", "construction", "planned", "abandoned", "disused",
                                               "razed", "platform", "bus_stop", "rest_area", "services",
                                               "elevator", "raceway", "bus_guideway", "escape", "corridor"}) +
                            " AND " + notAnArea;
    return {{"drive", drive}, {"walk", walk}, {"cycle", cycle}, {"all", all}};
}

} // namespace

const std::vector<OsmNetwork>& osmNetworks()
{
    static const std::vector<OsmNetwork> networks = makeNetworks();
    return networks;
}

const OsmNetwork* osmNetworkNamed(std::string_view name)
{
    const auto& networks = osmNetworks();
    const auto found = std::ranges::find(networks, name, &OsmNetwork::name);
    return found == networks.end() ? nullptr : &*found;
}

} // namespace vendral::gis
