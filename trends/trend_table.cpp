/*
 * Turns trend rows into the trend table and its CSV text, and picks an output format from a file
 * name. MakeTrendTable lays out the columns once: four fixed ones, then an aggressivity and a
 * population column for each tester type some row has, then optionally the three risk columns. It
 * fills every cell through TrendCell, with a background shade beside it. TrendCsv writes the long
 * headers and the cells as CSV records, converting each field from Windows-1252 to UTF-8.
 */
#include "trends/trend_table.h"

#include "interpret/risks.h"
#include "store/document.h"
#include "store/text_codec.h"
#include "trends/trend_chart.h"

namespace kolv {
namespace {

void AppendCsvField(std::string& csv, std::string_view cp1252) {
    // The test for quoting is made on the converted text, which is also what gets written. The
    // field He said "hi" is written as "He said ""hi""", while a plain field is written bare.
    const std::string text = Cp1252ToUtf8(cp1252);
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        csv += text;
        return;
    }
    csv += '"';
    for (const char c : text) {
        if (c == '"') csv += '"';
        csv += c;
    }
    csv += '"';
}

void AppendCsvRecord(std::string& csv, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) csv += ',';
        AppendCsvField(csv, fields[i]);
    }
    // CR LF ends every record, the last one included.
    csv += "\r\n";
}

std::string RiskCell(float figure) { return std::string(Trimmed(RiskText(figure))); }

}  // namespace

TrendTable MakeTrendTable(const TrendRows& rows, bool risks) {
    TrendTable table;
    using enum TrendColumnKind;
    table.columns = {{Date, TesterType::IRB, "Start Date", "Start Date"},
                     {Name, TesterType::IRB, "Sample Name", "Sample Name"},
                     {SpecificLocation, TesterType::IRB, "Specific Location", "Specific Location"},
                     {Temperature, TesterType::IRB, "Incub. Temp.", "Temp."}};
    // Columns come in kTrendTesterTypes order, and a type that no row has gets no columns at all.
    for (std::size_t slot = 0; slot < kTrendTesterTypes.size(); ++slot) {
        if (!rows.typesPresent[slot]) continue;
        const TesterType type = kTrendTesterTypes[slot];
        const std::string name(TypeName(type));
        table.columns.push_back({Aggressivity, type, name + " Aggressivity", name + " Aggr."});
        table.columns.push_back(
            {Population, type, name + " Population (cfu/ml)", name + " cfu/ml"});
    }
    if (risks) {
        table.columns.push_back({Corrosion, TesterType::IRB, "Corrosion", "Corr."});
        table.columns.push_back({Plugging, TesterType::IRB, "Plugging", "Plug."});
        table.columns.push_back({Health, TesterType::IRB, "Health Risk", "Health"});
    }
    table.cells.reserve(rows.rows.size());
    table.shades.reserve(rows.rows.size());
    for (const TrendRow& row : rows.rows) {
        std::vector<std::string> cells;
        std::vector<Rgb> shades;
        cells.reserve(table.columns.size());
        shades.reserve(table.columns.size());
        for (const TrendColumn& column : table.columns) {
            cells.push_back(TrendCell(row, column));
            const TrendReading& reading = row.readings[TrendTypeSlot(column.type)];
            // Only an aggressivity cell of a tester that reacted is coloured; cells of absent
            // testers and non-reacting testers stay white.
            shades.push_back(column.kind == Aggressivity && reading.reacted()
                                 ? AggColour(reading.aggClass)
                                 : kWhite);
        }
        table.cells.push_back(std::move(cells));
        table.shades.push_back(std::move(shades));
    }
    return table;
}

std::string TrendCell(const TrendRow& row, const TrendColumn& column) {
    // The reading is looked up for every column, but only the aggressivity and population cases
    // use it.
    const TrendReading& reading = row.readings[TrendTypeSlot(column.type)];
    switch (column.kind) {
        case TrendColumnKind::Date:
            return DateText(row.date);
        case TrendColumnKind::Name:
            return row.name;
        case TrendColumnKind::SpecificLocation:
            return row.specificLocation;
        case TrendColumnKind::Temperature:
            return row.temperature;
        case TrendColumnKind::Aggressivity:
            // No tester gives an empty cell, a tester without a reaction gives kNoReactionText,
            // and a reaction gives its class word.
            if (!reading.present) return {};
            return std::string(reading.reacted() ? AggClassWord(reading.aggClass)
                                                 : kNoReactionText);
        case TrendColumnKind::Population:
            // population is already empty without a reaction, so no check is made here.
            return reading.population;
        case TrendColumnKind::Corrosion:
            return RiskCell(row.risks.corrosion);
        case TrendColumnKind::Plugging:
            return RiskCell(row.risks.plugging);
        case TrendColumnKind::Health:
            return RiskCell(row.risks.health);
    }
    return {};
}

std::string TrendCsv(const TrendTable& table) {
    std::string csv;
    std::vector<std::string> headers;
    headers.reserve(table.columns.size());
    // The header record uses the long headers, not the short ones meant for paper.
    for (const TrendColumn& column : table.columns) headers.push_back(column.header);
    AppendCsvRecord(csv, headers);
    for (const std::vector<std::string>& row : table.cells) AppendCsvRecord(csv, row);
    return csv;
}

}  // namespace kolv

namespace kolv {

TrendFileKind TrendFileKindOf(std::string_view path) {
    // Only '/' separates folders here, so a dot in a folder name is never taken as the extension:
    // "out.v2/trend" is Unknown.
    const std::size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos) return TrendFileKind::Unknown;
    std::string suffix(name.substr(dot + 1));
    // Only ASCII letters are lowered, which is enough for the three known suffixes. "Trend.PDF"
    // gives Pdf, and a name ending in a dot has an empty suffix and gives Unknown.
    for (char& c : suffix) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (suffix == "png") return TrendFileKind::Png;
    if (suffix == "pdf") return TrendFileKind::Pdf;
    if (suffix == "csv") return TrendFileKind::Csv;
    return TrendFileKind::Unknown;
}

}  // namespace kolv
