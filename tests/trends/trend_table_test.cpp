// The table under the trend chart and its CSV form.

#include "trends/trend_table.h"

#include <gtest/gtest.h>

#include "tests/trends/trend_fixture.h"

namespace {

// Builds the rows for one general location; nullopt for specific takes every specific location
// under it.
kolv::TrendRows RowsAt(const std::string& document, const char* general,
                       std::optional<std::string_view> specific) {
    const kolv::TrendLocations locations(document);
    return kolv::BuildTrendRows(document, locations.samplePositions(general, specific));
}

TEST(TrendTable, ColumnsForTheTypesPresentAndTheRisks) {
    const std::string document = kolv::testing::WellHistory().document;
    const kolv::TrendRows rows = RowsAt(document, "North field", "Well 4");
    // With risks on, three risk columns follow the four fixed columns and the two columns of each
    // type present.
    const kolv::TrendTable table = kolv::MakeTrendTable(rows, true);
    std::vector<std::string> headers;
    for (const kolv::TrendColumn& column : table.columns) headers.push_back(column.header);
    // Types appear in IRB, SRB, SLYM order, and only for types some row holds, so HAB, APB and DN
    // have no columns.
    EXPECT_EQ(headers, (std::vector<std::string>{
                           "Start Date", "Sample Name", "Specific Location", "Incub. Temp.",
                           "IRB Aggressivity", "IRB Population (cfu/ml)", "SRB Aggressivity",
                           "SRB Population (cfu/ml)", "SLYM Aggressivity",
                           "SLYM Population (cfu/ml)", "Corrosion", "Plugging", "Health Risk"}));
    // Four rows, not five: the undated sample is left out of the table as it is from the chart.
    ASSERT_EQ(table.cells.size(), 4u);
    // March: IRB reacted early, SRB not at all, no SLYM tester.
    EXPECT_EQ(table.cells[3],
              (std::vector<std::string>{"3/14/2006", "Well 4 March", "Well 4", "22 C", "High",
                                        "141 T", "No reaction", "", "", "", "2", "9", "0"}));
    // Shades use the same row and column indices as cells; column 4 is "IRB Aggressivity".
    EXPECT_EQ(table.shades[3][4], kolv::AggColour(kolv::kHighAggressivity));
    EXPECT_EQ(table.shades[3][6], kolv::kWhite);  // no reaction: no colour
    // Population cells stay white even when the aggressivity next to them is coloured.
    EXPECT_EQ(table.shades[3][5], kolv::kWhite);

    // Without risks the three risk columns go: 13 minus 3 gives 10.
    EXPECT_EQ(kolv::MakeTrendTable(rows, false).columns.size(), 10u);
}

TEST(TrendTable, CsvAfterRfc4180InUtf8) {
    kolv::testing::TrendFixture f;
    // A comma, quotes and a Windows-1252 letter in the texts.
    f.addSample("Tap \"B\", east", "Z\xFCrich", "Hahn, 2", "4/2/2006", "08:00", "12 C");
    f.addTester("SRB", {{"03", "BB"}});
    f.addSample("Caf\xE9 tap", "Z\xFCrich", "Hahn, 2", "4/1/2006");
    // Rows come out in date order, so the 4/1 sample precedes the 4/2 one even though it was added
    // later.
    const kolv::TrendRows rows = RowsAt(f.document, "Z\xFCrich", std::nullopt);
    // Fields holding a comma or a quote are enclosed in quotes with inner quotes doubled, and
    // single-byte letters become two-byte UTF-8. Each line ends in CRLF, and the sample without
    // testers gets empty aggressivity and population fields.
    EXPECT_EQ(kolv::TrendCsv(kolv::MakeTrendTable(rows, false)),
              "Start Date,Sample Name,Specific Location,Incub. Temp.,SRB Aggressivity,"
              "SRB Population (cfu/ml)\r\n"
              "4/1/2006,Caf\xC3\xA9 tap,\"Hahn, 2\",22 C,,\r\n"
              "4/2/2006,\"Tap \"\"B\"\", east\",\"Hahn, 2\",12 C,Medium,43.9 T\r\n");
    // With no rows, the output is only the header line, and risk columns are the only
    // type-independent extras.
    EXPECT_EQ(kolv::TrendCsv(kolv::MakeTrendTable(kolv::TrendRows(), true)),
              "Start Date,Sample Name,Specific Location,Incub. Temp.,Corrosion,Plugging,"
              "Health Risk\r\n");
}

// Only the extension of the last path component counts, in any letter case; a bare "png" or a
// ".pdf" directory gives Unknown.
TEST(TrendTable, FileKindByExtension) {
    const struct {
        const char* path;
        kolv::TrendFileKind kind;
    } cases[] = {
        {"a.png", kolv::TrendFileKind::Png},   {"/x/y/Trend.PDF", kolv::TrendFileKind::Pdf},
        {"t.Csv", kolv::TrendFileKind::Csv},   {"a.jpg", kolv::TrendFileKind::Unknown},
        {"png", kolv::TrendFileKind::Unknown}, {"dir.pdf/file", kolv::TrendFileKind::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(kolv::TrendFileKindOf(c.path), c.kind);
    }
}

}  // namespace
