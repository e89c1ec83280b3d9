/*
 * Tests the axial-lines reader against the export it must accept. Golden files are read back and
 * written again byte for byte, and exactly representable coordinates must survive bit for bit.
 * Variants of line ends, spacing, a leading mark and trailing blank lines are tolerated, while
 * every malformed input is refused whole, naming its line and a fragment of its reason.
 * AxialLinesLimits caps the number of lines and the size of each coordinate, and both caps are
 * inclusive.
 */
#include "core/records/AxialLinesReader.h"
#include "core/records/Records.h"
#include "support/GoldenFiles.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

using namespace vendral;

namespace {

const std::string Preamble =
    "\"Number and Position of Axial Lines\"\r\n\r\n\"Line Number\",\"Start X Coord\","
    "\"Start Y Coord\",\"End X Coord\",\"End Y Coord\"\r\n\r\n";

} // namespace

TEST(AxialLinesReader, ReadsBackWhatTheExportWrites)
{
    // Reading then writing must reproduce each file exactly, the empty export included, so reader
    // and writer agree on every byte of the format.
    for (const char* name : {"empty_axial_lines.txt", "two_lines_axial_lines.txt", "small_axial_lines.txt"}) {
        const std::string file = golden(name);
        const AxialLinesRead read = readAxialLinesFile(file);
        ASSERT_FALSE(read.error) << name << ": " << read.error->reason;
        EXPECT_EQ(axialLinesFile(read.lineRows), file) << name;
    }
    // Rows are flattened four floats per line (x1, y1, x2, y2), so four lines give sixteen values.
    // The model's 1234.5678 comes back as 1234.568, the seven-digit spelling the file holds.
    const AxialLinesRead small = readAxialLinesFile(golden("small_axial_lines.txt"));
    EXPECT_EQ(small.lineRows, (std::vector<float>{120, 96.5f, 480, 96.5f, 300, 15, 300, 640.25f, 0.25f, 400,
                                                  1234.568f, 400, 1000.5f, -20.75f, 1000.5f, 450}));
}

// Coordinates that seven significant digits hold exactly (whole window units and their halves and
// quarters, as tracing produces them) come back bit for bit, sign of zero aside.
TEST(AxialLinesReader, WindowCoordinatesComeBackBitForBit)
{
    // Sixteen values, so four lines, written by axialLinesFile and then parsed, so what is checked
    // is the writer's spelling read back.
    const std::vector<float> rows = {0,     8955, -15,    4477.5f, 1234567, -9999999, 0.25f, 8940.75f,
                                     1e-4f, 3e6f, 150000, 7,       12.125f, 1e7f,     -0.5f, 65535};
    const AxialLinesRead read = readAxialLinesFile(axialLinesFile(rows));
    ASSERT_FALSE(read.error) << read.error->reason;
    ASSERT_EQ(read.lineRows.size(), rows.size());
    // Bit patterns are compared rather than float values, so a result that compares equal but
    // differs in representation still fails.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read.lineRows[i]), std::bit_cast<std::uint32_t>(rows[i]))
            << "coordinate " << i;
}

TEST(AxialLinesReader, ToleratesLineFeedsBlanksAMarkAndTrailingEmptyLines)
{
    // Two lines' worth of coordinates; both texts below must yield exactly these.
    const std::vector<float> expected = {1, 2, 3, 4, 5.5f, -6, 7e7f, 0.001f};
    // The first has LF-only ends, no final line end and an uppercase exponent. The second has the
    // mark bytes, spaces and a tab around fields, lowercase exponents, and empty and blank-only
    // lines at the end.
    const std::string texts[] = {
        "\"Number and Position of Axial Lines\"\n\n\"Line Number\",\"Start X Coord\",\"Start Y Coord\","
        "\"End X Coord\",\"End Y Coord\"\n\n1,1,2,3,4\n2,5.5,-6,7E+07,0.001",
        "\xEF\xBB\xBF" + Preamble + "1, 1 ,2,\t3,4 \r\n2,5.5,-6,7e7,1E-03\r\n\r\n\r\n  \r\n",
    };
    for (const std::string& text : texts) {
        const AxialLinesRead read = readAxialLinesFile(text);
        ASSERT_FALSE(read.error) << read.error->line << ": " << read.error->reason;
        EXPECT_EQ(read.lineRows, expected);
    }
    EXPECT_TRUE(isAxialLinesFile(texts[0]));
    EXPECT_TRUE(isAxialLinesFile(texts[1]));
    // A junctions export and an empty string are both not recognised.
    EXPECT_FALSE(isAxialLinesFile(golden("small_junctions.txt")));
    EXPECT_FALSE(isAxialLinesFile(""));
}

