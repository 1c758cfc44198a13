/*
 * Turns the trend rows of one location into chart geometry by mapping every value to a fraction
 * from 0 to 1 of its axis: populations by log10 between 10^1 and 10^9, risks linearly up to 10,
 * and dates by day number inside a padded range. BuildTrendChart uses these maps to place one
 * marker per present reading and one risk point per dated row. Date ticks come from trying ever
 * larger month steps until few enough month starts fall inside the range. RowAtPoint runs the
 * placement back through MapToPlot, so a hit test agrees with any painter that also uses
 * MapToPlot.
 */
#include "trends/trend_chart.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include "interpret/population.h"
#include "store/document.h"

namespace kolv {
namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Steps of the date axis in months: 1, 2, 3 and 6 months, then 1, 2, 5, 10, 20, 50, ... years.
std::int64_t DateStep(int index) {
    constexpr std::array<std::int64_t, 4> kMonthSteps = {1, 2, 3, 6};
    constexpr std::array<std::int64_t, 3> kYearMantissas = {1, 2, 5};
    if (index < static_cast<int>(kMonthSteps.size())) {
        return kMonthSteps[static_cast<std::size_t>(index)];
    }
    // Past the four month steps, the index cycles through 1, 2 and 5 and gains a factor of ten
    // with each full cycle: index 4 gives 12 months, index 7 gives 10 years (120 months) and index
    // 9 gives 50 years (600 months).
    const int yearIndex = index - static_cast<int>(kMonthSteps.size());
    std::int64_t years = kYearMantissas[static_cast<std::size_t>(yearIndex % 3)];
    for (int decade = 0; decade < yearIndex / 3; ++decade) years *= 10;
    return years * 12;
}

// Months counted from January of year 0.
std::int64_t MonthCount(const CalendarDate& date) {
    // March 2006 gives 2006 * 12 + 2 = 24074.
    return static_cast<std::int64_t>(date.year) * 12 + (date.month - 1);
}

// The inverse of MonthCount for years 0 and later: 24074 gives 1 March 2006.
CalendarDate MonthStart(std::int64_t months) {
    return CalendarDate{static_cast<int>(months / 12), static_cast<int>(months % 12) + 1, 1};
}

// The inverse of DayNumber: it turns days since 1/1/1970 back into a civil date through
// std::chrono.
CalendarDate DateOfDay(std::int64_t day) {
    const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{day}}};
    return CalendarDate{static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
                        static_cast<int>(unsigned(ymd.day()))};
}

// Rounds toward minus infinity rather than toward zero: FloorDiv(-7, 3) is -3, where -7 / 3 is -2.
// This keeps an aligned value on or below its input.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

// The month starts inside the range that lie on a multiple of `step` months.
std::vector<std::int64_t> MonthStartsIn(const DateRange& range, std::int64_t step) {
    // Starts at the last multiple of `step` at or before the month that holds range.first, so that
    // candidate may lie before the range and is skipped. For a range from mid-March 2006 with step
    // 6, the walk starts at 24072 (January, skipped) and keeps 24078 (July 2006). Steps are
    // counted from year 0, so yearly steps fall on Januaries and two-year steps fall on even
    // years.
    const std::int64_t firstMonth = MonthCount(DateOfDay(range.first));
    std::vector<std::int64_t> months;
    for (std::int64_t m = FloorDiv(firstMonth, step) * step;; m += step) {
        const std::int64_t day = DayNumber(MonthStart(m));
        if (day > range.last) break;
        if (day >= range.first) months.push_back(m);
    }
    return months;
}

RiskLine MakeRiskLine(std::string name, Rgb colour) {
    RiskLine line;
    line.name = std::move(name);
    line.colour = colour;
    return line;
}

}  // namespace

std::vector<AxisTick> PopulationTicks() {
    std::vector<AxisTick> ticks;
    // Nine ticks, one for each power from 10^1 to 10^9, at fractions 0, 1/8, ... up to 1. Their
    // labels come from PopulationText through Trimmed.
    for (int power = kLowestPopulationPower; power <= kHighestPopulationPower; ++power) {
        const double value = std::pow(10.0, power);
        ticks.push_back(
            AxisTick{PopulationFraction(value), std::string(Trimmed(PopulationText(value))), {}});
    }
    return ticks;
}

double PopulationFraction(double cfuPerMl) {
    // This test also catches zero, negative values and NaN, which log10 cannot take, and puts them
    // at the bottom. For example, 1e5 gives (5 - 1) / 8 = 0.5.
    if (!(cfuPerMl > 0)) return 0;
    const double fraction = (std::log10(cfuPerMl) - kLowestPopulationPower) /
                            (kHighestPopulationPower - kLowestPopulationPower);
    return std::clamp(fraction, 0.0, 1.0);
}

