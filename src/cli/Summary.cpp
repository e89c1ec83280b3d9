/*
 * Builds the end-of-run summary from the line layer, the analysis and its settings, then prints it
 * either as padded text rows or as one JSON object. summaryOf copies the counts and, when a
 * segment analysis ran, overrides the block, junction and component numbers with the segment ones
 * and adds a SegmentSummary. Both printers pick their rows or keys by which parts are present.
 * Stage times, output, checkpoint and MPI library name are left at their defaults by summaryOf.
 */
#include "cli/Summary.h"

#include "cli/gis/GisInput.h"
#include "cli/gis/GisReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

#include <cstdio>
#include <functional>
#include <ostream>
#include <thread>

namespace vendral::cli {

namespace {

// Text for the arithmetic row; arithmeticName below gives the short form used as the JSON value.
std::string arithmeticText(engine::Arithmetic arithmetic)
{
    return arithmetic == engine::Arithmetic::Single
               ? "single precision, as the window joins lines"
               : "double precision, lines joined by an exact test";
}

std::string arithmeticName(engine::Arithmetic arithmetic)
{
    return arithmetic == engine::Arithmetic::Single ? "single" : "exact-double";
}

// Fixed-point with the given number of places, through a 64-byte buffer: fixed(0.5, 3) gives
// "0.500".
std::string fixed(double value, int places)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    return text;
}

// Four places, or the word undefined when there is no value.
std::string optionalText(const std::optional<double>& value)
{
    return value ? fixed(*value, 4) : std::string("undefined");
}

// A distance as the user typed it: 0.05, not 0.050000.
std::string shortest(double value)
{
    char text[32];
    // std::to_chars with no format writes the shortest text that reads back to the same double.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string segmentJoinText(const SegmentSummary& s)
{
    // Joining at ends and cutting at crossings are different builds, so only one wording applies;
    // a stubPercent of 5 gives "stubs shorter than 5% of their line dropped".
    if (s.joinEnds)
        return "road-centre lines, joined only where their end points meet";
    return "axial lines cut at their crossings; stubs shorter than " + shortest(s.stubPercent) +
           "% of their line dropped";
}

std::string radiiText(const SegmentSummary& s)
{
    // With n and radii 400 and 800 the list reads "n, 400, 800"; without n the first radius gets
    // no leading comma.
    std::string text = s.radii.n ? "n" : "";
    for (const double r : s.radii.finite)
        text += (text.empty() ? "" : ", ") + shortest(r);
    // The unit follows the radius kind; any kind other than metric or angular is counted in
    // segments.
    const char* unit = s.radiusKind == RadiusKind::Metric    ? "map units of route length"
                       : s.radiusKind == RadiusKind::Angular ? "right angles of turn"
                                                             : "segments";
    return text + " (" + radiusKindName(s.radiusKind) + ": " + unit + ")";
}

std::string percent(std::size_t part, std::size_t whole)
{
    // An empty whole gives 0% instead of dividing by zero; 850 of 1000 gives "85.0%".
    return whole == 0 ? std::string("0%") : fixed(100.0 * static_cast<double>(part) / static_cast<double>(whole), 1) + "%";
}

// The share of the segments in the largest component under which the map is likely cut short.
constexpr double wellConnectedShare = 0.9;

// Rows go through the given callback, so the padding stays in printSummary. Crossings and dropped
// stubs apply only when lines are cut at crossings; junction points and dead ends apply only when
// they are joined at ends.
void printSegmentRows(const SegmentSummary& s, std::size_t lines,
                      const std::function<void(const char*, const std::string&)>& row)
{
    row("analysis", "segments, angular; choice exact, equal routes share it");
    row("join", segmentJoinText(s));
    row("lines", std::to_string(lines));
    if (!s.joinEnds)
        row("crossings", std::to_string(s.crossings));
    row("segments", std::to_string(s.map.segments));
    row("joins", std::to_string(s.map.joins));
    if (!s.joinEnds)
        row("stubs dropped", std::to_string(s.map.stubsDropped));
    // Zero-length and duplicate counts are always shown; the count shorter than the tolerance is
    // appended only when joining at ends.
    row("lines dropped", std::to_string(s.map.zeroLengthDropped) + " of zero length, " +
                             std::to_string(s.map.duplicatesDropped) + " duplicates" +
                             (s.joinEnds ? ", " + std::to_string(s.map.collapsedDropped) +
                                               " shorter than the tolerance"
                                         : std::string()));
    if (s.joinEnds) {
        row("junctions", std::to_string(s.map.junctions) + " (points where three or more segments meet)");
        row("dead ends", std::to_string(s.map.deadEnds));
    }
    row("connected components", std::to_string(s.components.count) + "; the largest holds " +
                                    std::to_string(s.components.largest) + " segments (" +
                                    percent(s.components.largest, s.map.segments) + ")");
    // Example: 1000 segments with 850 in the largest component falls under 900, so the warning is
    // added; with no segments no share is tested.
    if (s.map.segments > 0 && static_cast<double>(s.components.largest) <
                                  wellConnectedShare * static_cast<double>(s.map.segments))
        row("warning", "the largest component holds under 90% of the segments: often the edge of a clipped "
                       "extract, or a filter that leaves out the streets joining the parts");
    row("radii", radiiText(s));
}

void printAxialRows(const Summary& s, const std::function<void(const char*, const std::string&)>& row)
{
    // Axial rows: tolerance joins appear only with a positive tolerance, and junction
    // intelligibility only with the dual.
    row("lines", std::to_string(s.lines));
    row("junctions", std::to_string(s.junctions));
    if (s.tolerance > 0)
        row("tolerance joins", std::to_string(s.toleranceJoins) + " (ends within " + shortest(s.tolerance) +
                                   " map units of another line)");
    row("connected components", std::to_string(s.components));
    row("isolated lines", std::to_string(s.isolatedLines));
    row("intelligibility",
        optionalText(s.lineIntelligibility) + " (lines)" +
            (s.dual ? ", " + optionalText(s.junctionIntelligibility) + " (junctions)" : ""));
    row("choice", s.choice ? "computed (lines)" : "not computed (--choice)");
}

std::string coordinatesText(const gis::GisLayer& layer)
{
    // A reprojection is reported first; otherwise geographic coordinates are noted as kept;
    // otherwise only the system's name is shown.
    if (!layer.projectedFrom.empty())
        return layer.crsName + ", projected from " + layer.projectedFrom;
    if (layer.geographic)
        return layer.crsName + ", longitude and latitude kept (--crs keep)";
    return layer.crsName;
}

double totalSeconds(const Summary& summary)
{
    // Carved stages are included, since each is a separate entry in the list.
    double total = 0;
    for (const StageTime& t : summary.stages)
        total += t.seconds;
    return total;
}

} // namespace

Summary summaryOf(const std::string& input, const LineLayer& layer, const Analysis& analysis,
                  const AnalysisSettings& settings)
{
    Summary s;
    s.input = input;
    s.format = layer.format;
    s.arithmetic = layer.arithmetic;
    s.lines = layer.lines.size();
    s.junctions = analysis.crossings.size();
    s.tolerance = settings.tolerance;
    // Counts only the junctions made by the tolerance, not by an actual crossing.
    s.toleranceJoins = static_cast<std::size_t>(
        std::ranges::count_if(analysis.crossings, [](const engine::Crossing& c) { return c.byTolerance; }));
    s.gisSource = gisSourceOf(layer);
    s.components = analysis.components;
    s.isolatedLines = analysis.isolatedLines;
    s.lineIntelligibility = analysis.lineIntelligibility;
    s.junctionIntelligibility = analysis.junctionIntelligibility;
    s.dual = analysis.dual.has_value();
    s.choice = analysis.primal.choice.has_value();
    s.radii = settings.radii;
    // A thread setting of 0 means the hardware's count, with at least 1 because
    // hardware_concurrency may report 0.
    s.threads = settings.threads != 0 ? settings.threads : std::max(1u, std::thread::hardware_concurrency());
    s.processes = analysis.processes;
    s.rootBlocks = analysis.rootBlocks;
    s.resumedBlocks = analysis.resumedBlocks;
    // Only the segment component count goes into components here; the largest component is kept in
    // SegmentSummary.
    if (const auto& segments = analysis.segments) {
        s.rootBlocks = segments->run.blocks;
        s.resumedBlocks = segments->run.resumedBlocks;
        s.junctions = segments->crossings;
        s.components = segments->components.count;
        // Positional initialisation: the order must follow SegmentSummary's fields, from joinEnds
        // to radiusKind.
        s.segments = SegmentSummary{settings.joinEnds,     settings.stubPercent, segments->crossings,
                                    segments->map.report,  segments->components, settings.segmentRadii,
                                    settings.radiusKind};
    }
    return s;
}

void printSummary(const Summary& s, std::ostream& out)
{
    // Each label is padded to 22 characters so the values line up; the 32-byte buffer keeps at
    // most 31 characters of a label.
    const auto row = [&out](const char* name, const std::string& value) {
        char label[32];
        std::snprintf(label, sizeof label, "%-22s", name);
        out << label << value << '\n';
    };
    row("input", s.input + " (" + s.format + ")");
    if (s.gisSource) {
        const std::vector<std::string> notes = gis::describeReading(*s.gisSource);
        // Only the first note of the GIS reading is labelled, as ways for OpenStreetMap or as
        // features otherwise; the rest get an empty label and sit under it.
        for (std::size_t i = 0; i < notes.size(); ++i)
            row(i == 0 ? (s.gisSource->report.openStreetMap ? "ways" : "features") : "", notes[i]);
        if (!s.gisSource->crsName.empty())
            row("coordinates", coordinatesText(*s.gisSource));
        // The note is skipped when a segment analysis joins at ends, since that build already
        // takes the lines as road-centre lines.
        if (s.gisSource->report.openStreetMap && !(s.segments && s.segments->joinEnds))
            row("note", "OpenStreetMap ways are road-centre lines, not axial lines: joined where they cross, a "
                        "bridge meets the street under it");
    }
    row("arithmetic", arithmeticText(s.arithmetic));
    if (s.segments)
        printSegmentRows(*s.segments, s.lines, row);
    else
        printAxialRows(s, row);
    // Several processes print the MPI library and the threads per process; a single process prints
    // only the thread count.
    if (s.processes > 1)
        row("processes", std::to_string(s.processes) + " (" + s.mpiLibrary + "), " + std::to_string(s.threads) +
                             (s.threads == 1 ? " thread each" : " threads each"));
    else
        row("threads", std::to_string(s.threads));
    if (!s.checkpoint.empty())
        row("checkpoint", s.checkpoint + ": " + std::to_string(s.resumedBlocks) + " of " +
                              std::to_string(s.rootBlocks) + " blocks of roots taken from it, the rest kept in it");
    std::string times;
    // Each stage shows three decimals and the sum follows: "read 0.120 s, analyse 1.500 s, total
    // 1.620 s".
    for (const StageTime& t : s.stages)
        times += t.stage + " " + fixed(t.seconds, 3) + " s, ";
    row("time", times + "total " + fixed(totalSeconds(s), 3) + " s");
    row("output", s.output);
    for (const std::string& warning : s.outputWarnings)
        row("warning", warning);
}

void printSummaryJson(const Summary& s, std::ostream& out)
{
    // An absent value becomes JSON null.
    const auto optional = [](const std::optional<double>& value) {
        return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
    };
    // Stage times form an object keyed by stage name.
    nlohmann::json stages = nlohmann::json::object();
    for (const StageTime& t : s.stages)
        stages[t.stage] = t.seconds;
    nlohmann::json json = {
        {"input", s.input},
        {"format", s.format},
        {"arithmetic", arithmeticName(s.arithmetic)},
        {"lines", s.lines},
        {"junctions", s.junctions},
        {"connected_components", s.components},
        {"isolated_lines", s.isolatedLines},
        {"intelligibility",
         {{"lines", optional(s.lineIntelligibility)},
          {"junctions", s.dual ? optional(s.junctionIntelligibility) : nullptr}}},
        {"choice", s.choice},
        {"radii", s.radii},
        {"threads", s.threads},
        {"processes", s.processes},
        {"seconds", stages},
        {"total_seconds", totalSeconds(s)},
        {"output", s.output},
        {"tolerance", s.tolerance},
        {"tolerance_joins", s.toleranceJoins},
        {"output_warnings", s.outputWarnings},
    };
    // The checkpoint, layer and segments keys appear only when those parts of the run exist; the
    // base keys are always written.
    if (!s.checkpoint.empty())
        json["checkpoint"] = {{"folder", s.checkpoint}, {"blocks", s.rootBlocks}, {"resumed_blocks", s.resumedBlocks}};
    if (s.gisSource) {
        const gis::GisReadReport& report = s.gisSource->report;
        json["layer"] = {{"name", s.gisSource->layerName},
                         {"features", report.featureCount},
                         {"line_features", report.lineFeatureCount},
                         {"skipped", report.skippedByType},
                         {"zero_length_pieces", report.zeroLengthPieces},
                         {"problems", report.problems},
                         {"open_street_map", report.openStreetMap},
                         {"network", report.network},
                         {"where", report.where},
                         {"filtered_out", report.filteredOut},
                         {"kept_by_highway", report.keptByHighway},
                         {"crs", s.gisSource->crsName},
                         {"projected_from", s.gisSource->projectedFrom},
                         {"geographic", s.gisSource->geographic}};
    }
    if (const auto& seg = s.segments) {
        json["segments"] = {{"join", seg->joinEnds ? "ends" : "crossings"},
                            {"stub_percent", seg->stubPercent},
                            {"crossings", seg->crossings},
                            {"segments", seg->map.segments},
                            {"joins", seg->map.joins},
                            {"stubs_dropped", seg->map.stubsDropped},
                            {"zero_length_dropped", seg->map.zeroLengthDropped},
                            {"duplicates_dropped", seg->map.duplicatesDropped},
                            {"collapsed_dropped", seg->map.collapsedDropped},
                            {"components", seg->components.count},
                            {"largest_component", seg->components.largest},
                            {"junction_points", seg->map.junctions},
                            {"dead_ends", seg->map.deadEnds},
                            {"radius_n", seg->radii.n},
                            {"radii", seg->radii.finite},
                            {"radius_type", radiusKindName(seg->radiusKind)}};
    }
    // Indented by two spaces, with a final line feed.
    out << json.dump(2) << '\n';
}

} // namespace vendral::cli
