#include "cli/gis/OsmNetworks.h"

#include <algorithm>

namespace vendral::gis {
namespace {

using Values = std::vector<std::string>;

bool isOneOf(std::string_view value, const Values& values)
{
    return std::ranges::find(values, value) != values.end();
}

const Values allowing = {"yes", "designated", "permissive", "destination"};
const Values forbidding = {"no", "private"};

// The tags that say whether the mode may use a way, most specific last.
std::vector<std::string_view> modeTags(const OsmWayTags& tags, TravelMode mode)
{
    switch (mode) {
    case TravelMode::Foot:
        return {tags.foot};
    case TravelMode::Bicycle:
        return {tags.bicycle};
    case TravelMode::MotorVehicle:
        return {tags.motorVehicle, tags.motorcar};
    case TravelMode::Any:
        break;
    }
    return {};
}

bool isOpenTo(const OsmWayTags& tags, TravelMode mode)
{
    if (mode == TravelMode::Any)
        return true;
    const std::vector<std::string_view> own = modeTags(tags, mode);
    if (std::ranges::any_of(own, [](std::string_view value) { return isOneOf(value, forbidding); }))
        return false;
    return !isOneOf(tags.access, forbidding) ||
           std::ranges::any_of(own, [](std::string_view value) { return isOneOf(value, allowing); });
}

// The streets every network but all has, from trunk roads down to residential streets.
const Values streets = {"trunk",        "trunk_link",  "primary",       "primary_link", "secondary",
                        "secondary_link", "tertiary",  "tertiary_link", "unclassified", "residential",
                        "living_street", "road"};

Values joined(Values first, const Values& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::vector<OsmNetwork> makeNetworks()
{
    OsmNetwork drive;
    drive.name = "drive";
    drive.mode = TravelMode::MotorVehicle;
    drive.highways = joined({"motorway", "motorway_link", "service"}, streets);
    drive.leftOutServices = {"parking_aisle", "driveway", "drive-through"};

    // Sidewalks and crossings drawn beside a street as ways of their own duplicate the street a person
    // walks along.
    OsmNetwork walk;
    walk.name = "walk";
    walk.mode = TravelMode::Foot;
    walk.highways = joined(streets, {"service", "pedestrian", "footway", "path", "steps", "track"});
    walk.highwaysIfAllowed = {"cycleway"};
    walk.leftOutFootways = {"sidewalk", "crossing"};

    OsmNetwork cycle;
    cycle.name = "cycle";
    cycle.mode = TravelMode::Bicycle;
    cycle.highways = joined(Values(streets.begin() + 2, streets.end()), {"service", "cycleway", "path", "track"});
    cycle.highwaysIfAllowed = {"trunk", "trunk_link", "pedestrian", "footway"};

    // Every way one can travel along, sidewalks and private roads included.
    OsmNetwork all;
    all.name = "all";
    all.mode = TravelMode::Any;
    all.leftOutHighways = {"proposed", "construction", "planned",  "abandoned", "disused",
                           "razed",    "platform",     "bus_stop", "rest_area", "services",
                           "elevator", "raceway",      "bus_guideway", "escape", "corridor"};
    return {drive, walk, cycle, all};
}

} // namespace

bool OsmNetwork::keeps(const OsmWayTags& tags) const
{
    // Areas drawn as closed ways go to the file's polygons; an open way tagged area=yes is a mistake in
    // the data, and not a street either way.
    if (tags.highway.empty() || tags.area == "yes")
        return false;
    if (isOneOf(tags.footway, leftOutFootways) || isOneOf(tags.service, leftOutServices))
        return false;
    bool listed = highways.empty() ? !isOneOf(tags.highway, leftOutHighways) : isOneOf(tags.highway, highways);
    if (!listed && isOneOf(tags.highway, highwaysIfAllowed))
        listed = std::ranges::any_of(modeTags(tags, mode),
                                     [](std::string_view value) { return isOneOf(value, allowing); });
    return listed && isOpenTo(tags, mode);
}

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
