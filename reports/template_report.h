#pragma once
// The template-derived professional report: one Rich Text document for the ticked samples, each
// filling its own copy of a user-editable template (a ".kvl" file). The panel's client and
// project data, the sample's dates and the data file's name go into the header tags; one table
// line per tester is made from the line pattern kept after "<BEGINLISTER>" at the end of the
// template. The filled copies are joined with " \page " into one file.
//
// Every value put into the template is escaped for Rich Text, so a brace, a backslash or an
// accented letter in a name cannot break the document.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "reports/report_samples.h"

namespace kolv {

// The template the program ships and writes into its data folder when it is missing.
inline constexpr std::string_view kStandardTemplateName = "standard template.kvl";

// The marker that ends a template's document and starts its line pattern, and the marker where
// the table lines go.
inline constexpr std::string_view kBeginLister = "<BEGINLISTER>";
inline constexpr std::string_view kTableLine = "<TABLELINE>";

// The header tags, in the order they are filled.
inline constexpr std::array<std::string_view, 10> kHeaderTags = {
    "<CLIENTNAME>", "<SAMPLEDESIGNATION>", "<DIRECTIONOF>", "<DATERECEIVED>", "<DATESTARTED>",
    "<UNTILDATE>",  "<DATAFILENAME>",      "<ADDRLINE1>",   "<ADDRLINE2>",    "<PROJECTNAME>"};

// The tags of the line pattern, in the order they are filled.
inline constexpr std::array<std::string_view, 5> kRowTags = {"<BACCOM>", "<ACRO>", "<REPAT>",
                                                             "<POP>", "<SAMDES>"};

// The panel's values that every filled copy carries, as typed (Windows-1252).
struct TemplateFields {
    std::string_view client;        // cbClientName
    std::string_view performedBy;   // txDirectionOf, "Performed by:"
    std::string_view addressLine1;  // txClientAddrL1
    std::string_view addressLine2;  // txClientAddrL2
    std::string_view project;       // txProjectName
};

enum class TemplateReportStatus {
    Ok,          // `text` holds the report
    NoSamples,   // nothing ticked: show kNoSamplesMessage, write nothing
    MissingTag,  // the template lacks `missingTag`: show TemplateTagMessage, write nothing
    Unbalanced,  // a brace of the template has no partner (`braces`): show TemplateBraceMessage
};

// Where a template's braces fail to pair up.
enum class TemplateBraces {
    Balanced,
    Document,  // the Rich Text document itself
    Pattern,   // the line pattern after "<BEGINLISTER>"
};

struct TemplateReportResult {
    TemplateReportStatus status = TemplateReportStatus::Ok;
    std::string text;        // the whole .rtf file, ending with CR LF, when Ok
    std::string missingTag;  // when MissingTag
    TemplateBraces braces = TemplateBraces::Balanced;  // when Unbalanced
};

// Builds the report for the ticked samples (positions in list order) from the template's bytes.
// `fileName` is the open data file's name (empty for a file never saved); the report shows the
// part after its last "/", or "Not Defined".
TemplateReportResult BuildTemplateReport(std::string_view document, std::string_view fileName,
                                         SamplePositions samples, const TemplateFields& fields,
                                         std::string_view templateText);
// The same, telling `progress` after each sample it fills in; nothing when `progress` stops it.
std::optional<TemplateReportResult> BuildTemplateReport(
    std::string_view document, std::string_view fileName, SamplePositions samples,
    const TemplateFields& fields, std::string_view templateText, const ReportProgress& progress);

// A template in the shape the report is built from: the Rich Text document, then "<BEGINLISTER>"
// and the line pattern. Templates written for this program have it already and are returned
// unchanged. A word processor keeps the line pattern inside the document, as its last paragraph
// before the document's final brace, and may wrap "<BEGINLISTER>" in a formatting group of its
// own: that pattern is moved behind the document, and the braces that closed the groups it sat
// in stay with the document. `braces` says whether the document and the pattern each pair their
// braces up (an escaped brace, "\{" or "\}", is text); when they do not, the template is
// returned unchanged. A template without "<BEGINLISTER>" is returned unchanged and balanced.
std::string TemplateInReportShape(std::string_view templateText, TemplateBraces& braces);

// The first tag that a template lacks, or nothing when it has the expected shape: "<BEGINLISTER>";
// before it "<TABLELINE>" and every header tag; after it, in the line pattern, every row tag.
std::optional<std::string_view> MissingTemplateTag(std::string_view templateText);

// Replaces the first occurrence of `oldText` in `templateText` by `newText`. False, leaving the
// text unchanged, when `oldText` does not occur.
bool SubsTxt(std::string& templateText, std::string_view oldText, std::string_view newText);

// Windows-1252 text made safe inside a Rich Text document: "\", "{" and "}" are escaped, bytes
// above 127 become \'xx, "<" becomes \'3c (so no value can pass for a template tag), tabs become
// \tab and line breaks \line; other control characters are dropped.
std::string RtfEscaped(std::string_view cp1252);

// A stored calendar date (M/D/YYYY, YYYY-MM-DD or YYYY/MM/DD) as the report writes it,
// "2006/Mar/14"; text that is no such date is returned as stored.
std::string ReportDate(std::string_view stored);

// The data file's name without its folder, or "Not Defined" for a file never saved.
std::string_view DataFileTitle(std::string_view fileName);

// The message and title shown when no sample is ticked.
inline constexpr std::string_view kNoSamplesMessage =
    "You did not select any samples.  Place a check in the box next to each sample that you "
    "wish to include in the report.";
inline constexpr std::string_view kNoSamplesTitle = "KOLV-Ware";

// The message shown when a template lacks a tag, naming the template file and the tag.
std::string TemplateTagMessage(std::string_view templateName, std::string_view tag);

// The message shown when a template's braces do not pair up, naming the file and the place.
std::string TemplateBraceMessage(std::string_view templateName, TemplateBraces braces);

// The message shown when a template cannot be read, naming the file and the reason.
std::string TemplateUnreadableMessage(std::string_view templateName, std::string_view reason);

}  // namespace kolv
