// The text report against its exact bytes on the shared fixture.

#include "reports/text_report.h"

#include <gtest/gtest.h>

#include "store/document.h"
#include "tests/reports/report_fixture.h"

namespace kolv {
namespace {

using testing::kBrunnen;
using testing::kEmpty;
using testing::kWell4;

class TextReportTest : public testing::ReportFixture {};

// The file header: the path exactly as passed, then the creation date and time held by the
// document, then a blank line.
constexpr const char* kHeader =
    "Filename: /data/wells.kv5\r\n"
    "File Creation Date: 2006/03/14\r\n"
    "File Creation Time: 09:30\r\n"
    "\r\n";

// Each sample begins with a line end and then this rule line.
constexpr const char* kRule =
    "\r\n_____________________________________________________________________\r\n";

TEST_F(TextReportTest, AllSamplesWithInterpretations) {
    // Each sample's block ends with "Standard Sample" or, for a ZIP sample, its pump times. Each
    // listed tester follows under a dashed line, with its note and one line per reaction day.
    // Bytes above 0x7F, as in the ZIP sample's name, are written as stored without conversion. One
    // literal is split after "\xFC" so the following "d" is not read as a further hex digit.
    const std::string expected =
        std::string(kHeader) + kRule +
        "Sample Name:       Well 4\r\n"
        "Specific Location: Pump house tap\r\n"
        "General Location:  North field\r\n"
        "Sample Date/Time:  3/14/2006 09:15\r\n"
        "Incubation Temp.:  22 C\r\n"
        "Comment:           \r\n"
        "Flushed 10 min\r\n"
        "Standard Sample\r\n"
        // IRB: WB has no catalogue line, BC seen twice is described twice, and a blank line
        // stands before the heading of the interpretation.
        "-------------------\r\n"
        "IRB-KOLV-01\r\n"
        " User Note: Tap\r\n"
        " Day 02 - Reaction Code BC\r\n"
        " Day 04 - Reaction Code WB\r\n"
        " Day 05 - Reaction Code BC\r\n"
        "\r\n"
        "Aggressivity - High Aggressivity\r\n"
        "Population - 140,000 cfu/ml\r\n"
        "\r\n"
        "Interpretation - \r\n"
        "BC - Brown Cloudy - Iron oxidizing bacteria;\r\n"
        "BC - Brown Cloudy - Iron oxidizing bacteria;\r\n"
        "\r\n"
        "-------------------\r\n"
        "IRB-KOLV-02\r\n"
        " User Note: \r\n"
        "\r\n"
        "Reaction Not Detected\r\n"
        // SRB: the free slot 2 is skipped, slot 3 still reported; no blank line before the
        // interpretation.
        "-------------------\r\n"
        "SRB-KOLV-01\r\n"
        " User Note: \r\n"
        " Day 03 - Reaction Code BB\r\n"
        " Day 06 - Reaction Code BT\r\n"
        "\r\n"
        "Aggressivity - High Aggressivity\r\n"
        "Population - 100,000 cfu/ml\r\n"
        "Interpretation - \r\n"
        "BB - Black in KOLV Base - Anaerobic SRB dominate in deeply set porous media;\r\n"
        "BT - Black Top around KOLV ball - SRB are active anaerobically within deeply set "
        "aerobic bacterial growths;\r\n"
        "\r\n"
        // HAB first reacting on day 5: past its table.
        "-------------------\r\n"
        "HAB-KOLV-01\r\n"
        " User Note: \r\n"
        " Day 05 - Reaction Code UP\r\n"
        "\r\n"
        "Aggressivity - Low Aggressivity\r\n"
        "Population - <7,000 cfu/ml\r\n"
        "Interpretation - \r\n"
        "UP - Blue color bleaches from the bottom up - Aerobic bacteria actively degrading "
        "organics;\r\n" +
        // The APB tester of Well 4 and the NA1 tester of the ZIP sample are never listed.
        kRule +
        "Sample Name:       Brunnen Z\xFCrich\r\n"
        "Specific Location: Hahn 2\r\n"
        "General Location:  S\xFC"
        "d\r\n"
        "Sample Date/Time:  3/15/2006 10:30\r\n"
        "Incubation Temp.:  36 C\r\n"
        "Comment:           \r\n"
        "\r\n"
        "ZIP Sample, Pump Times: 30, 60, 0, 0, 0, 0, \r\n"
        "-------------------\r\n"
        "IRB-KOLV-01\r\n"
        " User Note:  30 min.\r\n"
        " Day 01 - Reaction Code RC\r\n"
        "\r\n"
        "Aggressivity - High Aggressivity\r\n"
        "Population - 540,000 cfu/ml\r\n"
        "\r\n"
        "Interpretation - \r\n"
        "RC - Red Cloudy - Enteric bacteria most active;\r\n"
        "\r\n"
        "-------------------\r\n"
        "IRB-KOLV-02\r\n"
        " User Note:  60 min.\r\n"
        " Day 02 - Reaction Code BC\r\n"
        " Day 03 - Reaction Code GC\r\n"
        "\r\n"
        "Aggressivity - Medium Aggressivity\r\n"
        "Population - 140,000 cfu/ml\r\n"
        "\r\n"
        "Interpretation - \r\n"
        "BC - Brown Cloudy - Iron oxidizing bacteria;\r\n"
        "GC - Green Cloudy - Aerobic Pseudomonad bacteria most active;\r\n"
        "\r\n"
        "-------------------\r\n"
        "SLYM-KOLV-01\r\n"
        " User Note:  30 min.\r\n"
        " Day 01 - Reaction Code CL\r\n"
        " Day 05 - Reaction Code PB\r\n"
        "\r\n"
        "Aggressivity - High Aggressivity\r\n"
        "Population - 1,800,000 cfu/ml\r\n"
        "Interpretation - \r\n"
        "CL - Clouded Growth - Slime forming bacteria active;\r\n"
        "PB - Pale Blue Glow in U.V. light - Pseudomonas aeruginosa present;\r\n" +
        kRule +
        "Sample Name:       Empty\r\n"
        "Specific Location: \r\n"
        "General Location:  \r\n"
        "Sample Date/Time:  3/16/2006 11:00\r\n"
        "Incubation Temp.:  12 C\r\n"
        "Comment:           \r\n"
        "\r\n"
        "Standard Sample"
        // The line end that closes the file.
        "\r\n";
    // The last argument turns on aggressivity, population and the catalogue lines that interpret
    // each reaction code.
    EXPECT_EQ(TextReport(document, "/data/wells.kv5", ticked({kWell4, kBrunnen, kEmpty}), true),
              expected);
}

TEST_F(TextReportTest, WithoutInterpretationsOnlyTheReadingsAreListed) {
    // With interpretations off, a tester shows only its heading, note and readings. IRB-02, which
    // has no reaction, gets no "Reaction Not Detected" line.
    const std::string expected = std::string(kHeader) + kRule +
                                 "Sample Name:       Well 4\r\n"
                                 "Specific Location: Pump house tap\r\n"
                                 "General Location:  North field\r\n"
                                 "Sample Date/Time:  3/14/2006 09:15\r\n"
                                 "Incubation Temp.:  22 C\r\n"
                                 "Comment:           \r\n"
                                 "Flushed 10 min\r\n"
                                 "Standard Sample\r\n"
                                 "-------------------\r\n"
                                 "IRB-KOLV-01\r\n"
                                 " User Note: Tap\r\n"
                                 " Day 02 - Reaction Code BC\r\n"
                                 " Day 04 - Reaction Code WB\r\n"
                                 " Day 05 - Reaction Code BC\r\n"
                                 "\r\n"
                                 "-------------------\r\n"
                                 "IRB-KOLV-02\r\n"
                                 " User Note: \r\n"
                                 "\r\n"
                                 "-------------------\r\n"
                                 "SRB-KOLV-01\r\n"
                                 " User Note: \r\n"
                                 " Day 03 - Reaction Code BB\r\n"
                                 " Day 06 - Reaction Code BT\r\n"
                                 "\r\n"
                                 "-------------------\r\n"
                                 "HAB-KOLV-01\r\n"
                                 " User Note: \r\n"
                                 " Day 05 - Reaction Code UP\r\n"
                                 "\r\n";
    EXPECT_EQ(TextReport(document, "/data/wells.kv5", ticked({kWell4}), false), expected);
}

TEST_F(TextReportTest, NothingTickedGivesTheFileHeaderOnly) {
    // With no positions the report is the file header and one closing line end.
    EXPECT_EQ(TextReport(document, "/data/wells.kv5", {}, true), std::string(kHeader) + "\r\n");
    // A file never saved has no name.
    EXPECT_EQ(TextReport(NewDocument("2024/01/02", "08:05"), "", {}, false),
              "Filename: \r\nFile Creation Date: 2024/01/02\r\nFile Creation Time: 08:05\r\n"
              "\r\n\r\n");
}

TEST_F(TextReportTest, SamplesComeInListOrderAndStalePositionsArePassedOver) {
    std::vector<std::size_t> positions = ticked({kEmpty, kWell4});
    // Two positions start no sample: the inserted one, one past the start of Well 4, and the one
    // beyond the end of the document. Both must add nothing to the report.
    positions.insert(positions.begin() + 1, positions[1] + 1);  // no sample starts there
    positions.push_back(document.size() + 10);
    const std::string report = TextReport(document, "x", positions, false);
    const std::size_t empty = report.find("Sample Name:       Empty");
    const std::size_t well = report.find("Sample Name:       Well 4");
    ASSERT_NE(empty, std::string::npos);
    ASSERT_NE(well, std::string::npos);
    // Empty comes before Well 4, and no third "Sample Name:" follows.
    EXPECT_LT(empty, well);
    EXPECT_EQ(report.find("Sample Name:", well + 1), std::string::npos);
}

TEST_F(TextReportTest, ADamagedRecordShowsEmptyFieldsNotItsNeighbours) {
    // IRB-01 of Well 4 loses its R1 field and its count marker; the reading of slot 1 must not be
    // taken from IRB-02 or anything after it.
    const std::size_t record = document.find("~<SIRB~01>~");
    const std::size_t r1 = document.find("~<R1~BC>ER1~", record);
    // Both pieces are removed by their stored text inside Well 4's IRB-01 record. The marker
    // search starts from the record again, which still lies before both places after the first
    // erase.
    document.erase(r1, std::string_view("~<R1~BC>ER1~").size());
    const std::size_t marker = document.find("~<NIRB~01>~", record);
    document.erase(marker, std::string_view("~<NIRB~01>~").size());

    const std::string report = TextReport(document, "x", ticked({kWell4}), false);
    // Slot 1 still reports its own day, 02, with an empty code, rather than a code taken from the
    // next record.
    EXPECT_NE(report.find(" Day 02 - Reaction Code \r\n"), std::string::npos) << report;
}

}  // namespace
}  // namespace kolv
