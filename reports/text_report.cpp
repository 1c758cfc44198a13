/*
 * Builds the text report as one string of CR LF lines: a file header, then for each listed sample
 * position a ruled block of header fields and every tester of the report types with its days and
 * codes. TextReport walks the positions in order and calls AppendSample, which calls AppendTester
 * once per tester. All three only append to the same string, so the order of calls is the order of
 * the text.
 */
#include "reports/text_report.h"

#include "interpret/aggressivity.h"
#include "interpret/catalogue.h"
#include "interpret/population.h"
#include "store/data_file.h"
#include "store/document.h"
#include "store/number_text.h"

namespace kolv {

namespace {

constexpr std::string_view kSampleRule =
    "_____________________________________________________________________";
constexpr std::string_view kTesterRule = "-------------------";

// `temperature` is the sample's TP field and is used only by the aggressivity rating. The result
// is appended right after the id, with no separator.
void AppendTester(std::string& out, const TesterFields& tester, std::string_view temperature,
                  bool interpretations) {
    const std::string_view typeText = tester.type;
    out.append(kCrLf).append(kTesterRule).append(kCrLf);
    out.append(typeText).append("-KOLV-").append(tester.id);
    out.append(tester.result).append(kCrLf);
    out.append(" User Note: ").append(tester.note).append(kCrLf);

    // Every recorded code followed by one blank, in slot order; slots without a day are skipped.
    std::string codes;
    // Only slot 1 sets these. Its day is the first day that the rating and the population use, and
    // a tester whose slot 1 day is zero is reported as not reacted.
    bool reacted = false;
    int firstDay = 0;
    for (int slot = 1; slot <= kReadingSlots; ++slot) {
        const std::string_view day = tester.days[slot - 1];
        if (NumericValue(day) == 0) continue;
        const std::string_view code = tester.codes[slot - 1];
        out.append(" Day ").append(day).append(" - Reaction Code ").append(code).append(kCrLf);
        codes.append(code).append(" ");
        if (slot == 1) {
            reacted = true;
            firstDay = DayNumber(day);
        }
    }

    // The day lines are written for every tester; the rest needs interpretations and a type that
    // ReportTypeIn recognises.
    if (!interpretations) return;
    const std::optional<TesterType> type = ReportTypeIn(typeText);
    if (!type) return;
    if (!reacted) {
        out.append(kCrLf).append("Reaction Not Detected");
        return;
    }
    const std::string_view name = TypeName(*type);
    out.append(kCrLf).append("Aggressivity - ").append(AggTX(name, temperature, firstDay));
    out.append(kCrLf).append("Population - ").append(Day2Pop(name, firstDay));
    // The code list is read in steps of three, so a code seen on two days is described twice.
    std::string reading;
    // Each entry is two characters plus the blank appended above: "ab cd " is read as "ab" at 0
    // and "cd" at 3. A code without catalogue text adds no line.
    for (std::size_t at = 0; at < codes.size(); at += 3) {
        const std::string_view text = RC2Text(name, std::string_view(codes).substr(at, 2));
        if (!text.empty()) reading.append(text).append(kCrLf);
    }
    // IRB testers get one extra blank line before the interpretation.
    if (*type == TesterType::IRB) out.append(kCrLf);
    out.append(kCrLf).append("Interpretation - ").append(kCrLf).append(reading);
}

void AppendSample(std::string& out, const ReportSample& sample, bool interpretations) {
    const std::string_view header = sample.header;
    const std::string_view temperature = SampleField(header, "TP");
    out.append(kCrLf).append(kSampleRule).append(kCrLf);
    out.append("Sample Name:       ").append(sample.name).append(kCrLf);
    out.append("Specific Location: ").append(SampleField(header, "SL")).append(kCrLf);
    out.append("General Location:  ").append(SampleField(header, "GL")).append(kCrLf);
    out.append("Sample Date/Time:  ").append(SampleField(header, "CD")).append(" ");
    out.append(SampleField(header, "CT")).append(kCrLf);
    out.append("Incubation Temp.:  ").append(temperature).append(kCrLf);
    out.append("Comment:           ").append(kCrLf).append(Trimmed(SampleField(header, "CO")));
    out.append(kCrLf).append(SampleTypeText(header));
    ForEachTester(sample.records, kReportTesterTypes, [&](TesterType, const TesterFields& tester) {
        AppendTester(out, tester, temperature, interpretations);
    });
}

}  // namespace

std::string TextReport(std::string_view document, std::string_view fileName,
                       SamplePositions samples, bool interpretations) {
    // An empty progress never stops the loop, so the optional always holds a report here.
    return *TextReport(document, fileName, samples, interpretations, {});
}

std::optional<std::string> TextReport(std::string_view document, std::string_view fileName,
                                      SamplePositions samples, bool interpretations,
                                      const ReportProgress& progress) {
    std::string out;
    out.append("Filename: ").append(fileName).append(kCrLf);
    out.append("File Creation Date: ").append(FileCreationField(document, "DC")).append(kCrLf);
    out.append("File Creation Time: ").append(FileCreationField(document, "TC")).append(kCrLf);
    out.append(kCrLf);
    std::size_t done = 0;
    // A position that ReportSampleAt cannot read adds no text but still counts, so `done` ends at
    // samples.size().
    for (const std::size_t position : samples) {
        if (const std::optional<ReportSample> sample = ReportSampleAt(document, position)) {
            AppendSample(out, *sample, interpretations);
        }
        if (progress && !progress(++done, samples.size())) return std::nullopt;
    }
    out.append(kCrLf);
    return out;
}

}  // namespace kolv