TEST(AxialLinesReader, RefusesWholeNamingTheLineAndTheReason)
{
    // At most three lines, each coordinate within -1000000 .. 1000000.
    const AxialLinesLimits window{3, 1e6f};
    // line is 1-based, and 0 where the text ends before the heading block is complete; reason is a
    // fragment that must occur in the message.
    const struct {
        std::string text;
        std::size_t line;
        const char* reason;
    } cases[] = {
        {"", 0, "ends before"},
        {"\"Number and Position of Axial Lines\"\r\n", 0, "ends before"},
        {golden("small_junctions.txt"), 1, "not an axial-lines file"},
        {"\x89PNG\r\n\x1A\n\0\0\0", 1, "not an axial-lines file"},
        {"\"Number and Position of Axial Lines\"\r\nx\r\n", 2, "empty line is expected"},
        {"\"Number and Position of Axial Lines\"\r\n\r\n\"Line\"\r\n\r\n", 3, "column headings"},
        {Preamble + "1,1,2,3,4\r\n2,1,2,3\r\n", 6, "5 fields expected"},
        {Preamble + "1,1,2,3,4,5\r\n", 5, "found 6"},
        {Preamble + "1,1,2,3,4\r\n3,1,2,3,4\r\n", 6, "line number 2 expected, found \"3\""},
        {Preamble + "0,1,2,3,4\r\n", 5, "line number 1 expected"},
        {Preamble + "1x,1,2,3,4\r\n", 5, "line number 1 expected"},
        {Preamble + "1,1,2,three,4\r\n", 5, "end X coordinate \"three\" is not a number"},
        {Preamble + "1,1,,3,4\r\n", 5, "start Y coordinate \"\" is not a number"},
        {Preamble + "1,1,2,3,4.5.6\r\n", 5, "is not a number"},
        {Preamble + "1,1 2,2,3,4\r\n", 5, "is not a number"},
        {Preamble + "1,NaN,2,3,4\r\n", 5, "start X coordinate \"NaN\" is not a finite number"},
        {Preamble + "1,1,2,3,-Inf\r\n", 5, "end Y coordinate \"-Inf\" is not a finite number"},
        {Preamble + "1,1E+39,2,3,4\r\n", 5, "beyond single precision"},
        {Preamble + "1,1,2000000,3,4\r\n", 5,
         "start Y coordinate \"2000000\" lies outside -1000000 .. 1000000"},
        {Preamble + "1,1,2,3,4\r\n\r\n2,1,2,3,4\r\n", 7, "follows an empty line"},
        {Preamble + "1,1,2,3,4\r\n2,1,2,3,4\r\n3,1,2,3,4\r\n4,1,2,3,4\r\n", 8, "more than 3 axial lines"},
    };
    for (const auto& c : cases) {
        const AxialLinesRead read = readAxialLinesFile(c.text, window);
        ASSERT_TRUE(read.error) << "accepted: " << c.text;
        EXPECT_EQ(read.error->line, c.line) << c.reason;
        EXPECT_NE(read.error->reason.find(c.reason), std::string::npos)
            << "reason \"" << read.error->reason << "\", expected \"" << c.reason << "\"";
        // A refusal keeps no rows read before the fault.
        EXPECT_TRUE(read.lineRows.empty()) << c.reason;
    }
}

TEST(AxialLinesReader, LimitsAreInclusive)
{
    const std::string text = Preamble + "1,-1000000,1000000,0,0\r\n2,1,2,3,4\r\n3,1,2,3,4\r\n";
    const AxialLinesRead read = readAxialLinesFile(text, AxialLinesLimits{3, 1e6f});
    ASSERT_FALSE(read.error) << read.error->reason;
    EXPECT_EQ(read.lineCount(), 3u);

    // Without limits, the largest single is still a coordinate.
    const std::string largest = Preamble + "1,3.402823E+38,-3.402823E+38,0,0\r\n";
    // The seven-digit spelling of the largest single parses without error, unlike 1E+39 above.
    EXPECT_FALSE(readAxialLinesFile(largest).error);
}
