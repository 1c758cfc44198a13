/*
 * Lays out the ticked samples as typed spreadsheet cells: a "Testers" sheet with one row per
 * tester and a "File" sheet with the file's name and creation date and time. SpreadsheetWorkbook
 * fixes the headings first; AddSampleRows then appends rows whose cells must follow the column
 * order of TesterHeadings. Stored texts are Windows-1252 and become UTF-8 through TextCell. Dates,
 * times, temperatures and population counts become typed cells only when they parse, and otherwise
 * fall back to text, so no stored value is dropped.
 */
#include "reports/workbook.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "interpret/aggressivity.h"
#include "interpret/population.h"
#include "interpret/risks.h"
#include "store/data_file.h"
#include "store/document.h"
#include "store/number_text.h"
#include "store/text_codec.h"

namespace kolv {
namespace {

// One line of text in UTF-8: a line break inside a stored value becomes a blank, as in the
// export.
WorkbookCell TextCell(std::string_view cp1252) {
    // A text without a line break is converted directly, skipping the copy below.
    if (cp1252.find_first_of("\r\n") == std::string_view::npos) {
        return WorkbookCell::Text(Cp1252ToUtf8(cp1252));
    }
    std::string line;
    line.reserve(cp1252.size());
    for (std::size_t i = 0; i < cp1252.size(); ++i) {
        const char c = cp1252[i];
        if (c == '\r' || c == '\n') {
            // A CR LF pair becomes one blank, and each lone CR or LF becomes its own blank:
            // "a\r\nb" gives "a b", while "a\n\nb" gives "a  b".
            if (c == '\r' && i + 1 < cp1252.size() && cp1252[i + 1] == '\n') ++i;
            line.push_back(' ');
        } else {
            line.push_back(c);
        }
    }
    return WorkbookCell::Text(Cp1252ToUtf8(line));
}

// A stored date as a date, or as the text it is when it is not one.
WorkbookCell DateCell(std::string_view stored) {
    // The date is parsed from the trimmed text, but a text that fails to parse keeps its blanks.
    if (const std::optional<CalendarDate> date = ParseDateText(Trimmed(stored))) {
        WorkbookCell cell;
        cell.kind = WorkbookCell::Kind::Date;
        cell.date = *date;
        return cell;
    }
    return TextCell(stored);
}

WorkbookCell TimeCell(std::string_view stored) {
    if (const std::optional<double> fraction = DayFraction(stored)) {
        WorkbookCell cell;
        cell.kind = WorkbookCell::Kind::Time;
        cell.number = *fraction;
        return cell;
    }
    return TextCell(stored);
}

// "22 C" as 22; a temperature that does not start with a number stays text.
WorkbookCell TemperatureCell(std::string_view stored) {
    // A plain number passes at once. Otherwise the text before the first blank must be a number; a
    // text with no blank, or whose first word is not a number, stays text. The value is then read
    // by NumericValue from the whole stored text.
    if (!IsNumericText(stored)) {
        const std::string_view trimmed = Trimmed(stored);
        const std::size_t unit = trimmed.find(' ');
        if (unit == std::string_view::npos || !IsNumericText(trimmed.substr(0, unit))) {
            return TextCell(stored);
        }
    }
    return WorkbookCell::Number(NumericValue(stored));
}

// A day as its cell in the export shows it: at least two digits ("3" gives "03").
std::string DayText(std::string_view day) {
    if (!IsNumericText(day)) return std::string(Trimmed(day));
    // std::round takes halves away from zero, so "2.5" gives "03" and "-2.5" gives "-03".
    const double rounded = std::round(NumericValue(day)) + 0.0;  // no "-0"
    // Below 1e15 the value fits a long long exactly. The sign is written separately and the
    // padding goes on the magnitude, so "-3" gives "-03", not "0-3".
    if (std::abs(rounded) < 1e15) {
        const auto whole = static_cast<long long>(rounded);
        const unsigned long long magnitude =
            whole < 0 ? 0ULL - static_cast<unsigned long long>(whole) : whole;
        std::string text = whole < 0 ? "-" : "";
        if (magnitude < 10) text.push_back('0');
        text.append(std::to_string(magnitude));
        return text;
    }
    char buffer[48];
    // Huge values are printed by snprintf; the width of three on negatives leaves room for the
    // sign.
    std::snprintf(buffer, sizeof buffer, rounded < 0 ? "%03.0f" : "%02.0f", rounded);
    return buffer;
}

// The order here is the order in which AddSampleRows fills each row. It is nine sample columns,
// then KOLV Type and Result, then a day and code pair per reading slot (TL1, RC1, TL2, ...), then
// Note. With interpretations, three tester columns and three risk columns follow.
std::vector<std::string> TesterHeadings(bool interpretations) {
    std::vector<std::string> headings = {
        "Sample Name", "Specific Location", "General Location", "Date",        "Time",
        "Store Until", "Temperature (C)",   "Sample Comment",   "Sample Type", "KOLV Type",
        "Result"};
    for (int slot = 1; slot <= kReadingSlots; ++slot) {
        headings.push_back("TL" + std::to_string(slot));
        headings.push_back("RC" + std::to_string(slot));
    }
    headings.push_back("Note");
    if (interpretations) {
        for (const char* heading : {"Aggressivity", "Population Estimate", "Population (cfu/ml)",
                                    "Corrosion Risk", "Plugging Risk", "Health Risk"}) {
            headings.push_back(heading);
        }
    }
    return headings;
}

void AddSampleRows(WorkbookSheet& sheet, const ReportSample& sample, bool interpretations) {
    const std::size_t columns = sheet.headings.size();
    const std::string_view header = sample.header;
    const std::string_view temperature = SampleField(header, "TP");
    // Built once per sample and copied into every tester row of it.
    const std::vector<WorkbookCell> sampleCells = {
        TextCell(sample.name),
        TextCell(SampleField(header, "SL")),
        TextCell(SampleField(header, "GL")),
        DateCell(SampleField(header, "CD")),
        TimeCell(SampleField(header, "CT")),
        DateCell(SampleField(header, "SU")),
        TemperatureCell(temperature),
        TextCell(Trimmed(SampleField(header, "CO"))),
        TextCell(SampleTypeText(header)),
    };
    // The figures the panel shows (" 7.2"), not the float's binary neighbour (7.19999980926514).
    std::array<double, 3> risks{};
    if (interpretations) {
        // The risks come from all records of the sample, so each of its tester rows carries the
        // same three figures.
        const RiskFigures figures = RisksOfRecords(sample.records);
        risks = {std::strtod(RiskText(figures.corrosion).c_str(), nullptr),
                 std::strtod(RiskText(figures.plugging).c_str(), nullptr),
                 std::strtod(RiskText(figures.health).c_str(), nullptr)};
    }

    ForEachTester(sample.records, kReportTesterTypes, [&](TesterType, const TesterFields& tester) {
        std::vector<WorkbookCell>& row = sheet.rows.emplace_back();
        row.reserve(columns);
        row.assign(sampleCells.begin(), sampleCells.end());
        std::string kolvType(tester.type);
        kolvType.append("-KOLV-").append(tester.id);
        row.push_back(TextCell(kolvType));
        row.push_back(TextCell(tester.result));
        for (int slot = 1; slot <= kReadingSlots; ++slot) {
            const std::string_view day = tester.days[slot - 1];
            // A free slot writes placeholder texts instead of passing its stored day through
            // DayText.
            if (day == kFreeSlotDay) {
                row.push_back(WorkbookCell::Text("00"));
                row.push_back(WorkbookCell::Text("xx"));
                continue;
            }
            row.push_back(TextCell(DayText(day)));
            row.push_back(TextCell(Trimmed(tester.codes[slot - 1])));
        }
        row.push_back(TextCell(tester.note));

        if (interpretations) {
            if (const std::optional<TesterType> type = ReportTypeIn(tester.type)) {
                const std::string_view firstDay = tester.days[0];
                // A zero first day means no reaction: one text cell and two empty cells fill the
                // three tester columns, keeping the risk figures under their headings.
                if (NumericValue(firstDay) == 0) {
                    row.push_back(WorkbookCell::Text("Reaction Not Detected"));
                    row.resize(row.size() + 2);
                } else {
                    const int day = DayNumber(firstDay);
                    const std::string_view name = TypeName(*type);
                    const std::string_view population = Day2Pop(name, day);
                    row.push_back(TextCell(AggTX(name, temperature, day)));
                    row.push_back(TextCell(population));
                    // When PopulationCount finds no number, an empty cell keeps the column in
                    // place.
                    const std::optional<double> count = PopulationCount(population);
                    row.push_back(count ? WorkbookCell::Number(*count) : WorkbookCell{});
                }
            } else {
                row.resize(row.size() + 3);
            }
            for (const double figure : risks) row.push_back(WorkbookCell::Number(figure));
        }
    });
}

}  // namespace

std::optional<double> DayFraction(std::string_view time) {
    time = Trimmed(time);
    const std::size_t colon = time.find(':');
    // The hour is one or two characters before the colon, and exactly two characters follow it:
    // "7:05" and "07:05" pass, while "07:5", ":05" and "107:05" do not.
    if (colon == std::string_view::npos || colon == 0 || colon > 2 || time.size() != colon + 3) {
        return std::nullopt;
    }
    int parts[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        const std::string_view digits = k == 0 ? time.substr(0, colon) : time.substr(colon + 1);
        for (const char c : digits) {
            if (c < '0' || c > '9') return std::nullopt;
            parts[k] = parts[k] * 10 + (c - '0');
        }
    }
    if (parts[0] > 23 || parts[1] > 59) return std::nullopt;
    // Minutes since midnight over the 1440 minutes of a day: "7:05" is 425 / 1440, about 0.2951.
    return (parts[0] * 60 + parts[1]) / 1440.0;
}

std::optional<double> PopulationCount(std::string_view text) {
    text = Trimmed(text);
    double value = 0;
    bool digit = false;
    // Digits accumulate and commas are skipped, and the first other character ends the number.
    // "540,000 cfu/ml" stops at the blank with 540000, while "<25 cfu/ml" stops at once with no
    // digit.
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            digit = true;
        } else if (c != ',') {
            break;
        }
    }
    if (!digit) return std::nullopt;
    return value;
}

