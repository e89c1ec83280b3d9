/*
 * Tests the exports built from a ProjectModel. formatSingle spells singles to seven significant
 * digits whatever the C or C++ locale, and RecordWriter joins fields with commas and ends records
 * with CRLF. The five whole-file exports are compared byte for byte with golden files. Tables are
 * addressed from 1, and the line and junction counts decide which rows are written, so rows beyond
 * them hold leftovers that must not appear. The data matrix is also checked at full size in
 * line-major order, and its raw-block form for fitting its rows.
 */
#include "core/records/Records.h"
#include "support/GoldenFiles.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <locale>
#include <sstream>

using namespace vendral;

namespace {

// Columns 1 to 4 of a line row are start x, start y, end x, end y.
void setLine(ProjectModel& m, int i, float x1, float y1, float x2, float y2)
{
    m.LineTable(i, 1) = x1;
    m.LineTable(i, 2) = y1;
    m.LineTable(i, 3) = x2;
    m.LineTable(i, 4) = y2;
}

// A junction row holds its two line numbers, stored as floats, then its position.
void setJunction(ProjectModel& m, int j, float first, float second, float x, float y)
{
    m.JunctionTable(j, 1) = first;
    m.JunctionTable(j, 2) = second;
    m.JunctionTable(j, 3) = x;
    m.JunctionTable(j, 4) = y;
}

// Four lines: 1 and 3 horizontal, 2 and 4 vertical; 1 x 2, 2 x 3 and 3 x 4 cross. Rows beyond the
// counts hold leftovers of earlier work, which no file may show.
std::unique_ptr<ProjectModel> smallProject()
{
    auto m = makeProjectModel();
    m->lineCount = 4;
    setLine(*m, 1, 120, 96.5f, 480, 96.5f);
    setLine(*m, 2, 300, 15, 300, 640.25f);
    setLine(*m, 3, 0.25f, 400, 1234.5678f, 400);
    setLine(*m, 4, 1000.5f, -20.75f, 1000.5f, 450);
    // Beyond lineCount: a leftover that no export may show.
    setLine(*m, 5, 7, 7, 7, 7);

    m->junctionCount = 3;
    setJunction(*m, 1, 1, 2, 300, 96.5f);
    setJunction(*m, 2, 2, 3, 300, 400);
    setJunction(*m, 3, 3, 4, 1000.5f, 400);
    setJunction(*m, 4, 4, 5, 9, 9);

    const int incidence[4][3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 1}, {0, 0, 1}};
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 3; ++j)
            m->IncidenceMatrix(i, j) = static_cast<std::int16_t>(incidence[i - 1][j - 1]);
    // Both cells fall outside the 4 x 3 block written, so the data matrix must ignore them.
    m->IncidenceMatrix(1, 4) = 1;
    m->IncidenceMatrix(5, 1) = 1;

    m->LineValues(1) = 1 / 3.f;
    m->LineValues(2) = 1;
    m->LineValues(3) = 2 / 3.f;
    m->LineValues(4) = 0;
    m->LineValues(5) = 0.5f;
    // Written as 0.3685092, as the FormatSingle cases show.
    m->JunctionValues(1) = 3300 / 8955.f;
    m->JunctionValues(2) = 1;
    m->JunctionValues(3) = 0;
    m->JunctionValues(4) = 0.5f;
    return m;
}

using FileOfModel = std::string (*)(const ProjectModel&);

// Each export paired with the file-name stem its golden files share after the small_ or empty_
// prefix.
const struct {
    FileOfModel file;
    const char* name;
} Files[] = {
    {axialLinesFile, "axial_lines"},         {junctionsFile, "junctions"},
    {dataMatrixFile, "data_matrix"},         {lineValuesFile, "line_values"},
    {junctionValuesFile, "junction_values"},
};

// A numpunct that would put a comma into any stream-formatted number.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Grouping by threes with this facet would make a stream print 1234.5 as 1.234,5, so any leak
    // of stream formatting shows in the output.
    std::string do_grouping() const override { return "\3"; }
};

} // namespace

