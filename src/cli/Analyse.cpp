#include "cli/Analyse.h"

#include "cli/Errors.h"
#include "cli/LayerReaders.h"
#include "cli/Options.h"
#include "cli/OutputFolder.h"
#include "cli/ProgressBar.h"
#include "cli/Summary.h"

#include <memory>
#include <new>
#include <ostream>

namespace vendral::cli {

namespace {

// Where the results go: the folder of text files.
std::unique_ptr<ResultWriter> resultWriterFor(const AnalyseOptions& options)
{
    return std::make_unique<OutputFolder>(options.output, options.dataMatrix);
}

int runWith(const AnalyseOptions& options, std::ostream& out, Stages& stages)
{
    stages.start("read");
    const LineLayer layer = readLineLayer(options.input);
    // Bad input has been told by now, before the output is touched.
    const std::unique_ptr<ResultWriter> writer = resultWriterFor(options);
    writer->prepare();
    const Analysis analysis = analyse(layer, options.settings, stages);
    stages.start("write");
    writer->write(layer, analysis);
    stages.finish();

    Summary summary = summaryOf(options.input, layer, analysis, options.settings);
    summary.stages = stages.times();
    summary.output = options.output;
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

    Stages stages(errIsTerminal && !options.quiet ? progressBar(err) : Stages::Observer{});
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
