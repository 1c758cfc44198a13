#pragma once
// What the report builders share: the ticked samples, each read inside its own span; the
// sample-type text with its pump-time list; the walk over a sample's testers in type order; and
// the day of a day field as the reports read it.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/data_file.h"
#include "store/tester_types.h"

namespace kolv {

// The ticked samples of a report: the positions of their "~<START SAMPLE~" markers in the
// document, in the order of the sample list. A position where no sample starts is passed over.
using SamplePositions = std::span<const std::size_t>;

// Told after each ticked sample how many are done and how many there are; returns false to stop
// the build, which then gives nothing. An empty function is never called.
using ReportProgress = std::function<bool(std::size_t done, std::size_t total)>;

// The tester types that the text report and the export list, in their order. APB and the spare
// types never appear there.
inline constexpr const auto& kReportTesterTypes = kChartTesterTypes;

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

// A sample's type: "Standard Sample" for a normal sample, "ZIP Sample, Pump Times: " and the
// stored pump times of PT for a ZIP sample (IsZipSample), each written as a number without blanks
// and followed by ", ", at most six, up to the first entry that is not a number.
std::string SampleTypeText(std::string_view header);

// Calls visit(type, fields) for every tester of `types`, type by type in the given order. Each
// type's record start markers (TesterStarts) are taken from where the previous type's last find
// left off, never back, so testers are expected grouped in type blocks in display order, as the
// file keeps them. A record reaches from its start marker to its count marker (or the next
// record or type block), so a damaged record never lends a field from its neighbour.
template <typename Types, typename Visit>
void ForEachTester(std::string_view records, const Types& types, Visit&& visit);

// The whole-number value of a day field: its numeric value cut to an integer, held within the
// range of int.
int DayNumber(std::string_view text);

template <typename Types, typename Visit>
void ForEachTester(std::string_view records, const Types& types, Visit&& visit) {
    const std::vector<TesterStart> starts = TesterStarts(records);
    std::size_t position = 0;
    for (const TesterType type : types) {
        for (const TesterStart& start : starts) {
            if (start.type != type || start.position < position) continue;
            position = start.position + 1;
            visit(type, ReadTesterFields(TesterRecordAt(records, start.position)));
        }
    }
}

}  // namespace kolv
