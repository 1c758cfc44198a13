// The geometry of the trend chart: the axes and their labels, where markers lie and what colour
// they are, and which marker a click hits.

#include "trends/trend_chart.h"

#include <gtest/gtest.h>

#include "tests/trends/trend_fixture.h"

namespace {

using kolv::AxisTick;
using kolv::CalendarDate;

std::vector<std::string> Labels(const std::vector<AxisTick>& ticks) {
    std::vector<std::string> labels;
    for (const AxisTick& tick : ticks) {
        labels.push_back(tick.yearLabel.empty() ? tick.label : tick.label + "/" + tick.yearLabel);
    }
    return labels;
}

kolv::TrendRows WellRows(const std::string& document) {
    const kolv::TrendLocations locations(document);
    return kolv::BuildTrendRows(document, locations.samplePositions("North field", "Well 4"));
}

TEST(TrendAxes, PopulationAndRiskTicks) {
    const std::vector<AxisTick> ticks = kolv::PopulationTicks();
    EXPECT_EQ(Labels(ticks), (std::vector<std::string>{"10", "100", "1 T", "10 T", "100 T", "1 M",
                                                       "10 M", "100 M", "1 B"}));
    for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i].at, i / 8.0, 1e-12);

    const struct {
        double cfu;
        double at;
    } positions[] = {{1e5, 0.5}, {10, 0}, {1e9, 1}, {5, 0}, {0, 0}, {-1, 0}, {1e11, 1}};
    for (const auto& p : positions) {
        SCOPED_TRACE(p.cfu);
        EXPECT_NEAR(kolv::PopulationFraction(p.cfu), p.at, 1e-12);
    }
    EXPECT_EQ(Labels(kolv::RiskTicks()), (std::vector<std::string>{"0", "2", "4", "6", "8", "10"}));
    EXPECT_DOUBLE_EQ(kolv::RiskFraction(7.2), 0.72);
    EXPECT_DOUBLE_EQ(kolv::RiskFraction(-0.9), 0);
}

