#include "cli/Analyse.h"

#include "cli/Errors.h"
#include "cli/LayerReaders.h"
#include "cli/Options.h"
#include "cli/OutputFolder.h"
#include "cli/ProgressBar.h"
#include "cli/ProgressLines.h"
#include "cli/Summary.h"
#include "cli/gis/GisInput.h"
#include "cli/gis/GisOutput.h"
#include "cli/picture/PictureOutput.h"
#include "cli/run/Processes.h"
#include "cli/run/StopRequest.h"

#include <memory>
#include <new>
#include <cstdio>
#include <ostream>

namespace vendral::cli {

namespace {

// Where the results go: the folder of text files or a GIS file, and a GIS file besides with --gis.
std::vector<std::unique_ptr<ResultWriter>> resultWritersFor(const AnalyseOptions& options)
{
    std::vector<std::unique_ptr<ResultWriter>> writers;
    // First, as trying the picture files creates nothing (the output folder would be made).
    if (!options.pictures.pictures.empty() || !options.pictures.plots.empty())
        writers.push_back(std::make_unique<PictureOutput>(options.input, options.pictures, options.settings,
                                                          options.colour));
    if (const auto format = gis::gisFormatOf(options.output))
        writers.push_back(
            std::make_unique<GisOutput>(options.output, *format, options.settings, options.colour));
    else
        writers.push_back(std::make_unique<OutputFolder>(options.output, options.dataMatrix));
    if (!options.gis.empty())
        writers.push_back(std::make_unique<GisOutput>(options.gis, *gis::gisFormatOf(options.gis),
                                                      options.settings, options.colour));
    return writers;
}

LineLayer readInput(const AnalyseOptions& options, Stages& stages)
{
    const gis::GisReadOptions gisOptions{options.layer, options.network, options.where, options.crsChoice,
                                         [&stages](double fractionDone) { stages.progress(fractionDone); }};
    LineLayer layer = readLineLayer(options.input, layerReaders(gisOptions));
    if (!gisSourceOf(layer)) {
        const char* option = options.layer                                             ? "--layer chooses a layer"
                             : options.network                                         ? "--network chooses the ways"
                             : !options.where.empty()                                  ? "--where filters the features"
                             : options.crsChoice.kind == gis::CrsChoice::Kind::Epsg ? "--crs projects the lines"
                                                                                       : nullptr;
        if (option != nullptr)
            throw InputError(options.input, std::string(option) + " of a GIS file, and this is " + layer.format);
    }
    const AnalysisSettings& settings = options.settings;
    if (hasGeographicCoordinates(layer)) {
        // Only --crs keep leaves longitude and latitude unprojected.
        if (settings.segment)
            throw InputError(options.input,
                             "the coordinates are longitude and latitude (--crs keep), where lengths and angles "
                             "are distorted: segment analysis needs the lines projected (--crs auto or EPSG:NNNN)");
        if (settings.tolerance > 0)
            throw InputError(options.input, "the coordinates are longitude and latitude (--crs keep), where a "
                                            "tolerance in map units means nothing: project them (--crs auto or "
                                            "EPSG:NNNN)");
    }
    return layer;
}

// The settings for this input: OpenStreetMap ways are road-centre lines, joined at their ends unless
// --join says otherwise.
AnalysisSettings settingsFor(const AnalyseOptions& options, const LineLayer& layer)
{
    AnalysisSettings settings = options.settings;
    const auto source = gisSourceOf(layer);
    if (!options.join && settings.segment && source && source->report.openStreetMap)
        settings.joinEnds = true;
    return settings;
}

// The options that shape the results, as text: with the input's bytes and the map they identify a run
// for its checkpoint. Threads, outputs and the progress bar do not change a result, so they are left out.
std::string resultOptions(const AnalyseOptions& options, const AnalysisSettings& s)
{
    char number[64];
    if (!s.segment) {
        // The map (the lines' crossings) is hashed with these: the tolerance and arithmetic are in it.
        std::string text = "axial layer=" + options.layer.value_or("") + " choice=" + (s.choice ? "1" : "0") +
                           " dual=" + (s.dual ? "1" : "0") + " radii";
        for (const int r : s.radii)
            text.append(" ").append(std::to_string(r));
        std::snprintf(number, sizeof number, " tolerance=%a", s.tolerance);
        return text + number;
    }
    std::string text = std::string("segment join=") + (s.joinEnds ? "ends" : "crossings") +
                       " layer=" + options.layer.value_or("") +
                       " radius-type=" + options.radiusType + " radius-n=" + (s.segmentRadii.n ? "1" : "0");
    for (const double r : s.segmentRadii.finite) {
        std::snprintf(number, sizeof number, " %a", r);
        text += number;
    }
    std::snprintf(number, sizeof number, " stubs=%a tolerance=%a", s.stubPercent, s.tolerance);
    return text + number;
}

// Rank 0 makes the outputs ready; every process learns whether it could, so that none waits for a
// process that has given up.
std::vector<std::unique_ptr<ResultWriter>> prepareWriters(const AnalyseOptions& options, const Processes* processes)
{
    std::vector<std::unique_ptr<ResultWriter>> writers;
    std::exception_ptr failure;
    if (processes == nullptr || processes->isMain()) {
        try {
            writers = resultWritersFor(options);
            for (const auto& writer : writers)
                writer->prepare();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (processes != nullptr && processes->largest(failure ? 1 : 0) != 0 && !failure)
        throw PeerFailed{};
    if (failure)
        std::rethrow_exception(failure);
    return writers;
}

int runWith(const AnalyseOptions& options, std::ostream& out, Stages& stages, const RunControl& control)
{
    stages.start("read");
    const LineLayer layer = readInput(options, stages);
    const AnalysisSettings settings = settingsFor(options, layer);
    // Bad input has been told by now, before the output is touched.
    const std::vector<std::unique_ptr<ResultWriter>> writers = prepareWriters(options, control.processes);
    RunControl run = control;
    run.options = resultOptions(options, settings);
    const Analysis analysis = analyse(layer, settings, stages, run);
    if (control.processes != nullptr && !control.processes->isMain())
        return 0;
    stages.start("write");
    for (const auto& writer : writers)
        writer->write(layer, analysis);
    stages.finish();

    Summary summary = summaryOf(options.input, layer, analysis, settings);
    summary.stages = stages.times();
    summary.checkpoint = options.checkpoint;
    if (summary.processes > 1)
        summary.mpiLibrary = Processes::library();
    summary.output = options.output;
    for (const auto& writer : writers)
        for (const std::string& warning : writer->warnings())
            summary.outputWarnings.push_back(warning);
    if (!options.gis.empty())
        summary.output += ", " + options.gis;
    for (const auto* files : {&options.pictures.pictures, &options.pictures.plots})
        for (const std::string& file : *files)
            summary.output += ", " + file;
    if (options.json)
        printSummaryJson(summary, out);
    else
        printSummary(summary, out);
    return 0;
}

} // namespace

int runAnalyse(int argc, const char* const* argv, std::ostream& out, std::ostream& err, bool errIsTerminal,
               const Processes* processes)
{
    // Only rank 0 speaks: every process reads the same options and input and meets the same problems.
    const bool main = processes == nullptr || processes->isMain();
    std::ostream quiet(nullptr);
    auto parsed = parseAnalyseOptions(argc, argv, main ? out : quiet, main ? err : quiet);
    if (const int* status = std::get_if<int>(&parsed))
        return *status;
    const AnalyseOptions& options = std::get<AnalyseOptions>(parsed);

    StopRequest stop;
    RunControl control;
    control.processes = processes != nullptr && processes->count() > 1 ? processes : nullptr;
    control.stop = &stop;
    if (!options.checkpoint.empty())
        control.checkpoint = options.checkpoint;
    control.resume = options.resume;
    control.checkpointSeconds = options.checkpointSeconds;
    control.input = options.input;

    Stages stages(!main                             ? Stages::Observer{}
                  : options.progressLines           ? progressLines(err)
                  : errIsTerminal && !options.quiet ? progressBar(err)
                                                    : Stages::Observer{});
    // A failure that one process meets alone, after the searches began, would leave the others waiting
    // for it: it ends the whole job.
    const auto failed = [&](int status) {
        if (control.processes != nullptr)
            control.processes->abort(status);
        return status;
    };
    try {
        return runWith(options, out, stages, control);
    } catch (const Interrupted& e) {
        stages.finish();
        if (main)
            err << "vendral-analyse: " << e.what() << '\n';
        return e.status();
    } catch (const PeerFailed&) {
        return 2;
    } catch (const InputError& e) {
        // Bad input is met by every process alike.
        stages.finish();
        if (main)
            err << e.what() << '\n';
    } catch (const OutputError& e) {
        stages.finish();
        err << e.what() << '\n';
        return failed(2);
    } catch (const std::bad_alloc&) {
        stages.finish();
        err << options.input << ": not enough memory for this map\n";
        return failed(2);
    } catch (const std::exception& e) {
        stages.finish();
        err << "vendral-analyse: " << e.what() << '\n';
        return failed(2);
    }
    return 2;
}

} // namespace vendral::cli
