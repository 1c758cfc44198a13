// The trend painting routine: the markers in a rendered picture carry the colours of their
// aggressivity at the places the chart geometry gives, at any resolution; long tables go on
// further pages of a PDF of vector graphics, and a picture keeps to a bounded size.

#include "trends/trend_paint.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QRegularExpression>
#include <algorithm>

#include "tests/trends/trend_fixture.h"

namespace {

int ColourDistance(const QColor& a, const QColor& b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

QColor ToColor(kolv::Rgb c) { return QColor(c.red, c.green, c.blue); }

kolv::TrendRows RowsAt(const std::string& document, const char* general,
                       std::optional<std::string_view> specific) {
    const kolv::TrendLocations locations(document);
    return kolv::BuildTrendRows(document, locations.samplePositions(general, specific));
}

TEST(TrendPainter, MarkersAreFilledWithTheirAggressivityColours) {
    const std::string document = kolv::testing::WellHistory().document;
    const kolv::TrendRows rows = RowsAt(document, "North field", "Well 4");
    const kolv::TrendChart chart = kolv::BuildTrendChart(rows, "Well 4", true);
    const kolv::TrendTable table = kolv::MakeTrendTable(rows, true);

    // The fixture's markers: low, medium and high IRB, SLYM, and the open SRB marker.
    int open = 0;
    std::vector<kolv::Rgb> fills;
    for (const double dpi : {96.0, 192.0}) {
        SCOPED_TRACE(dpi);
        const QImage picture = RenderTrendPicture(chart, table, dpi);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.width(), qRound(1100 * dpi / 96));
        const double scale = dpi / 96;
        const QRectF plot = TrendPlotRect(chart, QRectF(0, 0, 1100, 520));
        for (const kolv::TrendSeries& series : chart.series) {
            for (const kolv::TrendMarker& marker : series.markers) {
                const kolv::DevicePoint at = kolv::MapToPlot(ToPlotArea(plot), marker.x, marker.y);
                const QPoint centre(qRound(at.x * scale), qRound(at.y * scale));
                SCOPED_TRACE(testing::Message()
                             << kolv::TypeName(series.type) << " row " << marker.row);
                EXPECT_LE(ColourDistance(picture.pixelColor(centre), ToColor(marker.fill)), 2);
                if (dpi == 96) fills.push_back(marker.fill);
                if (!marker.reacted && series.shape == kolv::MarkerShape::Square) {
                    // Open: white inside, its outline in the type's colour.
                    ++open;
                    // (the outline is antialiased: the darkest of three pixels across it)
                    const int rim = qRound((at.x + 0.9 * kTrendMarkerRadius) * scale);
                    int nearest = 255;
                    for (int x = rim - 1; x <= rim + 1; ++x) {
                        nearest =
                            std::min(nearest, ColourDistance(picture.pixelColor(x, centre.y()),
                                                             ToColor(series.line)));
                    }
                    EXPECT_LE(nearest, 40);
                }
            }
        }
    }
    EXPECT_EQ(open, 2);  // March's SRB tester, at both resolutions
    for (const int aggClass :
         {kolv::kHighAggressivity, kolv::kMediumAggressivity, kolv::kLowAggressivity}) {
        EXPECT_NE(std::find(fills.begin(), fills.end(), kolv::AggColour(aggClass)), fills.end());
    }
}

TEST(TrendPainter, LongTablesGoOnFurtherPdfPagesAndPicturesStayBounded) {
    kolv::testing::TrendFixture f;
    for (int i = 0; i < 60; ++i) {
        f.addSample("Bore " + std::to_string(i), "Hill", "Bore",
                    "1/" + std::to_string(i % 28 + 1) + "/" + std::to_string(2000 + i / 28));
        f.addTester("IRB", {{"03", "BC"}});
    }
    const kolv::TrendRows rows = RowsAt(f.document, "Hill", std::nullopt);
    ASSERT_EQ(rows.rows.size(), 60u);
    const kolv::TrendChart chart = kolv::BuildTrendChart(rows, "Hill", false);
    const kolv::TrendTable table = kolv::MakeTrendTable(rows, false);

    QString error;
    const QByteArray pdf = TrendPdfBytes(chart, table, DefaultTrendPageLayout(), &error);
    ASSERT_FALSE(pdf.isEmpty()) << error.toStdString();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_FALSE(pdf.contains("/Subtype /Image"));
    const int pages = int(QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page[^s]")));
    EXPECT_GE(pages, 2);

    // A picture of more rows than it takes is cut there, with a line saying so.
    kolv::TrendTable huge = table;
    huge.cells.resize(kMaxPictureRows + 500, table.cells.front());
    huge.shades.resize(kMaxPictureRows + 500, table.shades.front());
    kolv::TrendTable most = table;
    most.cells.resize(kMaxPictureRows, table.cells.front());
    most.shades.resize(kMaxPictureRows, table.shades.front());
    const QImage cut = RenderTrendPicture(chart, huge);
    ASSERT_FALSE(cut.isNull());
    EXPECT_GT(cut.height(), RenderTrendPicture(chart, most).height());
    EXPECT_LT(cut.height(), RenderTrendPicture(chart, most).height() + 40);
}

}  // namespace