std::vector<AxisTick> RiskTicks() {
    std::vector<AxisTick> ticks;
    // Gives six ticks, at 0, 2, 4, 6, 8 and 10.
    for (int figure = 0; figure <= static_cast<int>(kHighestRisk); figure += 2) {
        ticks.push_back(AxisTick{RiskFraction(figure), std::to_string(figure), {}});
    }
    return ticks;
}

double RiskFraction(double figure) {
    // NaN and infinite figures go to the bottom. Other figures are divided by 10 and clamped, so
    // 7.5 gives 0.75 and 12 gives 1.
    if (!std::isfinite(figure)) return 0;
    return std::clamp(figure / kHighestRisk, 0.0, 1.0);
}

std::int64_t DayNumber(const CalendarDate& date) {
    const std::chrono::year_month_day ymd{std::chrono::year{date.year},
                                          std::chrono::month{static_cast<unsigned>(date.month)},
                                          std::chrono::day{static_cast<unsigned>(date.day)}};
    // Dates before 1970 give negative day numbers.
    return std::chrono::sys_days{ymd}.time_since_epoch().count();
}

DateRange DateRangeOf(const CalendarDate& earliest, const CalendarDate& latest) {
    // Twenty days on either side leave room for the markers and hold at least one month start.
    constexpr std::int64_t kMinimumMargin = 20;
    // A latest date before the earliest is raised to it, so the span is never negative. The margin
    // stays at 20 days up to a 500-day span and is 4% of the span beyond that, so a 1000-day span
    // gets 40 days on each side.
    const std::int64_t first = DayNumber(earliest);
    const std::int64_t last = std::max(first, DayNumber(latest));
    const std::int64_t margin = std::max(kMinimumMargin, (last - first) / 25);
    return DateRange{first - margin, last + margin};
}

double DateFraction(const DateRange& range, const CalendarDate& date) {
    const double span = static_cast<double>(range.last - range.first);
    // A range of zero or negative length puts every date in the middle. Fractions are not clamped,
    // so a date outside the range lands outside 0..1.
    if (span <= 0) return 0.5;
    return static_cast<double>(DayNumber(date) - range.first) / span;
}

std::vector<AxisTick> DateTicks(const DateRange& range, int maxTicks) {
    // Tries the steps of DateStep from smallest up and keeps the first one that gives at most
    // maxTicks month starts. Raising maxTicks to at least 1 lets the loop end, because ever larger
    // steps eventually leave at most one start in the range.
    maxTicks = std::max(maxTicks, 1);
    std::vector<std::int64_t> months;
    std::int64_t step = 1;
    for (int index = 0;; ++index) {
        step = DateStep(index);
        months = MonthStartsIn(range, step);
        if (static_cast<int>(months.size()) <= maxTicks) break;
    }
    std::vector<AxisTick> ticks;
    for (std::size_t i = 0; i < months.size(); ++i) {
        const CalendarDate start = MonthStart(months[i]);
        AxisTick tick;
        tick.at = DateFraction(range, start);
        const std::string year = std::to_string(start.year);
        // With month steps, each tick is labelled with its month name and the year goes under the
        // first tick and under each January. Steps of 12 months or more are multiples of 12, so
        // they fall on Januaries and carry the year alone.
        if (step < 12) {
            tick.label = std::string(kMonthNames[static_cast<std::size_t>(start.month - 1)]);
            if (i == 0 || start.month == 1) tick.yearLabel = year;
        } else {
            tick.label = year;
        }
        ticks.push_back(std::move(tick));
    }
    return ticks;
}

Rgb SeriesColour(TesterType type) {
    switch (type) {
        case TesterType::IRB:
            return Rgb{150, 75, 0};  // rust brown
        case TesterType::SRB:
            return Rgb{0, 0, 0};
        case TesterType::SLYM:
            return Rgb{0, 128, 128};
        case TesterType::HAB:
            return Rgb{0, 60, 200};
        case TesterType::DN:
            return Rgb{140, 0, 160};
        case TesterType::APB:
            return Rgb{110, 110, 0};
        case TesterType::NA1:
        // NA1 and NA2 share the grey below.
        case TesterType::NA2:
            break;
    }
    return Rgb{90, 90, 90};
}

MarkerShape SeriesShape(TesterType type) {
    switch (type) {
        case TesterType::IRB:
            return MarkerShape::Circle;
        case TesterType::SRB:
            return MarkerShape::Square;
        case TesterType::SLYM:
            return MarkerShape::TriangleUp;
        case TesterType::HAB:
            return MarkerShape::Diamond;
        case TesterType::DN:
            return MarkerShape::TriangleDown;
        // APB, NA1 and NA2 all get the star shape; APB still keeps its own colour.
        case TesterType::APB:
        case TesterType::NA1:
        case TesterType::NA2:
            break;
    }
    return MarkerShape::Star;
}