TEST(TrendAxes, DateTicksByMonthAndYear) {
    const struct {
        CalendarDate first, last;
        int maxTicks;
        std::vector<std::string> labels;
    } cases[] = {
        // One sample still spans a month start.
        {{2006, 3, 14}, {2006, 3, 14}, 10, {"Mar/2006", "Apr"}},
        {{2006, 1, 12}, {2006, 1, 30}, 10, {"Jan/2006", "Feb"}},
        // Across a new year the year stands under January.
        {{2005, 11, 20}, {2006, 2, 10}, 10, {"Nov/2005", "Dec", "Jan/2006", "Feb", "Mar"}},
        // The smallest step that keeps to the number of ticks: 1, 2, 3, 6 months, 1, 2, 5 years.
        {{2006, 1, 10}, {2006, 12, 20}, 6, {"Jan/2006", "Apr", "Jul", "Oct", "Jan/2007"}},
        {{2006, 1, 10},
         {2008, 12, 20},
         8,
         {"Jan/2006", "Jul", "Jan/2007", "Jul", "Jan/2008", "Jul", "Jan/2009"}},
        {{2006, 1, 10}, {2008, 12, 20}, 4, {"2006", "2007", "2008", "2009"}},
        {{2006, 1, 10}, {2008, 12, 20}, 3, {"2006", "2008"}},
        {{2000, 6, 1}, {2015, 6, 1}, 5, {"2000", "2005", "2010", "2015"}},
        {{2006, 1, 10}, {2006, 6, 10}, 0, {"Jan/2006"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(kolv::DateText(c.first) + " to " + kolv::DateText(c.last) + " in " +
                     std::to_string(c.maxTicks));
        const kolv::DateRange range = kolv::DateRangeOf(c.first, c.last);
        const std::vector<AxisTick> ticks = kolv::DateTicks(range, c.maxTicks);
        EXPECT_EQ(Labels(ticks), c.labels);
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_GE(ticks[i].at, 0);
            EXPECT_LE(ticks[i].at, 1);
            if (i > 0) {
                EXPECT_GT(ticks[i].at, ticks[i - 1].at);
            }
        }
        // The samples lie inside the axis, the earlier one to the left.
        EXPECT_GT(kolv::DateFraction(range, c.first), 0);
        EXPECT_LT(kolv::DateFraction(range, c.last), 1);
        EXPECT_LE(kolv::DateFraction(range, c.first), kolv::DateFraction(range, c.last));
    }
}

TEST(TrendChart, MarkersOnTheDateScaleInTheirAggressivityColours) {
    const std::string document = kolv::testing::WellHistory().document;
    const kolv::TrendRows rows = WellRows(document);
    const kolv::TrendChart chart = kolv::BuildTrendChart(rows, "title", false);
    EXPECT_FALSE(chart.empty);
    EXPECT_EQ(chart.note, "1 sample without a readable start date is not shown.");
    EXPECT_TRUE(chart.risks.empty());
    EXPECT_TRUE(chart.riskTicks.empty());
    ASSERT_EQ(chart.series.size(), 3u);  // IRB, SRB, SLYM: the types present
    EXPECT_EQ(chart.series[0].type, kolv::TesterType::IRB);
    EXPECT_EQ(chart.series[2].type, kolv::TesterType::SLYM);

    // IRB: Feb am (day 9, low), Feb pm (day 6, medium), March (day 2, high).
    const std::vector<kolv::TrendMarker>& irb = chart.series[0].markers;
    ASSERT_EQ(irb.size(), 3u);
    EXPECT_EQ(irb[0].fill, kolv::AggColour(kolv::kLowAggressivity));
    EXPECT_EQ(irb[1].fill, kolv::AggColour(kolv::kMediumAggressivity));
    EXPECT_EQ(irb[2].fill, kolv::AggColour(kolv::kHighAggressivity));
    // Two samples on one date share their place on the date scale; the dates are to scale:
    // February 1 lies 22 days after January 10, March 14 another 41 days on.
    EXPECT_DOUBLE_EQ(irb[0].x, irb[1].x);
    const double perDay = (irb[2].x - irb[0].x) / 41;
    EXPECT_NEAR(irb[0].x - chart.series[1].markers[0].x, 22 * perDay, 1e-12);
    EXPECT_DOUBLE_EQ(irb[2].y, kolv::PopulationFraction(141000));

    // SRB in March had no reaction: an open marker at the bottom.
    const kolv::TrendMarker& open = chart.series[1].markers.back();
    EXPECT_FALSE(open.reacted);
    EXPECT_EQ(open.y, 0);
    EXPECT_EQ(open.fill, kolv::kWhite);

    const kolv::TrendChart withRisks = kolv::BuildTrendChart(rows, "title", true);
    ASSERT_EQ(withRisks.risks.size(), 3u);
    EXPECT_EQ(withRisks.risks[1].name, "Plugging");
    ASSERT_EQ(withRisks.risks[1].points.size(), rows.rows.size());
    EXPECT_DOUBLE_EQ(withRisks.risks[1].points.back().y, 0.9);

    const kolv::TrendChart empty = kolv::BuildTrendChart(kolv::TrendRows(), "title", true);
    EXPECT_TRUE(empty.empty);
    EXPECT_TRUE(empty.series.empty());
}

TEST(TrendChart, TitleNamesTheLocationAndTheDates) {
    const std::string document = kolv::testing::WellHistory().document;
    const kolv::TrendRows rows = WellRows(document);
    EXPECT_EQ(kolv::TrendTitle("North field", "Well 4", rows),
              "North field / Well 4, 1/10/2006 to 3/14/2006");
    kolv::TrendRows one = rows;
    one.rows.resize(1);
    EXPECT_EQ(kolv::TrendTitle("North field", std::nullopt, one),
              "North field (all specific locations), on 1/10/2006");
    EXPECT_EQ(kolv::TrendTitle("North field", "Well 4", kolv::TrendRows()), "North field / Well 4");
    EXPECT_EQ(kolv::UndatedNote(0), "");
    EXPECT_EQ(kolv::UndatedNote(3), "3 samples without a readable start date are not shown.");
}

TEST(TrendChart, AClickHitsTheNearestMarkerOnTop) {
    kolv::TrendChart chart;
    kolv::TrendSeries first;
    first.markers = {{0, 0.5, 0.5, true, kolv::kWhite}, {1, 0.6, 0.5, true, kolv::kWhite}};
    kolv::TrendSeries second;  // drawn after the first: on top where they overlap
    second.markers = {{2, 0.5, 0.5, true, kolv::kWhite}};
    chart.series = {first, second};
    const kolv::PlotArea plot{100, 50, 200, 100};  // x 100..300, y 50..150

    EXPECT_EQ(kolv::MapToPlot(plot, 0.5, 0.5).x, 200);
    EXPECT_EQ(kolv::MapToPlot(plot, 0.5, 0.25).y, 125);
    const struct {
        double x, y;
        std::optional<std::size_t> row;
    } clicks[] = {
        {200, 100, 2},             // both on this spot: the one on top
        {203, 102, 2},             // near it
        {219, 100, 1},             // nearer the marker at x 0.6 (220)
        {200, 109, std::nullopt},  // beyond the radius
        {10, 10, std::nullopt},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(kolv::RowAtPoint(chart, plot, c.x, c.y, 8), c.row);
    }
}

}  // namespace
