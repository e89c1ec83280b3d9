/*
 * Defines and checks the command line of vendral-analyse. addAnalyseOptions binds each option to a
 * field of AnalyseOptions, and parseCommandLine runs CLI11, turning help and parse errors into
 * exit statuses. parseAnalyseOptions then runs the problem checks one after another. Several
 * checks also convert text options into settings (the crs choice, the join, the radius kind, the
 * radii, the class method and the picture target), so those settings are only valid once the
 * checks have run. The first problem found is printed with the help and gives status 1.
 */
#include "cli/Options.h"

#include "cli/gis/GisFormats.h"
#include "cli/gis/OsmNetworks.h"
#include "cli/picture/Canvas.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <ostream>
#include <string_view>

namespace vendral::cli {

namespace {

// What is wrong with the tolerance and the GIS options, or nothing.
std::string gisOptionProblem(const AnalyseOptions& options)
{
    const double tolerance = options.settings.tolerance;
    // A NaN, an infinite or a negative tolerance is refused; 0 is allowed.
    if (!std::isfinite(tolerance) || tolerance < 0)
        return "--tolerance: a distance of 0 or more map units is needed";
    // The --gis name is judged by gisFormatOf alone; an empty name means no GIS output and is not
    // checked.
    if (!options.gis.empty() && !gis::gisFormatOf(options.gis))
        return "--gis " + options.gis + ": the name must end in .gpkg, .geojson, .shp or .csv";
    // The data matrix is a text file written to a folder, so --matrix is refused when -o names a
    // file in a GIS format.
    if (options.dataMatrix && gis::gisFormatOf(options.output))
        return "--matrix writes a text file: give a folder with -o, and the GIS file with --gis";
    return {};
}

// The number of "EPSG:NNNN" (any case, one to nine digits), or nothing.
std::optional<int> epsgCode(const std::string& text)
{
    constexpr std::string_view prefix = "epsg:";
    // Accepts "epsg:" plus one to nine characters, so "EPSG:" alone and ten-digit codes give
    // nothing. Nine digits at most keep the code within int, since 999,999,999 is below
    // 2,147,483,647.
    if (text.size() <= prefix.size() || text.size() > prefix.size() + 9)
        return std::nullopt;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return std::nullopt;
    int code = 0;
    for (std::size_t i = prefix.size(); i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
        // Accumulates digits left to right: "EPSG:3857" gives 3, 38, 385 and then 3857.
        code = code * 10 + (text[i] - '0');
    }
    return code;
}

// Reads --crs into the choice; what is wrong with it, or nothing.
std::string crsOptionProblem(AnalyseOptions& options)
{
    // "auto" and "keep" are matched exactly, so a differently cased "AUTO" falls through to the
    // EPSG parse and is refused.
    if (options.crs == "auto") {
        options.crsChoice = {gis::CrsChoice::Kind::Automatic, 0};
    } else if (options.crs == "keep") {
        options.crsChoice = {gis::CrsChoice::Kind::Keep, 0};
    } else if (const std::optional<int> code = epsgCode(options.crs)) {
        options.crsChoice = {gis::CrsChoice::Kind::Epsg, *code};
        // A well-formed code is still refused unless projectedCrsProblem returns an empty string.
        if (const std::string problem = gis::projectedCrsProblem(options.crsChoice.epsg); !problem.empty())
            return "--crs " + options.crs + ": " + problem;
    } else {
        return "--crs " + options.crs + ": give EPSG:NNNN (a projected coordinate system), auto or keep";
    }
    return {};
}

// Reads the radii and the segment options into the settings; what is wrong with them, or nothing.
std::string segmentOptionProblem(AnalyseOptions& options)
{
    AnalysisSettings& settings = options.settings;
    // Any join other than "ends" leaves joinEnds false. Any radius type other than "angular" or
    // "steps" gives Metric.
    settings.joinEnds = options.join == "ends";
    settings.radiusKind = options.radiusType == "angular" ? RadiusKind::Angular
                          : options.radiusType == "steps" ? RadiusKind::Steps
                                                          : RadiusKind::Metric;
    // Without --segment, joining by ends and any radius type other than metric are refused.
    if (!settings.segment) {
        if (settings.joinEnds)
            return "--join ends joins road-centre lines into segments: add --segment";
        if (options.radiusType != "metric")
            return "--radius-type is for segment analysis: add --segment";
    }
    try {
        // A segment analysis without --radius gets n, 400, 800, 1200 and 2000. An axial analysis
        // without --radius leaves settings.radii as it was.
        if (settings.segment)
            settings.segmentRadii = parseSegmentRadii(
                options.radii.empty() ? std::vector<std::string>{"n", "400", "800", "1200", "2000"}
                                      : options.radii,
                settings.radiusKind);
        else if (!options.radii.empty())
            settings.radii = parseAxialRadii(options.radii);
    } catch (const std::invalid_argument& e) {
        return std::string("--radius: ") + e.what();
    }
    return {};
}

// Reads the colour options into their settings; what is wrong with them, or nothing.
std::string colourOptionProblem(AnalyseOptions& options)
{
    // A class name that classMethodNamed does not know falls back to Quantile.
    options.colour.method = classMethodNamed(options.classes).value_or(ClassMethod::Quantile);
    // Both lists are checked in one loop; comparing the list's address picks whether the message
    // names --plot or --picture.
    for (const auto* files : {&options.pictures.pictures, &options.pictures.plots})
        for (const std::string& file : *files)
            if (!picture::pictureFormatOf(file))
                return (files == &options.pictures.plots ? "--plot " : "--picture ") + file +
                       ": the name must end in .png, .svg or .pdf";
    options.pictures.junctions = options.pictureOf == "junctions";
    // Junction pictures need the dual measures, which a segment analysis and --no-dual do not
    // produce.
    if (options.pictures.junctions && (options.settings.segment || !options.settings.dual))
        return "--picture-of junctions needs the junction analysis: a segment analysis or --no-dual has none";
    // Comes last because the valid colour columns depend on the segment flag, the radii and the
    // dual setting filled in above.
    return colourColumnProblem(options.colour.column, options.settings);
}

// What is wrong with the checkpoint options, or nothing.
std::string checkpointOptionProblem(const AnalyseOptions& options)
{
    if (options.resume && options.checkpoint.empty())
        return "--resume goes on with the run kept in a checkpoint folder: add --checkpoint DIR";
    return {};
}

} // namespace

// Returns a status when the program should stop: CLI11's exit code after a help request, or 1
// after a parse error. Returns nothing when parsing succeeded.
std::optional<int> parseCommandLine(CLI::App& app, int argc, const char* const* argv, std::ostream& out,
                                    std::ostream& err)
{
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help, out, err);
    } catch (const CLI::ParseError& e) {
        // A parse error prints the program name, the message, a blank line and the full help.
        err << app.get_name() << ": " << e.what() << "\n\n" << app.help();
        return 1;
    }
    return std::nullopt;
}