TEST(FormatSingle, SevenSignificantDigitsWithoutTrailingZeros)
{
    const struct {
        float in;
        const char* out;
    } cases[] = {
        {7, "7"},
        {96.5f, "96.5"},
        {640.25f, "640.25"},
        {0, "0"},
        {-0.0f, "0"},
        {1, "1"},
        {0.25f, "0.25"},
        {-0.25f, "-0.25"},
        {0.1f, "0.1"},
        {1 / 3.f, "0.3333333"},
        {2 / 3.f, "0.6666667"},
        {8955, "8955"},
        {3300 / 8955.f, "0.3685092"},
        {123.45678f, "123.4568"},
        {2.9999998f, "3"}, // the carry runs through every digit
        {1234567, "1234567"},
        {9999999, "9999999"},
        {-20.75f, "-20.75"},
        {-1234.5678f, "-1234.568"},
        {-300, "-300"},
        // Exponent form from 1E+07 and below 1E-04, judged on the rounded value.
        {12345678, "1.234568E+07"},
        {16777216, "1.677722E+07"},
        {9999999.5f, "1E+07"}, // not representable: the float is 10,000,000
        {-12345678, "-1.234568E+07"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {0.0001f, "0.0001"}, // stored just below 1E-04, rounds up to it
        {0.00012345678f, "0.0001234568"},
        {std::nextafter(0.0001f, 0.0f), "9.999999E-05"},
        {1.5e-5f, "1.5E-05"},
        {-1.5e-5f, "-1.5E-05"},
        {1e-5f, "1E-05"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        // Cannot come from the model; written as the common numeric readers spell them.
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Inf"},
        {-std::numeric_limits<float>::infinity(), "-Inf"},
    };
    // The message prints the float widened to double, showing its exact stored value rather than
    // the rounded one.
    for (const auto& c : cases)
        EXPECT_EQ(formatSingle(c.in), c.out) << "for " << static_cast<double>(c.in);
}

TEST(FormatSingle, PeriodWhateverTheLocale)
{
    // The C++ global locale and the C numeric locale are both switched, and both are restored
    // below. Only EXPECT checks run in between, so a failure cannot skip the restoring.
    const std::locale savedGlobal =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const std::string savedNumeric = std::setlocale(LC_NUMERIC, nullptr);
    // The first installed comma-decimal name wins; if neither exists, only the C++ locale is
    // exercised.
    const bool commaLocale =
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");

    EXPECT_EQ(formatSingle(96.5f), "96.5");
    EXPECT_EQ(formatSingle(12345678), "1.234568E+07");
    std::string record;
    // Field calls chain and put a comma between fields, so a comma decimal point would break the
    // record.
    RecordWriter(record).integer(12345).single(1234.5f);
    EXPECT_EQ(record, "12345,1234.5");

    std::setlocale(LC_NUMERIC, savedNumeric.c_str());
    std::locale::global(savedGlobal);
    if (!commaLocale)
        std::cout << "[ NOTE     ] no comma-decimal C locale installed; checked the C++ global locale only\n";
}

TEST(RecordWriter, FieldsCommasAndRecordEnds)
{
    // The writer appends to the string it is given, keeping what was there.
    std::string out = "kept ";
    RecordWriter records(out);
    // Text is always quoted, even when it is empty or holds a comma.
    records.text("A, b").integer(-32768).integer(0).single(-0.5f).text("");
    records.endRecord();
    // A second endRecord leaves an empty record, as the golden headings use between blocks.
    records.endRecord();
    records.textRecord({"x", "y"});
    records.integer(500);
    records.endRecord();
    EXPECT_EQ(out, "kept \"A, b\",-32768,0,-0.5,\"\"\r\n\r\n\"x\",\"y\"\r\n500\r\n");
}

TEST(ExportFiles, TwoLineExampleByteForByte)
{
    // No junctions, so only the axial-lines export is compared.
    auto m = makeProjectModel();
    m->lineCount = 2;
    setLine(*m, 1, 120, 96.5f, 480, 96.5f);
    setLine(*m, 2, 300, 15, 300, 640.25f);
    EXPECT_EQ(axialLinesFile(*m), golden("two_lines_axial_lines.txt"));
}

TEST(ExportFiles, SmallProjectByteForByte)
{
    const auto m = smallProject();
    for (const auto& f : Files)
        EXPECT_EQ(f.file(*m), golden(std::string("small_") + f.name + ".txt")) << f.name;
}

TEST(ExportFiles, EmptyProjectHoldsHeadingsOnly)
{
    const auto m = makeProjectModel();
    for (const auto& f : Files)
        EXPECT_EQ(f.file(*m), golden(std::string("empty_") + f.name + ".txt")) << f.name;
}

TEST(ExportFiles, DataMatrixNeedsLinesAndJunctions)
{
    // With either count zero there are no pairs, so only the headings are written.
    const std::string headingsOnly = golden("empty_data_matrix.txt");
    auto m = smallProject();
    m->junctionCount = 0;
    EXPECT_EQ(dataMatrixFile(*m), headingsOnly);
    m->junctionCount = 3;
    m->lineCount = 0;
    EXPECT_EQ(dataMatrixFile(*m), headingsOnly);
}

TEST(ExportFiles, LineValuesBeyondTheLastAnalysisShowWhatTheTableHolds)
{
    // A run over five lines, then lines deleted down to three and a run over those, then three lines
    // added: lines 4 and 5 keep the older run's values, line 6 was never analysed.
    auto m = makeProjectModel();
    const float olderRun[] = {0.2f, 0.4f, 1, 0.75f, 0.125f};
    for (int i = 1; i <= 5; ++i)
        m->LineValues(i) = olderRun[i - 1];
    const float lastRun[] = {1, 0.5f, 0};
    for (int i = 1; i <= 3; ++i)
        m->LineValues(i) = lastRun[i - 1];
    m->LineValues(7) = 0.9f; // beyond the count: not written
    m->lineCount = 6;
    EXPECT_EQ(lineValuesFile(*m), golden("stale_line_values.txt"));
}

TEST(ExportFiles, JunctionLineNumbersRoundHalfToEven)
{
    auto m = makeProjectModel();
    m->junctionCount = 2;
    // 2.5 rounds to 2 and 3.5 to 4, ties going to the even neighbour; the second row shows
    // 0.9999999 becoming 1 and 2.9999998 becoming 3.
    setJunction(*m, 1, 2.5f, 3.5f, 10, 20);
    setJunction(*m, 2, 0.9999999f, 2.9999998f, 30, 40);
    const std::string file = junctionsFile(*m);
    EXPECT_NE(file.find("\r\n1,2,4,10,20\r\n2,1,3,30,40\r\n"), std::string::npos) << file;
}

TEST(ExportFiles, FullDataMatrixListsEveryPairLineMajor)
{
    auto m = makeProjectModel();
    m->lineCount = MaxLines;
    m->junctionCount = MaxJunctions;
    for (int j = 1; j <= MaxJunctions; ++j) {
        m->IncidenceMatrix((j - 1) % MaxLines + 1, j) = 1;
        m->IncidenceMatrix(j % MaxLines + 1, j) = 1;
    }
    const std::string file = dataMatrixFile(*m);

    std::istringstream in(file);
    std::string record;
    // Skips the four heading records.
    for (int heading = 0; heading < 4; ++heading)
        std::getline(in, record);
    long records = 4;
    int expectedLine = 1, expectedJunction = 1;
    bool inOrder = true;
    // getline splits on LF only, so each record keeps its CR, which the check below requires.
    while (std::getline(in, record)) {
        ++records;
        int i = 0, j = 0, c = -1;
        char comma1 = 0, comma2 = 0;
        std::istringstream fields(record);
        fields >> i >> comma1 >> j >> comma2 >> c;
        // Each record must name the next pair in line-major order and carry that pair's matrix
        // cell.
        inOrder = inOrder && i == expectedLine && j == expectedJunction && comma1 == ',' && comma2 == ',' &&
                  record.back() == '\r' && c == m->IncidenceMatrix(i, j);
        if (++expectedJunction > MaxJunctions) {
            expectedJunction = 1;
            ++expectedLine;
        }
    }
    // Four heading records plus one per line and junction pair.
    EXPECT_EQ(records, 250004);
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(file.substr(file.size() - 11), "500,500,1\r\n");
}

TEST(ExportFiles, IncidenceBlockMustFitItsRows)
{
    const std::int16_t cells[6] = {1, 0, 0, 1, 1, 0};
    EXPECT_EQ(dataMatrixFile(cells, 3, 2, 3).substr(golden("empty_data_matrix.txt").size()),
              "1,1,1\r\n1,2,0\r\n1,3,0\r\n2,1,1\r\n2,2,1\r\n2,3,0\r\n");
    // Three lines of three cells would need nine of the six given, and rows of two cannot hold
    // three junctions, so both calls throw.
    EXPECT_THROW(dataMatrixFile(cells, 3, 3, 1), std::invalid_argument);
    EXPECT_THROW(dataMatrixFile(cells, 2, 2, 3), std::invalid_argument);
}
