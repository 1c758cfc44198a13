/*
 * Turns a Workbook into .xlsx bytes with libxlsxwriter and hands them to WriteFileSafely.
 * WriteXlsx makes a private scratch folder, starts the library's workbook there and creates three
 * shared formats. It then writes the Testers sheet and the File sheet through WriteSheet, which
 * sizes the columns, writes the heading row and passes each cell to WriteCell. Only the Testers
 * sheet reports progress; a stop frees the workbook unwritten, and otherwise it is closed, read
 * back from the scratch folder and written to the target path.
 */
#include "reports/xlsx_writer.h"

#include <stdlib.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "store/file_write.h"

namespace kolv {
namespace {

// Excel's built-in short date, shown in the form of the reader's own locale.
constexpr uint8_t kShortDateFormat = 14;
// The upper bound on a column width, in characters, so one long text cannot make a column
// arbitrarily wide.
constexpr double kMaxColumnWidth = 60;

// Characters, not bytes, of a UTF-8 text.
std::size_t Characters(std::string_view utf8) {
    // Counts every byte that is not a continuation byte (10xxxxxx), so "é", which is two bytes,
    // counts once.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::size_t ShownWidth(const WorkbookCell& cell) {
    switch (cell.kind) {
        case WorkbookCell::Kind::Text:
            return Characters(cell.text);
        case WorkbookCell::Kind::Number:
            // These are fixed estimates for cells the spreadsheet formats itself: 10 fits a
            // ten-character date and 5 fits hh:mm.
            return 12;
        case WorkbookCell::Kind::Date:
            return 10;
        case WorkbookCell::Kind::Time:
            return 5;
        case WorkbookCell::Kind::Empty:
            break;
    }
    return 0;
}

struct Formats {
    lxw_format* heading;
    lxw_format* date;
    lxw_format* time;
};

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A spreadsheet reads "_xHHHH_" in a stored text as the character HHHH; a text that holds those
// seven characters itself keeps them by escaping its underscore ("_x005F_").
std::string KeepEscapeLookalikes(const std::string& text) {
    std::string kept;
    std::size_t copied = 0;
    // Each match copies the text up to the underscore, adds "_x005F", and leaves the underscore to
    // be copied later, so "_x0041_" becomes "_x005F_x0041_". The search restarts one character on,
    // so overlapping candidates are still checked.
    for (std::size_t at = text.find("_x"); at != std::string::npos; at = text.find("_x", at + 1)) {
        if (at + 7 > text.size() || text[at + 6] != '_' ||
            !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at + 2),
                         text.begin() + static_cast<std::ptrdiff_t>(at + 6), IsHexDigit)) {
            continue;
        }
        kept.append(text, copied, at - copied).append("_x005F");
        copied = at;
    }
    // Every match appends to `kept`, so an empty result means nothing matched and the text is
    // returned as it is.
    if (kept.empty()) return text;
    return kept.append(text, copied, std::string::npos);
}

// Whether a spreadsheet can show the date as a date: from 1 March 1900 (its serial numbers are
// off by one before, where it counts a 29 February 1900) to the end of 9999.
bool SpreadsheetDate(const CalendarDate& date) {
    if (date.year < 1900 || date.year > 9999) return false;
    // 1900-02-28 falls before the range and is written as text; 1900-03-01 and later become dates.
    return date.year > 1900 || date.month >= 3;
}

std::string IsoDate(const CalendarDate& date) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
    return buffer;
}

lxw_error WriteCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const WorkbookCell& cell,
                    const Formats& formats) {
    switch (cell.kind) {
        case WorkbookCell::Kind::Text:
            // worksheet_write_string never reads the text as a formula, whatever it starts with.
            if (cell.text.find("_x") != std::string::npos) {
                return worksheet_write_string(sheet, row, column,
                                              KeepEscapeLookalikes(cell.text).c_str(), nullptr);
            }
            return worksheet_write_string(sheet, row, column, cell.text.c_str(), nullptr);
        case WorkbookCell::Kind::Number:
            return worksheet_write_number(sheet, row, column, cell.number, nullptr);
        case WorkbookCell::Kind::Date: {
            if (!SpreadsheetDate(cell.date)) {
                // Dates the spreadsheet cannot show are written as ISO text, so the value is kept
                // even though it is no longer a date.
                return worksheet_write_string(sheet, row, column, IsoDate(cell.date).c_str(),
                                              nullptr);
            }
            lxw_datetime when{cell.date.year,
                              static_cast<uint8_t>(cell.date.month),
                              static_cast<uint8_t>(cell.date.day),
                              0,
                              0,
                              0};
            // The time of day is left at midnight; the format shows only the date.
            return worksheet_write_datetime(sheet, row, column, &when, formats.date);
        }
        case WorkbookCell::Kind::Time:
            // A time is the day fraction written as a number, shown as hh:mm by its format.
            return worksheet_write_number(sheet, row, column, cell.number, formats.time);
        case WorkbookCell::Kind::Empty:
            break;
    }
    return LXW_NO_ERROR;
}

