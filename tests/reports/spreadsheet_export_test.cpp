// The spreadsheet-ready export against its exact bytes on the shared fixture.

#include "reports/spreadsheet_export.h"

#include <gtest/gtest.h>

#include "store/document.h"
#include "tests/reports/report_fixture.h"

namespace kolv {
namespace {

using testing::kBrunnen;
using testing::kEmpty;
using testing::kWell4;

// Adds a helper for rewriting single fields, so the expected bytes can be checked against edited
// copies of the shared document.
class SpreadsheetExportTest : public testing::ReportFixture {
  protected:
    // Rewrites one field of a tester record of Well 4.
    void setTesterField(const char* record, const char* code, const char* value) {
        // The record marker is looked up from the document's start. The assertion stops the case
        // when PutText reports failure.
        ASSERT_TRUE(PutText(document, 0, record, OpenTag(code), CloseTag(code), value));
    }
};

// The creation date and time come from the document itself, and the file name cell starts with a
// blank. A blank line follows.
constexpr const char* kTitle =
    "Filename ; File Creation Date ; File Creation Time ; \r\n"
    " /data/wells.kv5; 2006/03/14; 09:30;\r\n"
    "\r\n";

// No line end here. Each test appends either the interpretation columns or just "\r\n", depending
// on the interpretation flag.
constexpr const char* kHeading =
    "Sample Name ; Specific Location ; General Location ; Date ; Time ; Temperature ; Sample "
    "Comment ; Sample Type ; ; KOLV Type ; Result ; TL1 ; RC1 ; TL2 ; RC2 ; TL3 ; RC3 ; TL4 ; "
    "RC4 ; TL5 ; RC5 ; TL6 ; RC6 ; Note ";

// Repeated at the start of every tester row of the sample. The date is shown as M/D/YYYY without
// leading zeros.
constexpr const char* kWell4Prefix =
    "Well 4 ; Pump house tap ; North field ; 3/14/2006 ; 09:15 ; 22 C ; Flushed 10 min ; "
    "Standard Sample ; ; ";

// The name and location keep their Windows-1252 bytes. The empty comment leaves two blanks between
// the separators, and the sample type cell keeps its trailing ", " before " ;".
constexpr const char* kBrunnenPrefix =
    "Brunnen Z\xFCrich ; Hahn 2 ; S\xFC"
    "d ; 3/15/2006 ; 10:30 ; 36 C ;  ; ZIP Sample, Pump Times: 30, 60, 0, 0, 0, 0,  ; ; ";

// APB-01 of Well 4 and NA1-01 of Brunnen give no row. Unused slots show "00 ; xx", and SRB-01's
// free slot 2 keeps its place before BT in slot 3. A tester without a reaction gets "Reaction Not
// Detected" and no population cells. Brunnen's note cells show a pump time in minutes. Each
// sample's group of rows starts with a blank line.
TEST_F(SpreadsheetExportTest, AllSamplesWithInterpretations) {
    const std::string expected =
        std::string(kTitle) + kHeading + " ; Aggressivity ; Population Estimate ;\r\n" + "\r\n" +
        kWell4Prefix +
        "IRB-KOLV-01; ; 02 ; BC ; 04 ; WB ; 05 ; BC ; 00 ; xx ; 00 ; xx ; 00 ; xx ; Tap ; "
        "High Aggressivity ;  140,000 cfu/ml ;  ; \r\n" +
        kWell4Prefix +
        "IRB-KOLV-02; ; 00 ; xx ; 00 ; xx ; 00 ; xx ; 00 ; xx ; 00 ; xx ; 00 ; xx ;  ; "
        "Reaction Not Detected ; \r\n" +
        kWell4Prefix +
        "SRB-KOLV-01; ; 03 ; BB ; 00 ; xx ; 06 ; BT ; 00 ; xx ; 00 ; xx ; 00 ; xx ;  ; "
        "High Aggressivity ;  100,000 cfu/ml ;  ; \r\n" +
        kWell4Prefix +
        "HAB-KOLV-01; ; 05 ; UP ; 00 ; xx ; 00 ; xx ; 00 ; xx ; 00 ; xx ; 00 ; xx ;  ; "
        "Low Aggressivity ;  <7,000 cfu/ml ;  ; \r\n" +
        "\r\n" + kBrunnenPrefix +
        "IRB-KOLV-01; ; 01 ; RC ; 00 ; xx ; 00 ; xx ; 00 ; xx ; 00 ; xx ; 00 ; xx ;  30 min. ; "
        "High Aggressivity ;  540,000 cfu/ml ;  ; \r\n" +
        kBrunnenPrefix +
        "IRB-KOLV-02; ; 02 ; BC ; 03 ; GC ; 00 ; xx ; 00 ; xx ; 00 ; xx ; 00 ; xx ;  60 min. ; "
        "Medium Aggressivity ;  140,000 cfu/ml ;  ; \r\n" +
        kBrunnenPrefix +
        "SLYM-KOLV-01; ; 01 ; CL ; 05 ; PB ; 00 ; xx ; 00 ; xx ; 00 ; xx ; 00 ; xx ;  30 min. ; "
        "High Aggressivity ;  1,800,000 cfu/ml ;  ; \r\n" +
        // The sample without testers leaves its blank line only; then the file's line end.
        "\r\n"
        "\r\n";
    EXPECT_EQ(
        SpreadsheetExport(document, "/data/wells.kv5", ticked({kWell4, kBrunnen, kEmpty}), true),
        expected);
}

// Without interpretations, the heading has no extra columns and each row ends right after the note
// cell.
TEST_F(SpreadsheetExportTest, WithoutInterpretationsARowEndsWithTheNote) {
    const std::string expected =
        std::string(kTitle) + kHeading + "\r\n" + "\r\n" + kBrunnenPrefix +
        "IRB-KOLV-01; ; 01 ; RC ; 00 ; xx ; 00 ; xx ; 00 ; xx ; 00 ; xx ; 00 ; xx ;  30 min. ; "
        "\r\n" +
        kBrunnenPrefix +
        "IRB-KOLV-02; ; 02 ; BC ; 03 ; GC ; 00 ; xx ; 00 ; xx ; 00 ; xx ; 00 ; xx ;  60 min. ; "
        "\r\n" +
        kBrunnenPrefix +
        "SLYM-KOLV-01; ; 01 ; CL ; 05 ; PB ; 00 ; xx ; 00 ; xx ; 00 ; xx ; 00 ; xx ;  30 min. ; "
        "\r\n"
        "\r\n";
    EXPECT_EQ(SpreadsheetExport(document, "/data/wells.kv5", ticked({kBrunnen}), false), expected);
}

// With no positions, only the title, the heading and one blank line are written.
TEST_F(SpreadsheetExportTest, NothingTickedGivesTitleAndHeadingOnly) {
    EXPECT_EQ(SpreadsheetExport(document, "/data/wells.kv5", {}, false),
              std::string(kTitle) + kHeading + "\r\n\r\n");
}

// Only the exact text "00" shows as a free slot with code "xx". Every other day shows the code XX
// that the slot holds. A numeric day is padded to two digits ("3" becomes "03"), and "x" stays as
// it is. Day 3 interprets as High and day 12 as Low, while 0 or a non-number counts as no
// reaction.
TEST_F(SpreadsheetExportTest, DayCellsAsStored) {
    // The day of slot 1 of IRB-02 (no reaction so far) as a user's file might hold it.
    const struct {
        const char* day;
        const char* cells;        // TL1 and RC1
        const char* interpreted;  // the interpretation cells
    } cases[] = {
        {"00", "00 ; xx ; ", "Reaction Not Detected ; "},
        {"3", "03 ; XX ; ", "High Aggressivity ;  35,000 cfu/ml ;  ; "},
        {"12", "12 ; XX ; ", "Low Aggressivity ;  <25 cfu/ml ;  ; "},
        // Not the free-slot text, but worth nothing: a reading slot without a reaction.
        {" 0", "00 ; XX ; ", "Reaction Not Detected ; "},
        {"0", "00 ; XX ; ", "Reaction Not Detected ; "},
        {"x", "x ; XX ; ", "Reaction Not Detected ; "},
    };
    // Restored before each case, so every case edits just one field of the original document.
    const std::string before = document;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        document = before;
        setTesterField("~<SIRB~02>~", "D1", c.day);
        const std::string row = std::string(kWell4Prefix) + "IRB-KOLV-02; ; " + c.cells +
                                "00 ; xx ; 00 ; xx ; 00 ; xx ; 00 ; xx ; 00 ; xx ;  ; ";
        // The row is searched for inside the whole export, because the other testers' rows are
        // left unchecked.
        const std::string plain = SpreadsheetExport(document, "f", ticked({kWell4}), false);
        EXPECT_NE(plain.find(row + "\r\n"), std::string::npos) << plain;
        const std::string interpreted = SpreadsheetExport(document, "f", ticked({kWell4}), true);
        EXPECT_NE(interpreted.find(row + c.interpreted + "\r\n"), std::string::npos) << interpreted;
    }
}

// A CRLF and a lone CR each become a single blank, so the comment stays in its cell on the row's
// one line.
TEST_F(SpreadsheetExportTest, ACommentOnSeveralLinesStaysInItsCell) {
    ASSERT_TRUE(
        PutText(document, 0, "~<SN~Well 4>ESN~", "~<CO~", ">ECO~", "first line\r\nsecond\rthird"));
    const std::string exported = SpreadsheetExport(document, "f", ticked({kWell4}), false);
    EXPECT_NE(exported.find(" ; 22 C ; first line second third ; Standard Sample ; ; IRB-KOLV-01"),
              std::string::npos)
        << exported;
}

}  // namespace
}  // namespace kolv