std::string TrendTitle(std::string_view general, std::optional<std::string_view> specific,
                       const TrendRows& rows) {
    std::string title(Trimmed(general));
    if (specific) {
        title += " / ";
        title += Trimmed(*specific);
    } else {
        title += " (all specific locations)";
    }
    if (rows.rows.empty()) return title;
    // The first and last rows stand for the earliest and latest dates, so the rows are taken to be
    // in date order. Two equal date texts give ", on" with a single date.
    const std::string first = DateText(rows.rows.front().date);
    const std::string last = DateText(rows.rows.back().date);
    title += first == last ? ", on " + first : ", " + first + " to " + last;
    return title;
}

std::string UndatedNote(int undated) {
    if (undated <= 0) return {};
    if (undated == 1) return "1 sample without a readable start date is not shown.";
    return std::to_string(undated) + " samples without a readable start date are not shown.";
}

TrendChart BuildTrendChart(const TrendRows& rows, std::string title, bool risks) {
    TrendChart chart;
    chart.title = std::move(title);
    // The note and the population ticks are set even on an empty chart, so the painter can still
    // draw the axis and the note.
    chart.note = UndatedNote(rows.undated);
    chart.populationTicks = PopulationTicks();
    chart.empty = rows.rows.empty();
    if (chart.empty) return chart;
    chart.dates = DateRangeOf(rows.rows.front().date, rows.rows.back().date);

    // Series follow the order of kTrendTesterTypes, and only slots flagged in typesPresent get
    // one. Each series holds a marker for every row whose reading in that slot is present, in row
    // order, and marker.row points back to that row.
    for (std::size_t slot = 0; slot < kTrendTesterTypes.size(); ++slot) {
        if (!rows.typesPresent[slot]) continue;
        const TesterType type = kTrendTesterTypes[slot];
        TrendSeries series;
        series.type = type;
        series.shape = SeriesShape(type);
        series.line = SeriesColour(type);
        for (std::size_t r = 0; r < rows.rows.size(); ++r) {
            const TrendReading& reading = rows.rows[r].readings[slot];
            if (!reading.present) continue;
            TrendMarker marker;
            marker.row = r;
            marker.x = DateFraction(chart.dates, rows.rows[r].date);
            marker.reacted = reading.reacted();
            // A present reading without a reaction sits at the bottom with a white fill. A reacted
            // reading sits at its population's height and takes the colour of its aggressivity
            // class.
            marker.y = marker.reacted ? PopulationFraction(reading.populationValue) : 0;
            marker.fill = marker.reacted ? AggColour(reading.aggClass) : kWhite;
            series.markers.push_back(marker);
        }
        chart.series.push_back(std::move(series));
    }

    if (risks) {
        chart.riskTicks = RiskTicks();
        RiskLine corrosion = MakeRiskLine("Corrosion", Rgb{220, 90, 0});
        RiskLine plugging = MakeRiskLine("Plugging", Rgb{90, 90, 90});
        RiskLine health = MakeRiskLine("Health Risk", Rgb{200, 0, 90});
        // Each dated row gives a point on all three lines, including rows with no present reading.
        // RiskFraction keeps each figure within the 0 to 10 axis.
        for (const TrendRow& row : rows.rows) {
            const double x = DateFraction(chart.dates, row.date);
            corrosion.points.push_back({x, RiskFraction(row.risks.corrosion)});
            plugging.points.push_back({x, RiskFraction(row.risks.plugging)});
            health.points.push_back({x, RiskFraction(row.risks.health)});
        }
        chart.risks = {std::move(corrosion), std::move(plugging), std::move(health)};
    }
    return chart;
}

DevicePoint MapToPlot(const PlotArea& plot, double x, double y) {
    // The y value is flipped because device y grows downward. With top 20 and height 300, y 1 maps
    // to 20 and y 0 maps to 320.
    return DevicePoint{plot.left + x * plot.width, plot.top + (1.0 - y) * plot.height};
}

std::optional<std::size_t> RowAtPoint(const TrendChart& chart, const PlotArea& plot, double x,
                                      double y, double radius) {
    std::optional<std::size_t> found;
    // Only markers within `radius` can win, because `best` starts at radius squared; squared
    // distances avoid a square root. Since the test is `<=`, a later marker at an equal distance
    // replaces an earlier one. Order runs by series, then by marker.
    double best = radius * radius;
    for (const TrendSeries& series : chart.series) {
        for (const TrendMarker& marker : series.markers) {
            const DevicePoint at = MapToPlot(plot, marker.x, marker.y);
            const double d = (at.x - x) * (at.x - x) + (at.y - y) * (at.y - y);
            if (d <= best) {
                best = d;
                found = marker.row;
            }
        }
    }
    return found;
}

}  // namespace kolv
