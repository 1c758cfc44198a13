// The spreadsheet workbook: its typed cells, and the .xlsx file read back as a spreadsheet reads
// it.

#include "reports/workbook.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <QTemporaryDir>
#include <regex>

#include "reports/xlsx_writer.h"
#include "store/data_file.h"
#include "tests/reports/report_fixture.h"

namespace kolv {
namespace {

using testing::kBrunnen;
using testing::kWell4;
using Kind = WorkbookCell::Kind;

// Well 4 with the specific location "=1+1", which must stay text.
class WorkbookTest : public testing::ReportFixture {
  protected:
    // Finds Well 4's specific location by its exact stored form, searching from the sample's
    // start, and puts "=1+1" in its place. A failed search stops the test in SetUp before the test
    // body runs.
    void SetUp() override {
        ReportFixture::SetUp();
        const std::size_t well4 = ticked({kWell4}).front();
        const std::string location(SampleField(SampleHeaderView(document, well4), "SL"));
        const std::string stored = "~<SL~" + location + ">ESL~";
        const std::size_t at = document.find(stored, well4);
        ASSERT_NE(at, std::string::npos);
        document.replace(at, stored.size(), "~<SL~=1+1>ESL~");
    }

    // Index of a heading in the sheet. A missing heading records a failure that names it.
    static std::size_t Column(const WorkbookSheet& sheet, const std::string& heading) {
        const auto it = std::find(sheet.headings.begin(), sheet.headings.end(), heading);
        EXPECT_NE(it, sheet.headings.end()) << heading;
        return static_cast<std::size_t>(it - sheet.headings.begin());
    }
};

TEST_F(WorkbookTest, RowsAreTheExportsWithTypedCells) {
    const Workbook book =
        SpreadsheetWorkbook(document, "/data/wells.kv5", ticked({kWell4, kBrunnen}), true);
    const WorkbookSheet& sheet = book.testers;
    // Well 4: IRB-01, IRB-02, SRB-01, HAB-01 (APB is not listed); Brunnen: IRB-01, IRB-02, SLYM-01.
    ASSERT_EQ(sheet.rows.size(), 7u);
    // Every row has one cell per heading, so a column can be found by its heading alone.
    for (const auto& row : sheet.rows) EXPECT_EQ(row.size(), sheet.headings.size());

    const std::vector<WorkbookCell>& first = sheet.rows[0];
    EXPECT_EQ(first[Column(sheet, "Sample Name")].text, "Well 4");
    EXPECT_EQ(first[Column(sheet, "Specific Location")].kind, Kind::Text);
    EXPECT_EQ(first[Column(sheet, "Specific Location")].text, "=1+1");
    EXPECT_EQ(first[Column(sheet, "Date")].kind, Kind::Date);
    EXPECT_EQ(first[Column(sheet, "Time")].kind, Kind::Time);
    EXPECT_EQ(first[Column(sheet, "Temperature (C)")].kind, Kind::Number);
    EXPECT_EQ(first[Column(sheet, "Temperature (C)")].number, 22);
    EXPECT_EQ(first[Column(sheet, "KOLV Type")].text.rfind("IRB-KOLV-", 0), 0u);
    // TL1 stays text, so its leading zero in "02" survives. The "Population (cfu/ml)" column holds
    // the number parsed from the estimate text next to it.
    EXPECT_EQ(first[Column(sheet, "TL1")].kind, Kind::Text);
    EXPECT_EQ(first[Column(sheet, "TL1")].text, "02");
    EXPECT_EQ(first[Column(sheet, "RC1")].text, "BC");
    EXPECT_EQ(first[Column(sheet, "Population Estimate")].text, "140,000 cfu/ml");
    EXPECT_EQ(first[Column(sheet, "Population (cfu/ml)")].number, 140000);
    EXPECT_EQ(first[Column(sheet, "Corrosion Risk")].kind, Kind::Number);
    EXPECT_EQ(first[Column(sheet, "Corrosion Risk")].number, 7.2);  // as the panel shows it
    // IRB-02 has no reaction.
    EXPECT_EQ(sheet.rows[1][Column(sheet, "Aggressivity")].text, "Reaction Not Detected");
    EXPECT_EQ(sheet.rows[1][Column(sheet, "Population (cfu/ml)")].kind, Kind::Empty);
    // The Windows-1252 name arrives as UTF-8.
    EXPECT_EQ(sheet.rows[4][0].text, "Brunnen Z\xC3\xBCrich");

    // Without interpretations the last tester heading is "Note". The File sheet's first row holds
    // the path and a date cell.
    const Workbook plain =
        SpreadsheetWorkbook(document, "/data/wells.kv5", ticked({kWell4}), false);
    EXPECT_EQ(plain.testers.headings.back(), "Note");
    EXPECT_EQ(plain.file.rows.at(0).at(0).text, "/data/wells.kv5");
    EXPECT_EQ(plain.file.rows.at(0).at(1).kind, Kind::Date);
}

TEST(WorkbookCells, TimesAndPopulationCounts) {
    // A time needs an hour from 0 to 23 and two-digit minutes. " 0:00" shows that a blank before a
    // one-digit hour is accepted. 09:15 is 555 minutes, that is 555/1440 of a day.
    const struct {
        const char* time;
        std::optional<double> fraction;
    } times[] = {{"09:15", (9 * 60 + 15) / 1440.0},
                 {" 0:00", 0.0},
                 {"23:59", 1439 / 1440.0},
                 {"24:00", std::nullopt},
                 {"9:5", std::nullopt},
                 {"", std::nullopt},
                 {"ab:cd", std::nullopt}};
    for (const auto& c : times) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(DayFraction(c.time), c.fraction);
    }
    // PopulationCount drops thousands commas. A bound such as "<25" has no count.
    EXPECT_EQ(PopulationCount("6,800,000 cfu/ml"), 6800000.0);
    EXPECT_EQ(PopulationCount("25 cfu/ml"), 25.0);
    EXPECT_EQ(PopulationCount("<25 cfu/ml"), std::nullopt);
    EXPECT_EQ(PopulationCount(""), std::nullopt);
}

// The file a spreadsheet opens: the worksheet and shared strings read back from the archive.
std::string ArchiveEntry(const std::string& path, const char* entry) {
    // Opens the archive read-only with libzip. It returns empty text if the archive cannot be
    // opened or the entry is absent. Reading stops when zip_fread returns 0 at the end or -1 on an
    // error. zip_discard then closes the archive without writing anything back.
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (archive == nullptr) return {};
    std::string text;
    if (zip_file_t* file = zip_fopen(archive, entry, 0)) {
        char buffer[4096];
        for (zip_int64_t n; (n = zip_fread(file, buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        zip_fclose(file);
    }
    zip_discard(archive);
    return text;
}

TEST_F(WorkbookTest, TheXlsxFileHoldsTextDatesAFrozenFilteredHeadingAndNoFormula) {
    // The temporary folder and the file in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const std::string path = dir.filePath("wells.xlsx").toStdString();
    const Workbook book = SpreadsheetWorkbook(document, "wells.kv5", ticked({kWell4}), true);
    // WriteXlsx returns no value on success and a message otherwise.
    ASSERT_EQ(WriteXlsx(book, path), std::nullopt);

    const std::string sheet = ArchiveEntry(path, "xl/worksheets/sheet1.xml");
    const std::string strings = ArchiveEntry(path, "xl/sharedStrings.xml");
    ASSERT_FALSE(sheet.empty());
    EXPECT_EQ(sheet.find("<f>"), std::string::npos);                      // no cell is a formula
    // The text may be stored inline or among the shared strings, so both parts are searched.
    EXPECT_NE((sheet + strings).find("<t>=1+1</t>"), std::string::npos);  // inline or shared
    // The heading row is frozen, with ySplit 1 leaving one row above the split, and an autofilter
    // starts at A1.
    EXPECT_NE(sheet.find("state=\"frozen\""), std::string::npos);
    EXPECT_NE(sheet.find("ySplit=\"1\""), std::string::npos);
    EXPECT_NE(sheet.find("<autoFilter ref=\"A1:"), std::string::npos);
    EXPECT_NE(sheet.find("<col "), std::string::npos);  // widths fitted
    // The sample's date 3/14/2006 is the serial number 38790 in a date style, not text.
    std::smatch date;
    // The sample's date is column D of the first data row. Group 2 captures the stored value.
    ASSERT_TRUE(
        std::regex_search(sheet, date, std::regex("<c r=\"D2\" s=\"([0-9]+)\"><v>([0-9.]+)</v>")))
        << sheet.substr(0, 2000);
    EXPECT_EQ(date[2], "38790");
    const std::string styles = ArchiveEntry(path, "xl/styles.xml");
    // numFmtId 14 is SpreadsheetML's built-in short date format.
    EXPECT_NE(styles.find("numFmtId=\"14\""), std::string::npos);
    EXPECT_NE(ArchiveEntry(path, "xl/workbook.xml").find("name=\"File\""), std::string::npos);

    // A folder that cannot take the file: the reason comes back and nothing is left behind.
    EXPECT_NE(WriteXlsx(book, dir.filePath("missing/wells.xlsx").toStdString()), std::nullopt);
}

// Texts a spreadsheet would read otherwise, and a date it cannot hold, read back as they were.
TEST(WorkbookFile, ControlCharactersEscapesAndEarlyDatesReadBackAsWritten) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("odd.xlsx").toStdString();
    Workbook book;
    book.testers.name = "Testers";
    book.testers.headings = {"Text", "Escape", "Date"};
    WorkbookCell early;
    early.kind = Kind::Date;
    // This date lies before the first day that spreadsheet serial numbers count from, so it cannot
    // be stored as a number.
    early.date = {1899, 12, 31};
    // The literal is split so that "b" is not read as a further hex digit of "\x01".
    book.testers.rows.push_back({WorkbookCell::Text("a\x01"
                                                    "b"),
                                 WorkbookCell::Text("_x0041_ & <b>"), early});
    book.file.name = "File";
    ASSERT_EQ(WriteXlsx(book, path), std::nullopt);

    const std::string strings = ArchiveEntry(path, "xl/sharedStrings.xml");
    // A control byte is written as the escape _x0001_.
    EXPECT_NE(strings.find("<t>a_x0001_b</t>"), std::string::npos) << strings;
    // A literal "_x0041_" gets its leading underscore escaped as _x005F_, so it reads back as
    // typed. "&", "<" and ">" become entities.
    EXPECT_NE(strings.find("<t>_x005F_x0041_ &amp; &lt;b&gt;</t>"), std::string::npos) << strings;
    EXPECT_NE(strings.find("<t>1899-12-31</t>"), std::string::npos);
    // The early date comes back as a shared string in year-month-day form, marked t="s" in cell
    // C2.
    EXPECT_NE(ArchiveEntry(path, "xl/worksheets/sheet1.xml").find("<c r=\"C2\" t=\"s\">"),
              std::string::npos);
}

// Stopped while the rows are laid out, the workbook writes nothing and says it stopped.
TEST(WorkbookFile, AStoppedWorkbookWritesNothing) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("stopped.xlsx").toStdString();
    Workbook book;
    book.testers.name = "Testers";
    book.testers.headings = {"Text"};
    // 2500 rows are enough for progress to be reported at 0 rows and again at 1000.
    book.testers.rows.assign(2500, {WorkbookCell::Text("row")});
    book.file.name = "File";
    std::vector<std::size_t> told;
    // The first call returns true and the second false, so writing stops at the second progress
    // report. WriteXlsx then returns kXlsxStopped and leaves no file at the path.
    const auto stopAtTheSecond = [&](std::size_t done, std::size_t total) {
        EXPECT_EQ(total, 2500u);
        told.push_back(done);
        return told.size() < 2;
    };
    EXPECT_EQ(WriteXlsx(book, path, stopAtTheSecond), std::string(kXlsxStopped));
    EXPECT_EQ(told, (std::vector<std::size_t>{0, 1000}));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

}  // namespace
}  // namespace kolv
