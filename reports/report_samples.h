#pragma once
// What the report builders share: the ticked samples, each read inside its own span; the file
// header's creation date and time; the sample-type text with its pump-time list; the walk over a
// sample's testers in type order; and the numbers as the reports read them.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/tester_types.h"

namespace kolv {

// The ticked samples of a report: the positions of their "~<START SAMPLE~" markers in the
// document, in the order of the sample list. A position where no sample starts is passed over.
using SamplePositions = std::span<const std::size_t>;

// The tester types that the text report and the export list, in their order. APB and the spare
// types never appear there.
inline constexpr std::array<TesterType, 5> kReportTesterTypes = {
    TesterType::IRB, TesterType::SRB, TesterType::SLYM, TesterType::HAB, TesterType::DN};

// The report type whose name a tester's stored type text contains, tried in the order IRB, SRB,
// HAB, SLYM, DN; nothing when it contains none of them.
std::optional<TesterType> ReportTypeIn(std::string_view typeText);

// Carriage return and line feed, which end every line of a report file.
inline constexpr std::string_view kCrLf = "\r\n";

// One ticked sample, read only inside its own span.
struct ReportSample {
    std::string_view header;   // from its start marker up to its records section
    std::string_view records;  // from its "~<START RECORDS~" to the end of its span
    std::string_view name;     // its SN field, trimmed
};

// The sample whose start marker is at `position`, or nothing when no sample starts there.
std::optional<ReportSample> ReportSampleAt(std::string_view document, std::size_t position);

// A field of the file header written by New, "DC" or "TC": the text from its opening mark
// "~<DC~" up to the next ">". Empty when it is missing.
std::string_view FileCreationField(std::string_view document, std::string_view code);

// A sample's type: "Standard Sample" when the numeric value of ZI is 0, otherwise
// "ZIP Sample, Pump Times: " and the stored pump times of PT, each written as a number without
// blanks and followed by ", ", at most six, up to the first entry that is not a number.
std::string SampleTypeText(std::string_view header);

// The fields of one tester record, each as GetText reads it from the record's start: the text
// between the first opening tag and the first closing tag, empty when either is missing.
struct TesterFields {
    std::string_view type;                              // BT
    std::string_view id;                                // ID
    std::string_view result;                            // RS
    std::string_view note;                              // UN
    std::array<std::string_view, kReadingSlots> days;   // D1 to D6
    std::array<std::string_view, kReadingSlots> codes;  // R1 to R6
};

// Reads all fields of a record in one pass over it.
TesterFields ReadTesterFields(std::string_view record);

// Calls visit(type, fields) for every tester of `types`, type by type in the given order. Each
// type's record start markers ("~<SIRB") are taken from where the previous type's last find
// left off, never back, so testers are expected grouped in type blocks in display order, as the
// file keeps them. A record reaches from its start marker to its count marker (or the next
// record or type block), so a damaged record never lends a field from its neighbour.
template <typename Types, typename Visit>
void ForEachTester(std::string_view records, const Types& types, Visit&& visit);

// The number a stored text starts with, as the reports read days, pump times and the ZIP flag:
// leading blanks skipped, an optional sign, digits with an optional decimal fraction. 0 when the
// text starts with none of these.
double NumericValue(std::string_view text);

// Whether the whole text, blanks around it aside, is such a number.
bool IsNumericText(std::string_view text);

// The whole-number value of a day field (its numeric value cut to an integer).
int DayNumber(std::string_view text);

// ---- implementation of the template ---------------------------------------------------------

// Where a tester record starts in a records section, and its type.
struct TesterStart {
    TesterType type;
    std::size_t position;  // of its "~<S"
};

// Every record start marker of the section in order, found in one pass.
std::vector<TesterStart> TesterStarts(std::string_view records);

// The record that starts at `start`: up to its count marker, or the next record or type block.
std::string_view TesterRecordAt(std::string_view records, std::size_t start);

template <typename Types, typename Visit>
void ForEachTester(std::string_view records, const Types& types, Visit&& visit) {
    const std::vector<TesterStart> starts = TesterStarts(records);
    std::size_t position = 0;
    for (const TesterType type : types) {
        for (const TesterStart& start : starts) {
            if (start.type != type || start.position < position) continue;
            position = start.position + 3;
            visit(type, ReadTesterFields(TesterRecordAt(records, start.position)));
        }
    }
}

}  // namespace kolv