// default_str only sets the default shown in the help; the values an option holds when it is not
// given come from the AnalyseOptions fields.
void addAnalyseOptions(CLI::App& app, AnalyseOptions& options)
{
    app.add_option("INPUT", options.input,
                   "Axial lines: the window's axial-lines file, a CSV whose header names x1,y1,x2,y2 "
                   "(an id column is carried through), or a line layer of a GIS file (Shapefile, GeoPackage, "
                   "GeoJSON, DXF, MapInfo, CSV with a WKT column: any that GDAL reads)")
        ->required();
    app.add_option("-o,--output", options.output,
                   "Folder for the results (created if missing), or a GIS file for them: .gpkg, .geojson, "
                   ".shp, .csv (one file per layer but GeoPackage: NAME-lines.shp, NAME-junctions.shp)")
        ->required()
        ->type_name("OUTDIR");
    app.add_option("--layer", options.layer, "The layer of a GIS input (default: its only line layer)")
        ->type_name("NAME");
    app.add_option("--tolerance", options.settings.tolerance,
                   "Also join two lines where an end of one lies within D map units of the other")
        ->type_name("D")
        ->default_str("0");
    app.add_option("--network", options.network,
                   "OpenStreetMap files: the ways read, by their tags: drive, walk (without sidewalks drawn "
                   "beside a street), cycle or all")
        ->check(CLI::IsMember({"drive", "walk", "cycle", "all"}))
        ->default_str(gis::DefaultOsmNetwork);
    app.add_option("--where", options.where,
                   "Read only the features of the GIS layer this holds for: an OGR SQL condition on its "
                   "attributes (OpenStreetMap: also on the network's ways, e.g. \"highway <> 'service'\")")
        ->type_name("SQL");
    app.add_option("--crs", options.crs,
                   "Coordinate system of the analysis: auto (longitude and latitude projected to the UTM zone of "
                   "the data's centre), EPSG:NNNN (a projected system) or keep (degrees kept: axial analysis only)")
        ->type_name("SYSTEM")
        ->default_str("auto");
    app.add_option("--gis", options.gis, "Also write the results as GIS layers (.gpkg, .geojson, .shp, .csv)")
        ->type_name("FILE");
    // Values are split at commas, so --radius 3,5 gives two strings; they stay text here and are
    // parsed in segmentOptionProblem once the radius kind is known.
    app.add_option("--radius", options.radii,
                   "Radii: axial analysis, the integration columns in steps (radius n always); segment "
                   "analysis, n and distances in map units (or right angles, or steps: --radius-type)")
        ->delimiter(',')
        ->type_name("R[,R...]")
        ->default_str("3; segments: n,400,800,1200,2000");
    app.add_flag("--segment", options.settings.segment,
                 "Segment analysis: lines cut into segments, routes measured by their turns (angular)");
    app.add_option("--join", options.join,
                   "How lines join: crossings (axial lines, cut at every crossing) or ends (road-centre "
                   "lines, joined only where their end points meet; segment analysis)")
        ->check(CLI::IsMember({"crossings", "ends"}))
        ->default_str("crossings; OpenStreetMap: ends");
    app.add_option("--stubs", options.settings.stubPercent,
                   "Segments from axial lines: drop end pieces beyond a line's last junction shorter than P% "
                   "of the line (0 keeps them)")
        ->check(CLI::Range(0.0, 100.0))
        ->type_name("P")
        ->default_str("40");
    app.add_option("--radius-type", options.radiusType,
                   "Segment analysis: radii as metric (route length in map units), angular (total turn in "
                   "right angles) or steps (segments)")
        ->check(CLI::IsMember({"metric", "angular", "steps"}))
        ->default_str("metric");
    // Limits threads to 1 to 4096; when the option is not given, settings.threads keeps its
    // initial value.
    app.add_option("--threads", options.settings.threads, "Worker threads (default: every core)")
        ->check(CLI::Range(1u, 4096u))
        ->type_name("N");
    // --no-dual can only clear settings.dual; the flag's count is ignored.
    app.add_flag_function(
        "--no-dual", [&options](std::int64_t) { options.settings.dual = false; },
        "Skip the junction (dual) analysis");
    app.add_flag("--choice", options.settings.choice,
                 "Also compute the lines' choice (normalised, NACH): one more search, slower");
    app.add_flag("--matrix", options.dataMatrix, "Also write the data matrix (lines x junctions records)");
    app.add_flag("--json", options.json, "Print the summary as JSON");
    app.add_flag("--quiet", options.quiet, "No progress bar");
    app.add_option("--colour-by", options.colour.column,
                   "The column the pictures and GIS styles colour by: any numeric column of the measure "
                   "table (default: integration_hh; segments: nach at the largest finite radius)")
        ->type_name("COLUMN");
    app.add_option("--classes", options.classes,
                   "How the colour column is cut into the 13 colours: quantile (equal counts), equal (equal "
                   "widths) or jenks (natural breaks)")
        ->check(CLI::IsMember({"quantile", "equal", "jenks"}))
        ->default_str("quantile");
    app.add_flag("--progress-lines", options.progressLines,
                 "Progress as plain lines on stderr (progress STAGE PERCENT) instead of the bar, for programs "
                 "that run this one");
    // allow_extra_args(false) makes each --picture take one file; more pictures are added by
    // repeating the option.
    app.add_option("--picture", options.pictures.pictures,
                   "Also draw the map coloured by the colour column, with its legend and a scale bar, as "
                   "a .png, .svg or .pdf file (may be given more than once)")
        ->allow_extra_args(false)
        ->type_name("FILE");
    app.add_option("--picture-size", options.pictures.size, "Long side of a PNG picture or plot in pixels")
        ->check(CLI::Range(300, 8000))
        ->type_name("PIXELS")
        ->default_str("2400");
    app.add_option("--picture-of", options.pictureOf,
                   "What the pictures colour: lines (or segments), or junctions as dots sized by value")
        ->check(CLI::IsMember({"lines", "junctions"}))
        ->default_str("lines");
    app.add_option("--plot", options.pictures.plots,
                   "Also draw the intelligibility scatter (connectivity against integration, with the fitted "
                   "line and r²) beside a histogram of the colour column, as .png, .svg or .pdf")
        ->allow_extra_args(false)
        ->type_name("FILE");
    app.add_option("--checkpoint", options.checkpoint,
                    "Keep finished blocks of roots in this folder as they finish, so that a run stopped by "
                    "Ctrl-C, a kill or a crash can go on with --resume (an axial run under MPI keeps none)")
        ->type_name("DIR");
    app.add_flag("--resume", options.resume,
                 "Go on with the run kept in the --checkpoint folder (refused if it holds another run)");
    // Accepts 0 to 1e9 seconds between checkpoint saves.
    app.add_option("--checkpoint-every", options.checkpointSeconds,
                   "The least time between two saves of the checkpoint, in seconds")
        ->check(CLI::Range(0.0, 1e9))
        ->type_name("SECONDS")
        ->default_str("60");
}