Workbook SpreadsheetWorkbook(std::string_view document, std::string_view fileName,
                             SamplePositions samples, bool interpretations) {
    // An empty progress never stops the loop, so the optional always holds a workbook here.
    return *SpreadsheetWorkbook(document, fileName, samples, interpretations, {});
}

std::optional<Workbook> SpreadsheetWorkbook(std::string_view document, std::string_view fileName,
                                            SamplePositions samples, bool interpretations,
                                            const ReportProgress& progress) {
    Workbook book;
    book.testers.name = "Testers";
    book.testers.headings = TesterHeadings(interpretations);
    std::size_t done = 0;
    // Each position counts toward progress even when ReportSampleAt reads nothing there. A stop
    // returns before the File sheet is built.
    for (const std::size_t position : samples) {
        if (const std::optional<ReportSample> sample = ReportSampleAt(document, position)) {
            AddSampleRows(book.testers, *sample, interpretations);
        }
        if (progress && !progress(++done, samples.size())) return std::nullopt;
    }

    book.file.name = "File";
    book.file.headings = {"Filename", "File Creation Date", "File Creation Time"};
    // The file's own date is written YYYY/MM/DD, which the date reader takes too.
    book.file.rows.push_back({TextCell(fileName), DateCell(FileCreationField(document, "DC")),
                              TimeCell(FileCreationField(document, "TC"))});
    return book;
}

}  // namespace kolv
