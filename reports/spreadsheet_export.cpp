/*
 * Builds the semicolon-separated export of the ticked samples. It writes a file heading with the
 * file name and creation date and time, then the column heading. Each sample adds a blank line and
 * one row per tester of the report types. Every row repeats the sample's own columns, built once
 * as a prefix. Next come the tester's type and id, its result, a day and code pair per reading
 * slot, and its note. When interpretations are asked for, the first day adds aggressivity and
 * population cells.
 */
#include "reports/spreadsheet_export.h"

#include <cmath>
#include <cstdio>

#include "interpret/aggressivity.h"
#include "interpret/population.h"
#include "store/data_file.h"
#include "store/document.h"
#include "store/number_text.h"

namespace kolv {

namespace {

constexpr std::string_view kHeading =
    "Sample Name ; Specific Location ; General Location ; Date ; Time ; Temperature ; Sample "
    "Comment ; Sample Type ; ; KOLV Type ; Result ; TL1 ; RC1 ; TL2 ; RC2 ; TL3 ; RC3 ; TL4 ; "
    "RC4 ; TL5 ; RC5 ; TL6 ; RC6 ; Note ";
constexpr std::string_view kInterpretationHeading = " ; Aggressivity ; Population Estimate ;";
constexpr std::string_view kSeparator = " ; ";

// A stored value as one cell: a line break inside it (a comment typed on several lines) would
// end the row early, so each one becomes a single blank.
void AppendCell(std::string& out, std::string_view value) {
    // A CR LF pair counts as one break: "a\r\nb" gives "a b", while "a\n\nb" gives "a  b".
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
            out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
}

// A day as its cell shows it: a number with at least two digits ("3" gives "03"); text that is
// not a number stays as it is.
std::string DayCell(std::string_view day) {
    if (!IsNumericText(day)) return std::string(Trimmed(day));
    // Rounding -0.4 gives -0.0, and adding 0.0 turns it into +0.0. "2.5" gives "03", "-3" gives
    // "-03", and "7.2" gives "07".
    const double rounded = std::round(NumericValue(day)) + 0.0;  // no "-0"
    char buffer[48];
    if (rounded < 0) {
        std::snprintf(buffer, sizeof buffer, "%03.0f", rounded);  // the sign takes a place
    } else {
        std::snprintf(buffer, sizeof buffer, "%02.0f", rounded);
    }
    return buffer;
}

void AppendTesterRow(std::string& out, std::string_view prefix, const TesterFields& tester,
                     std::string_view temperature, bool interpretations) {
    const std::string_view typeText = tester.type;
    out.append(prefix);
    AppendCell(out, typeText);
    out.append("-KOLV-");
    AppendCell(out, tester.id);
    out.append(";");
    AppendCell(out, tester.result);
    out.append(kSeparator);
    for (int slot = 1; slot <= kReadingSlots; ++slot) {
        const std::string_view day = tester.days[slot - 1];
        // A free slot writes "00" and "xx" whatever its stored code holds.
        if (day == kFreeSlotDay) {
            out.append("00 ; xx ; ");
            continue;
        }
        AppendCell(out, DayCell(day));
        out.append(kSeparator);
        AppendCell(out, Trimmed(tester.codes[slot - 1]));
        out.append(kSeparator);
    }
    AppendCell(out, tester.note);
    out.append(kSeparator);

    if (interpretations) {
        const std::string_view firstDay = tester.days[0];
        // A first day worth 0 means no reaction. A tester whose type text names no report type
        // gets no interpretation cells. A tester without a reaction gets one cell instead of
        // three.
        const bool reacted = NumericValue(firstDay) != 0;
        if (const std::optional<TesterType> type = ReportTypeIn(typeText)) {
            const std::string_view name = TypeName(*type);
            if (!reacted) {
                out.append("Reaction Not Detected").append(kSeparator);
            } else {
                const int day = DayNumber(firstDay);
                out.append(AggTX(name, temperature, day)).append(kSeparator);
                out.append(" ").append(Day2Pop(name, day)).append(kSeparator);
                // The interpretation cell, which stays empty.
                out.append(kSeparator);
            }
        }
    }
    out.append(kCrLf);
}

void AppendSampleRows(std::string& out, const ReportSample& sample, bool interpretations) {
    const std::string_view header = sample.header;
    const std::string_view temperature = SampleField(header, "TP");
    out.append(kCrLf);

    std::string prefix;
    for (const std::string_view value :
         {sample.name, SampleField(header, "SL"), SampleField(header, "GL"),
          SampleField(header, "CD"), SampleField(header, "CT"), temperature,
          Trimmed(SampleField(header, "CO"))}) {
        AppendCell(prefix, value);
        prefix.append(kSeparator);
    }
    // The prefix ends with the sample type and an empty column, matching "Sample Type ; ;" in the
    // heading.
    prefix.append(SampleTypeText(header)).append(" ; ; ");

    ForEachTester(sample.records, kReportTesterTypes, [&](TesterType, const TesterFields& tester) {
        AppendTesterRow(out, prefix, tester, temperature, interpretations);
    });
}

}  // namespace

std::string SpreadsheetExport(std::string_view document, std::string_view fileName,
                              SamplePositions samples, bool interpretations) {
    // With an empty progress function nothing can stop the build, so the result always holds a
    // value.
    return *SpreadsheetExport(document, fileName, samples, interpretations, {});
}

std::optional<std::string> SpreadsheetExport(std::string_view document, std::string_view fileName,
                                             SamplePositions samples, bool interpretations,
                                             const ReportProgress& progress) {
    std::string out;
    out.append("Filename ; File Creation Date ; File Creation Time ; ").append(kCrLf);
    out.append(" ");
    AppendCell(out, fileName);
    out.append("; ").append(FileCreationField(document, "DC"));
    out.append("; ").append(FileCreationField(document, "TC")).append(";").append(kCrLf);
    out.append(kCrLf);
    out.append(kHeading);
    if (interpretations) out.append(kInterpretationHeading);
    out.append(kCrLf);
    std::size_t done = 0;
    for (const std::size_t position : samples) {
        if (const std::optional<ReportSample> sample = ReportSampleAt(document, position)) {
            AppendSampleRows(out, *sample, interpretations);
        }
        // Progress is told after every position, even one where no sample starts, so the done
        // count reaches the total. Returning false throws away all that was built.
        if (progress && !progress(++done, samples.size())) return std::nullopt;
    }
    out.append(kCrLf);
    return out;
}

}  // namespace kolv
