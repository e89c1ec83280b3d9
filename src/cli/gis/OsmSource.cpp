#include "cli/gis/OsmSource.h"

#include <cpl_conv.h>
#include <cpl_vsi.h>

#include <cctype>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>

namespace vendral::gis {
namespace {

// GDAL's own configuration, with the tags the networks ask about as columns of the lines layer.
// Closed ways with these keys are areas (the driver's multipolygons), as in GDAL's default.
constexpr const char* osmConfiguration = R"(closed_ways_are_polygons=aeroway,amenity,boundary,building,craft,geological,historic,landuse,leisure,military,natural,office,place,shop,sport,tourism,highway=platform,public_transport=platform

[points]
osm_id=yes
attributes=name,highway
ignore=created_by,converted_by,source,time,ele,note,todo,openGeoDB:,fixme,FIXME

[lines]
osm_id=yes
attributes=name,highway,service,footway,access,foot,bicycle,motor_vehicle,motorcar,area,junction,oneway,bridge,tunnel,layer
ignore=created_by,converted_by,source,time,ele,note,todo,openGeoDB:,fixme,FIXME

[multipolygons]
osm_id=yes
attributes=name,type,highway,area
ignore=created_by,converted_by,source,time,ele,note,todo,openGeoDB:,fixme,FIXME

[multilinestrings]
osm_id=yes
attributes=name,type
ignore=area,created_by,converted_by,source,time,ele,note,todo,openGeoDB:,fixme,FIXME

[other_relations]
osm_id=yes
attributes=name,type
ignore=area,created_by,converted_by,source,time,ele,note,todo,openGeoDB:,fixme,FIXME
)";

constexpr const char* configurationFile = "/vsimem/vendral/osmconf.ini";

// The configuration as a file in GDAL's memory, written once per process.
void provideConfiguration()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const std::string text = osmConfiguration;
        VSILFILE* file = VSIFOpenL(configurationFile, "wb");
        if (file != nullptr) {
            VSIFWriteL(text.data(), 1, text.size(), file);
            VSIFCloseL(file);
        }
    });
}

} // namespace

std::vector<std::string> osmOpenOptions(bool sortedNodes)
{
    provideConfiguration();
    // The node index stays in memory up to 100 MB (the driver's default) and goes to a temporary file
    // beyond, so a large extract neither fills memory nor fails; reading goes through the dataset in
    // the order the driver produces features, so no layer piles up features unread.
    std::vector<std::string> options = {std::string("CONFIG_FILE=") + configurationFile, "MAX_TMPFILE_SIZE=100"};
    if (!sortedNodes)
        options.emplace_back("USE_CUSTOM_INDEXING=NO");
    return options;
}

bool needsUnsortedNodes(const std::string& failure)
{
    return failure.find("OSM_USE_CUSTOM_INDEXING=NO") != std::string::npos;
}

OsmReadingSettings::OsmReadingSettings()
{
    if (const char* debug = CPLGetThreadLocalConfigOption("CPL_DEBUG", nullptr)) {
        hadDebug_ = true;
        previousDebug_ = debug;
    }
    if (const char* tmp = CPLGetThreadLocalConfigOption("CPL_TMPDIR", nullptr)) {
        hadTmpDir_ = true;
        previousTmpDir_ = tmp;
    }
    CPLSetThreadLocalConfigOption("CPL_DEBUG", "OSM");
    if (CPLGetConfigOption("CPL_TMPDIR", nullptr) == nullptr) {
        std::error_code error;
        const std::filesystem::path tmp = std::filesystem::temp_directory_path(error);
        if (!error)
            CPLSetThreadLocalConfigOption("CPL_TMPDIR", tmp.string().c_str());
    }
}

OsmReadingSettings::~OsmReadingSettings()
{
    CPLSetThreadLocalConfigOption("CPL_DEBUG", hadDebug_ ? previousDebug_.c_str() : nullptr);
    CPLSetThreadLocalConfigOption("CPL_TMPDIR", hadTmpDir_ ? previousTmpDir_.c_str() : nullptr);
}

namespace {

// The runs of digits that stand for the '#'s of `pattern` where it first occurs in `text`, or nothing.
std::optional<std::vector<std::string>> findNumbers(const std::string& text, std::string_view pattern)
{
    for (std::size_t start = 0; start < text.size(); ++start) {
        std::vector<std::string> numbers;
        std::size_t t = start;
        std::size_t p = 0;
        for (; p < pattern.size(); ++p) {
            if (pattern[p] == '#') {
                const std::size_t first = t;
                while (t < text.size() && std::isdigit(static_cast<unsigned char>(text[t])))
                    ++t;
                if (t == first)
                    break;
                numbers.push_back(text.substr(first, t - first));
            } else if (t < text.size() && text[t] == pattern[p]) {
                ++t;
            } else {
                break;
            }
        }
        if (p == pattern.size())
            return numbers;
    }
    return std::nullopt;
}

} // namespace

OsmProblems osmProblems(const std::vector<std::string>& debugMessages)
{
    OsmProblems problems;
    for (const std::string& message : debugMessages) {
        if (const auto way = findNumbers(message, "Way # with # node"))
            problems.leftOut.push_back("way " + (*way)[0] + ": " +
                                       ((*way)[1] == "1" ? std::string("one node") : (*way)[1] + " nodes") +
                                       ", not a line");
        else if (const auto partial = findNumbers(message, "For way #, got only # nodes instead of #"))
            problems.incomplete.push_back("way " + (*partial)[0] + " has " + (*partial)[1] + " of its " +
                                          (*partial)[2] + " nodes in the file, and was read through those");
    }
    return problems;
}

} // namespace vendral::gis
