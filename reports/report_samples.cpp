/*
 * Reads what the report builders take from a document: a ticked sample's header, records and
 * trimmed SN name at a start-marker position. It also gives the report tester type that a stored
 * type text names, the sample-type text with its pump times, and a day field as a bounded int.
 */
#include "reports/report_samples.h"

#include <cmath>
#include <limits>

#include "store/data_file.h"
#include "store/document.h"
#include "store/number_text.h"

namespace kolv {

// The marker must start exactly at `position`. The header ends where the records begin, so the two
// views never overlap.
std::optional<ReportSample> ReportSampleAt(std::string_view document, std::size_t position) {
    if (position >= document.size() ||
        document.substr(position, kStartSample.size()) != kStartSample) {
        return std::nullopt;
    }
    const SampleSpan span = SampleSpanAt(document, position);
    ReportSample sample;
    sample.header = document.substr(span.begin, span.headerEnd - span.begin);
    sample.records = document.substr(span.headerEnd, span.end - span.headerEnd);
    sample.name = Trimmed(SampleField(sample.header, "SN"));
    return sample;
}

std::optional<TesterType> ReportTypeIn(std::string_view typeText) {
    for (const TesterType type :
         {TesterType::IRB, TesterType::SRB, TesterType::HAB, TesterType::SLYM, TesterType::DN}) {
        if (Contains(typeText, TypeName(type))) return type;
    }
    return std::nullopt;
}

std::string SampleTypeText(std::string_view header) {
    if (!IsZipSample(header)) return "Standard Sample";
    std::string text = "ZIP Sample, Pump Times: ";
    const PumpTimeEntries entries = SplitPumpTimes(SampleField(header, "PT"));
    for (int i = 0; i < entries.count; ++i) {
        const std::string_view entry = entries.texts[static_cast<std::size_t>(i)];
        // The first entry that is not a number ends the list, so later numbers are dropped. The
        // last time keeps its trailing ", ".
        if (!IsNumericText(entry)) break;
        text.append(Trimmed(NumberText(NumericValue(entry)))).append(", ");
    }
    return text;
}

// Example: "12.9" gives 12 and "-3.7" gives -3. Values beyond int's range become INT_MAX or
// −INT_MAX.
int DayNumber(std::string_view text) {
    const double value = std::trunc(NumericValue(text));
    constexpr double kLimit = std::numeric_limits<int>::max();
    if (value > kLimit) return std::numeric_limits<int>::max();
    if (value < -kLimit) return -std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

}  // namespace kolv
