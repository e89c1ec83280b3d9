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

#include <memory>
#include <new>
#include <ostream>

namespace vendral::cli {

namespace {

// Where the results go: the folder of text files or a GIS file, and a GIS file besides with --gis.
std::vector<std::unique_ptr<ResultWriter>> resultWritersFor(const AnalyseOptions& options)
{
    std::vector<std::unique_ptr<ResultWriter>> writers;
    if (const auto format = gis::gisFormatOf(options.output))
        writers.push_back(std::make_unique<GisOutput>(options.output, *format, options.settings, options.colour));
    else
        writers.push_back(std::make_unique<OutputFolder>(options.output, options.dataMatrix));
    if (!options.gis.empty())
        writers.push_back(std::make_unique<GisOutput>(options.gis, *gis::gisFormatOf(options.gis), options.settings,
                                                      options.colour));
    return writers;
}

LineLayer readInput(const AnalyseOptions& options)
{
    LineLayer layer = readLineLayer(options.input, layerReaders(options.layer));
    if (options.layer && !gisSourceOf(layer))
        throw InputError(options.input, "--layer chooses a layer of a GIS file, and this is " + layer.format);
    const AnalysisSettings& settings = options.settings;
    if (settings.segment && settings.radiusKind == RadiusKind::Metric && !settings.segmentRadii.finite.empty() &&
        hasGeographicCoordinates(layer))
        throw InputError(options.input, "the coordinates are longitude and latitude, where a metric radius "
                                        "means nothing: project the layer to a coordinate system in metres, or "
                                        "use --radius n or --radius-type angular or steps");
    return layer;
}

int runWith(const AnalyseOptions& options, std::ostream& out, Stages& stages)
{
    stages.start("read");
    const LineLayer layer = readInput(options);
    // Bad input has been told by now, before the output is touched.
    const std::vector<std::unique_ptr<ResultWriter>> writers = resultWritersFor(options);
    for (const auto& writer : writers)
        writer->prepare();
    const Analysis analysis = analyse(layer, options.settings, stages);
    stages.start("write");
    for (const auto& writer : writers)
        writer->write(layer, analysis);
    stages.finish();

    Summary summary = summaryOf(options.input, layer, analysis, options.settings);
    summary.stages = stages.times();
    summary.output = options.output;
    for (const auto& writer : writers)
        for (const std::string& warning : writer->warnings())
            summary.outputWarnings.push_back(warning);
    if (!options.gis.empty())
        summary.output += ", " + options.gis;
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