lxw_error WriteSheet(lxw_workbook* workbook, const WorkbookSheet& content, const Formats& formats,
                     const ReportProgress& progress, bool& stopped) {
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, content.name.c_str());
    if (sheet == nullptr) return LXW_ERROR_MEMORY_MALLOC_FAILED;
    // The column widths come from the whole sheet, before its rows.
    std::vector<std::size_t> widths(content.headings.size(), 0);
    for (std::size_t c = 0; c < content.headings.size(); ++c) {
        widths[c] = Characters(content.headings[c]);
    }
    for (const std::vector<WorkbookCell>& cells : content.rows) {
        for (std::size_t c = 0; c < cells.size() && c < widths.size(); ++c) {
            widths[c] = std::max(widths[c], ShownWidth(cells[c]));
        }
    }
    for (std::size_t c = 0; c < widths.size(); ++c) {
        // Two characters of padding are added, capped at kMaxColumnWidth: a column whose longest
        // entry has 20 characters gets width 22.
        const double width = std::min(kMaxColumnWidth, static_cast<double>(widths[c]) + 2);
        worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), width,
                             nullptr);
    }
    worksheet_freeze_panes(sheet, 1, 0);
    if (!content.headings.empty()) {
        // The filter runs from the heading row to the last data row, which is row rows.size()
        // because data starts at row 1.
        worksheet_autofilter(sheet, 0, 0, static_cast<lxw_row_t>(content.rows.size()),
                             static_cast<lxw_col_t>(content.headings.size() - 1));
    }

    for (std::size_t c = 0; c < content.headings.size(); ++c) {
        const lxw_error error = worksheet_write_string(
            sheet, 0, static_cast<lxw_col_t>(c), content.headings[c].c_str(), formats.heading);
        if (error != LXW_NO_ERROR) return error;
    }
    constexpr std::size_t kRowsPerReport = 1000;
    for (std::size_t r = 0; r < content.rows.size(); ++r) {
        // Progress is asked at rows 0, 1000, 2000 and so on, with the number of rows done so far,
        // so a stop can come before any data row is written.
        if (progress && r % kRowsPerReport == 0 && !progress(r, content.rows.size())) {
            stopped = true;
            return LXW_NO_ERROR;
        }
        const std::vector<WorkbookCell>& cells = content.rows[r];
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const lxw_error error = WriteCell(sheet, static_cast<lxw_row_t>(r + 1),
                                              static_cast<lxw_col_t>(c), cells[c], formats);
            if (error != LXW_NO_ERROR) return error;
        }
    }
    return LXW_NO_ERROR;
}

// A folder of its own for the library's work files and the finished workbook, removed with it.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::error_code ec;
        // mkdtemp replaces the trailing XXXXXX in place with a unique name and creates the folder;
        // on failure path_ stays empty.
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "kolv-xlsx-XXXXXX");
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace

std::optional<std::string> WriteXlsx(const Workbook& book, const std::string& path,
                                     const ReportProgress& progress) {
    ScratchFolder scratch;
    if (scratch.path().empty()) return std::string("No folder for temporary files can be made");
    // The library draws the workbook here first, so the file at `path` is touched only by
    // WriteFileSafely, once the whole workbook exists.
    const std::string drawn = scratch.path() + "/book.xlsx";

    lxw_workbook_options options{};
    options.tmpdir = const_cast<char*>(scratch.path().c_str());
    lxw_workbook* workbook = workbook_new_opt(drawn.c_str(), &options);
    if (workbook == nullptr) return std::string("The workbook could not be started");
    Formats formats{workbook_add_format(workbook), workbook_add_format(workbook),
                    workbook_add_format(workbook)};
    format_set_bold(formats.heading);
    format_set_num_format_index(formats.date, kShortDateFormat);
    format_set_num_format(formats.time, "hh:mm");

    bool stopped = false;
    lxw_error error = WriteSheet(workbook, book.testers, formats, progress, stopped);
    if (error == LXW_NO_ERROR && !stopped) {
        // The File sheet gets no progress, so only the Testers sheet can stop.
        error = WriteSheet(workbook, book.file, formats, {}, stopped);
    }
    if (stopped) {
        lxw_workbook_free(workbook);  // closing would pack the whole workbook first
        return std::string(kXlsxStopped);
    }
    // Close runs even after a writing error, to release the workbook; the earlier error is the one
    // reported.
    const lxw_error closed = workbook_close(workbook);
    if (error == LXW_NO_ERROR) error = closed;
    if (error != LXW_NO_ERROR) return std::string(lxw_strerror(error));

    std::ifstream in(drawn, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened sets failbit without eofbit, so it is reported rather than
    // written out as empty.
    if (!in.good() && !in.eof()) return std::string("The workbook could not be read back");
    return WriteFileSafely(path, bytes);
}

}  // namespace kolv
