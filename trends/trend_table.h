#pragma once
// The table under the trend chart: one row per sample in date order with its date, name, specific
// location and incubation temperature, the aggressivity and population of the first tester of
// each type present and, when asked for, the three risk figures. The same table is shown on
// screen, printed under the chart and written as CSV (RFC 4180, UTF-8).

#include <string>
#include <string_view>
#include <vector>

#include "interpret/aggressivity.h"
#include "store/tester_types.h"
#include "trends/trend_rows.h"

namespace kolv {

enum class TrendColumnKind {
    Date,
    Name,
    SpecificLocation,
    Temperature,
    Aggressivity,  // of `type`
    Population,    // of `type`
    Corrosion,
    Plugging,
    Health,
};

struct TrendColumn {
    TrendColumnKind kind = TrendColumnKind::Date;
    TesterType type = TesterType::IRB;  // for Aggressivity and Population
    std::string header;                 // "Start Date", "IRB Aggressivity", ...
    std::string shortHeader;            // on paper, where the columns are narrow: "IRB Aggr."
};

struct TrendTable {
    std::vector<TrendColumn> columns;
    // Windows-1252 texts, one row per TrendRows row in the same order.
    std::vector<std::vector<std::string>> cells;
    // The background of each cell: an aggressivity cell of a tester that reacted in the colour
    // of its class, as the tester grid paints the row; every other cell white.
    std::vector<std::vector<Rgb>> shades;
};

// The columns: Start Date, Sample Name, Specific Location, Incub. Temp., then for each type
// present its aggressivity ("High", "Medium", "Low", "No reaction", or empty without a tester of
// the type) and its population ("23.2 M", empty without a reaction), then with `risks` the
// Corrosion, Plugging and Health Risk figures ("7.2").
TrendTable MakeTrendTable(const TrendRows& rows, bool risks);

// The text of one cell.
std::string TrendCell(const TrendRow& row, const TrendColumn& column);

// The table as CSV: RFC 4180 (fields that hold a comma, a quote, CR or LF in quotes, quotes
// doubled, CR LF after every record, the header record first), in UTF-8 without a byte-order
// mark.
std::string TrendCsv(const TrendTable& table);

// What a trend is written as, by the file name's extension (any letter case).
enum class TrendFileKind { Png, Pdf, Csv, Unknown };
TrendFileKind TrendFileKindOf(std::string_view path);

}  // namespace kolv
