#pragma once
// The spreadsheet workbook: the rows of the spreadsheet-ready export as typed cells, so that a
// spreadsheet opens them without an import dialog. Text stays text (a value that starts like a
// formula is never one), dates and times are real dates and times, the temperature and the
// population are numbers, and the day cells keep their two-digit text.
//
// This module only lays the cells out; reports/xlsx_writer writes them as an .xlsx file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date_text.h"
#include "reports/report_samples.h"

namespace kolv {

struct WorkbookCell {
    enum class Kind { Empty, Text, Number, Date, Time };
    Kind kind = Kind::Empty;
    std::string text;     // Text: UTF-8
    double number = 0;    // Number; Time: the fraction of a day
    CalendarDate date{};  // Date

    static WorkbookCell Text(std::string utf8) { return {Kind::Text, std::move(utf8), 0, {}}; }
    static WorkbookCell Number(double value) { return {Kind::Number, {}, value, {}}; }
};

struct WorkbookSheet {
    std::string name;
    std::vector<std::string> headings;  // the first row, UTF-8
    std::vector<std::vector<WorkbookCell>> rows;
};

struct Workbook {
    WorkbookSheet testers;  // one row per tester, as the export lists them
    WorkbookSheet file;     // the data file's name and creation date and time
};

// The workbook of the ticked samples, in the order given; the arguments are those of
// SpreadsheetExport, and the rows are the export's: one per IRB, SRB, SLYM, HAB and DN tester.
Workbook SpreadsheetWorkbook(std::string_view document, std::string_view fileName,
                             SamplePositions samples, bool interpretations);
// The same, telling `progress` after each sample; nothing when it asks to stop.
std::optional<Workbook> SpreadsheetWorkbook(std::string_view document, std::string_view fileName,
                                            SamplePositions samples, bool interpretations,
                                            const ReportProgress& progress);

// A stored time "hh:mm" as the fraction of a day, or nothing when it is not a time.
std::optional<double> DayFraction(std::string_view time);

// The number of a first-day population text such as "540,000 cfu/ml"; nothing for a bound such
// as "<25 cfu/ml" or an empty text.
std::optional<double> PopulationCount(std::string_view text);

}  // namespace kolv