std::variant<AnalyseOptions, int> parseAnalyseOptions(int argc, const char* const* argv, std::ostream& out,
                                                      std::ostream& err)
{
    AnalyseOptions options;
    CLI::App app("Space-syntax analysis of a whole axial map: the primal (lines) and the dual (junctions).",
                 "vendral-analyse");
    addAnalyseOptions(app, options);
    // Parsing comes first, so the checks below see the parsed values.
    if (const auto status = parseCommandLine(app, argc, argv, out, err))
        return *status;
    if (const std::string problem = gisOptionProblem(options); !problem.empty()) {
        err << "vendral-analyse: " << problem << "\n\n" << app.help();
        return 1;
    }
    if (const std::string problem = crsOptionProblem(options); !problem.empty()) {
        err << "vendral-analyse: " << problem << "\n\n" << app.help();
        return 1;
    }
    if (const std::string problem = checkpointOptionProblem(options); !problem.empty()) {
        err << "vendral-analyse: " << problem << "\n\n" << app.help();
        return 1;
    }
    // The segment check must run before the colour check, which reads the radius kind and radii
    // set here.
    if (const std::string problem = segmentOptionProblem(options); !problem.empty()) {
        err << "vendral-analyse: " << problem << "\n\n" << app.help();
        return 1;
    }
    if (const std::string problem = colourOptionProblem(options); !problem.empty()) {
        err << "vendral-analyse: " << problem << "\n\n" << app.help();
        return 1;
    }
    // The returned options carry the settings that the checks filled in.
    return options;
}

} // namespace vendral::cli
