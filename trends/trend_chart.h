#pragma once
// The trend chart of one location as pure geometry: the populations of each tester type over the
// real date scale on a logarithmic axis, markers coloured by aggressivity, the optional risk
// lines on a 0 to 10 axis, the axis ticks and their labels, and which marker lies under a point.
// Positions are fractions of the plot area (x from the left, y from the bottom); the painter maps
// them to its device. Texts are Windows-1252 like the document they come from.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date_text.h"
#include "interpret/aggressivity.h"
#include "trends/trend_rows.h"

namespace kolv {

struct AxisTick {
    double at = 0;          // fraction of the axis, 0 to 1
    std::string label;      // "10 M", "Mar", "2006"
    std::string yearLabel;  // under a month label: the year at the first tick and each January
};

// ---- The population axis: 10^1 to 10^9 cfu/ml ------------------------------------------------

inline constexpr int kLowestPopulationPower = 1;
inline constexpr int kHighestPopulationPower = 9;

// One tick per power of ten, labelled as the program writes populations: "10", "100", "1 T",
// "10 T", "100 T", "1 M", "10 M", "100 M", "1 B".
std::vector<AxisTick> PopulationTicks();

// Where a population lies on the axis; values outside 10^1..10^9 (and no value) keep to its ends.
double PopulationFraction(double cfuPerMl);

// ---- The risk axis: 0 to 10 ------------------------------------------------------------------

inline constexpr double kHighestRisk = 10;

// 0, 2, 4, 6, 8, 10.
std::vector<AxisTick> RiskTicks();
double RiskFraction(double figure);

// ---- The date axis ---------------------------------------------------------------------------

// Days since 1/1/1970.
std::int64_t DayNumber(const CalendarDate& date);

// The days the date axis spans: the first and last sample date with a margin on both sides, so
// that even a single sample has a month start within it.
struct DateRange {
    std::int64_t first = 0;
    std::int64_t last = 1;
};
DateRange DateRangeOf(const CalendarDate& earliest, const CalendarDate& latest);
double DateFraction(const DateRange& range, const CalendarDate& date);

// Ticks at month starts inside the range, every 1, 2, 3 or 6 months or every 1, 2, 5, 10, ...
// years: the smallest step that gives at most `maxTicks` ticks (at least one is always given).
// Months are labelled "Jan" to "Dec" with the year under the first tick and under each January;
// yearly ticks are labelled with the year.
std::vector<AxisTick> DateTicks(const DateRange& range, int maxTicks);

// ---- The chart -------------------------------------------------------------------------------

enum class MarkerShape { Circle, Square, TriangleUp, Diamond, TriangleDown, Star };

struct TrendMarker {
    std::size_t row = 0;   // index into TrendRows::rows
    double x = 0;          // fraction of the plot width from the left
    double y = 0;          // fraction of the plot height from the bottom
    bool reacted = false;  // without a reaction: an open marker at the bottom
    Rgb fill = kWhite;     // the aggressivity class colour; white without a reaction
};

// The first testers of one type across the samples, joined by a line in date order.
struct TrendSeries {
    TesterType type = TesterType::IRB;
    MarkerShape shape = MarkerShape::Circle;
    Rgb line;
    std::vector<TrendMarker> markers;
};

struct TrendPoint {
    double x = 0;
    double y = 0;
};

// The corrosion, plugging or health figures of the samples.
struct RiskLine {
    std::string name;  // "Corrosion", "Plugging", "Health Risk"
    Rgb colour;
    std::vector<TrendPoint> points;
};

struct TrendChart {
    std::string title;  // the location and the date range
    std::string note;   // how many samples had no readable date; empty when none
    DateRange dates;
    std::vector<AxisTick> populationTicks;
    std::vector<AxisTick> riskTicks;  // empty without risks
    std::vector<TrendSeries> series;  // one per type present, in type order
    std::vector<RiskLine> risks;      // empty without risks
    bool empty = true;                // no sample with a readable date
};

inline constexpr std::string_view kPopulationAxisTitle = "Population (cfu/ml)";
inline constexpr std::string_view kRiskAxisTitle = "Risk (0 to 10)";
inline constexpr std::string_view kNoReactionText = "No reaction";
inline constexpr std::string_view kEmptyChartText =
    "No sample of this location has a readable start date.";

// The line colour and marker shape of a type.
Rgb SeriesColour(TesterType type);
MarkerShape SeriesShape(TesterType type);

// "North field / Well head, 1/9/2006 to 3/14/2007"; without a specific location
// "North field (all specific locations), ..."; one date gives "on 1/9/2006".
std::string TrendTitle(std::string_view general, std::optional<std::string_view> specific,
                       const TrendRows& rows);

// "2 samples without a readable start date are not shown."; empty for none.
std::string UndatedNote(int undated);

TrendChart BuildTrendChart(const TrendRows& rows, std::string title, bool risks);

// Where the plot lies on a device, in its units.
struct PlotArea {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

struct DevicePoint {
    double x = 0;
    double y = 0;
};
DevicePoint MapToPlot(const PlotArea& plot, double x, double y);

// The row of the marker nearest to (x, y) within `radius` (device units), or nothing. Where
// markers overlap, the one drawn last (on top) wins.
std::optional<std::size_t> RowAtPoint(const TrendChart& chart, const PlotArea& plot, double x,
                                      double y, double radius);

}  // namespace kolv
