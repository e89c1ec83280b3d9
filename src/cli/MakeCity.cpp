/*
 * Runs vendral-make-city: it parses N, the file name and the seed, has generateStreetMap make the
 * lines, and writes them as a CSV of lines through an AtomicFile. The file is committed only after
 * every row has been written, and an OutputError anywhere in that sequence becomes exit status 2.
 */
#include "cli/MakeCity.h"

#include "cli/AtomicFile.h"
#include "cli/Errors.h"
#include "cli/Options.h"
#include "core/engine/StreetMap.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <ostream>

namespace vendral::cli {

namespace {

void appendNumber(std::string& out, double value)
{
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void writeLinesCsv(std::span<const engine::Line> lines, AtomicFile& file)
{
    std::string out = "id,x1,y1,x2,y2\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const engine::Line& l = lines[i];
        // Ids count from 1, so the first line's id is 1, matching the line numbers in the measure
        // tables.
        out += std::to_string(i + 1);
        for (const double v : {l.x1, l.y1, l.x2, l.y2}) {
            out += ',';
            appendNumber(out, v);
        }
        out += '\n';
        // Writes in blocks of about 1 MiB, as CsvOut does, so the text of up to ten million lines
        // is never held in memory at once.
        if (out.size() >= (1u << 20)) {
            file.write(out);
            out.clear();
        }
    }
    file.write(out);
}

} // namespace

int runMakeCity(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    std::size_t lineCount = 0;
    std::string fileName;
    std::uint64_t seed = 1;
    CLI::App app("Writes a street-like axial map (a warped grid of streets with through-routes) as a CSV of "
                 "lines for vendral-analyse.",
                 "vendral-make-city");
    app.add_option("N", lineCount, "Number of lines")
        ->required()
        ->check(CLI::Range(std::size_t{1}, std::size_t{10'000'000}));
    app.add_option("FILE", fileName, "CSV file to write (id,x1,y1,x2,y2)")->required();
    app.add_option("--seed", seed, "Seed: the same seed gives the same map")->default_str("1");
    if (const auto status = parseCommandLine(app, argc, argv, out, err))
        return *status;
    try {
        const std::vector<engine::Line> lines = engine::generateStreetMap(lineCount, seed);
        AtomicFile file(fileName);
        writeLinesCsv(lines, file);
        // Commit comes only after the last write; if a write throws OutputError, commit is never
        // reached.
        file.commit();
        out << fileName << ": " << lines.size() << " lines\n";
    } catch (const OutputError& e) {
        err << e.what() << '\n';
        return 2;
    }
    return 0;
}

} // namespace vendral::cli
