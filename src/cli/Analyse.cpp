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

#include <memory>
#include <new>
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

LineLayer readInput(const AnalyseOptions& options)
{
    const gis::GisReadOptions gisOptions{options.layer, options.network, options.where, options.crsChoice};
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

int runWith(const AnalyseOptions& options, std::ostream& out, Stages& stages)
{
    stages.start("read");
    const LineLayer layer = readInput(options);
    const AnalysisSettings settings = settingsFor(options, layer);
    // Bad input has been told by now, before the output is touched.
    const std::vector<std::unique_ptr<ResultWriter>> writers = resultWritersFor(options);
    for (const auto& writer : writers)
        writer->prepare();
    const Analysis analysis = analyse(layer, settings, stages);
    stages.start("write");
    for (const auto& writer : writers)
        writer->write(layer, analysis);
    stages.finish();

    Summary summary = summaryOf(options.input, layer, analysis, settings);
    summary.stages = stages.times();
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

int runAnalyse(int argc, const char* const* argv, std::ostream& out, std::ostream& err, bool errIsTerminal)
{
    auto parsed = parseAnalyseOptions(argc, argv, out, err);
    if (const int* status = std::get_if<int>(&parsed))
        return *status;
    const AnalyseOptions& options = std::get<AnalyseOptions>(parsed);

    Stages stages(options.progressLines             ? progressLines(err)
                  : errIsTerminal && !options.quiet ? progressBar(err)
                                                    : Stages::Observer{});
    try {
        return runWith(options, out, stages);
    } catch (const InputError& e) {
        stages.finish();
        err << e.what() << '\n';
    } catch (const OutputError& e) {
        stages.finish();
        err << e.what() << '\n';
    } catch (const std::bad_alloc&) {
        stages.finish();
        err << options.input << ": not enough memory for this map\n";
    } catch (const std::exception& e) {
        stages.finish();
        err << "vendral-analyse: " << e.what() << '\n';
    }
    return 2;
}

} // namespace vendral::cli
