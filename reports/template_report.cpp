#include "reports/template_report.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "interpret/population.h"
#include "store/data_file.h"
#include "store/document.h"
#include "store/number_text.h"

namespace kolv {

namespace {

// The long name of a tester type as the report's table shows it: the name padded to seven
// places, "- " and the bacteria's common name from the tenth character on.
std::optional<std::string_view> LongTypeName(TesterType type) {
    switch (type) {
        case TesterType::IRB:
            return "IRB    - Iron related";
        case TesterType::SRB:
            return "SRB    - Sulfate reducers";
        case TesterType::SLYM:
            return "SLYM   - Slime formers";
        case TesterType::HAB:
            return "HAB    - Heterotrophics";
        case TesterType::DN:
            return "DN     - Denitirifiers";
        case TesterType::APB:
            return "APB    - Acid Producers";
        case TesterType::NA1:
        case TesterType::NA2:
            return std::nullopt;
    }
    return std::nullopt;
}

constexpr std::size_t kAcronymWidth = 6;
constexpr std::size_t kCommonNameStart = 9;
constexpr int kHoursPerDay = 24;

// The values of one table line, unescaped.
struct TesterRow {
    std::string commonName;  // <BACCOM>
    std::string acronym;     // <ACRO>
    std::string pattern;     // <REPAT>
    std::string population;  // <POP>
    std::string note;        // <SAMDES>
};

// The population model's type code of a type text: the first of IRB, SRB, HAB, SLYM, DN, APB
// that it contains.
std::optional<int> PopulationCodeIn(std::string_view typeText) {
    for (const TesterType type : {TesterType::IRB, TesterType::SRB, TesterType::HAB,
                                  TesterType::SLYM, TesterType::DN, TesterType::APB}) {
        if (Contains(typeText, TypeName(type))) return PopulationTypeCodeOf(type);
    }
    return std::nullopt;
}

TesterRow MakeRow(const TesterFields& tester, int temperatureIndex) {
    TesterRow row;
    const std::string_view storedType = tester.type;
    std::string_view typeText = storedType;
    if (const std::optional<TesterType> type = TesterTypeFromName(storedType)) {
        typeText = LongTypeName(*type).value_or(storedType);
    }
    row.acronym = Trimmed(typeText.substr(0, kAcronymWidth));
    if (typeText.size() > kCommonNameStart) row.commonName = typeText.substr(kCommonNameStart);

    // The codes of the first three slots, up to the first free one.
    std::string codes;
    for (int slot = 1; slot <= 3; ++slot) {
        if (tester.days[slot - 1] == kFreeSlotDay) break;
        codes.append(Trimmed(tester.codes[slot - 1])).append(" ");
    }
    row.pattern = Trimmed(codes);

    const double firstDay = NumericValue(tester.days[0]);
    if (firstDay == 0) {
        row.population = "Not Detected";
    } else if (const std::optional<int> code = PopulationCodeIn(typeText)) {
        float hours = static_cast<float>(firstDay * kHoursPerDay);
        row.population = Trimmed(CalcPop(temperatureIndex, hours, *code));
    }
    row.note = Trimmed(tester.note);
    return row;
}

struct Failure {
    std::string_view tag;
};

// Fills one copy of the template for one sample. Returns the tag that could not be found when
// the template lost its shape while filling (a line pattern that holds the markers itself).
std::optional<Failure> FillTemplate(std::string& text, const ReportSample& sample,
                                    std::string_view fileName, const TemplateFields& fields) {
    const std::string_view header = sample.header;
    const std::optional<Temperature> temperature = TemperatureInText(SampleField(header, "TP"));
    const int temperatureIndex = temperature ? TemperatureIndex1(*temperature) : 0;

    const std::size_t lister = text.find(kBeginLister);
    if (lister == std::string::npos) return Failure{kBeginLister};
    const std::string pattern = text.substr(lister + kBeginLister.size());

    // Each line goes in where the table line marker stands, with the marker behind it. Nothing
    // before the marker changed, so the next marker is searched for from just before the line
    // (it may begin in what precedes the line), not from the report's start: a sample with many
    // testers costs time in proportion to its lines.
    std::size_t searchFrom = 0;
    ForEachTester(sample.records, kAllTesterTypes, [&](TesterType, const TesterFields& tester) {
        const std::size_t at = Find(text, kTableLine, searchFrom);
        if (at == kNotFound) return;
        searchFrom = at >= kTableLine.size() ? at - (kTableLine.size() - 1) : 0;
        const TesterRow row = MakeRow(tester, temperatureIndex);
        std::string line = pattern;
        SubsTxt(line, kRowTags[0], RtfEscaped(row.commonName));
        SubsTxt(line, kRowTags[1], RtfEscaped(row.acronym));
        SubsTxt(line, kRowTags[2], RtfEscaped(row.pattern));
        SubsTxt(line, kRowTags[3], RtfEscaped(row.population));
        SubsTxt(line, kRowTags[4], RtfEscaped(row.note));
        line.append(kTableLine);
        text.replace(at, kTableLine.size(), line);
    });
    if (!SubsTxt(text, kTableLine, "")) return Failure{kTableLine};
    const std::size_t cut = text.find(kBeginLister);
    if (cut == std::string::npos) return Failure{kBeginLister};
    text.resize(cut);

    const std::array<std::string, kHeaderTags.size()> values = {
        RtfEscaped(fields.client),
        RtfEscaped(sample.name),
        RtfEscaped(fields.performedBy),
        RtfEscaped(ReportDate(SampleField(header, "CD"))),
        RtfEscaped(ReportDate(SampleField(header, "ST"))),
        RtfEscaped(ReportDate(SampleField(header, "SU"))),
        RtfEscaped(DataFileTitle(fileName)),
        RtfEscaped(fields.addressLine1),
        RtfEscaped(fields.addressLine2),
        RtfEscaped(fields.project),
    };
    for (std::size_t i = 0; i < kHeaderTags.size(); ++i) {
        if (!SubsTxt(text, kHeaderTags[i], values[i])) return Failure{kHeaderTags[i]};
    }
    return std::nullopt;
}

// Walks the Rich Text braces of `text`, skipping escaped characters ("\{", "\}", "\\"). Calls
// `unmatched(i)` for each closing brace at `text[i]` that has no opening partner in `text`, and
// returns the number of groups left open at its end.
template <typename Unmatched>
int WalkBraces(std::string_view text, Unmatched&& unmatched) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            ++i;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (depth == 0) {
                unmatched(i);
            } else {
                --depth;
            }
        }
    }
    return depth;
}

bool IsLineEndOrBlank(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A copy joined after " \page " keeps its page break. A word processor that writes its page
// settings as a section starts the document with "\sectd\sbknone" (a section that runs on
// without a break), and a reader that meets it again after the "\page" starts that section on
// the same page, so the break is lost. Before the copy's first paragraph, each "\sbknone"
// becomes "\sbkpage"; the sections of the document itself are left as they are.
void BreakPageBeforeFirstSection(std::string& copy) {
    static constexpr std::string_view kNoBreak = "sbknone";
    static constexpr std::string_view kPageBreak = "sbkpage";
    for (std::size_t i = 0; i < copy.size(); ++i) {
        if (copy[i] != '\\') continue;
        std::size_t end = i + 1;
        while (end < copy.size() && IsAsciiLetter(copy[end])) ++end;
        const std::string_view word = std::string_view(copy).substr(i + 1, end - i - 1);
        if (word.empty()) {
            ++i;  // an escaped character
            continue;
        }
        if (word == "par" || word == "pard") return;
        if (word == kNoBreak) copy.replace(i + 1, kNoBreak.size(), kPageBreak);
        i = end - 1;
    }
}

// Joins the next filled copy to the report: the report loses its closing brace and the line end
// after it, " \page " follows, then the copy without its opening brace, so one Rich Text
// document runs on with a page break.
void JoinCopy(std::string& report, std::string& copy) {
    const std::size_t formerLength = report.size();
    const std::size_t first = report.find_first_not_of(' ');
    report.erase(0, first == std::string::npos ? report.size() : first);
    // Whether the report's last closing brace is followed by line ends and blanks only: looked
    // for from the end, so a report without a brace is not searched whole for every copy.
    std::size_t closing = report.size();
    while (closing > 0 && IsLineEndOrBlank(report[closing - 1])) --closing;
    const bool onlyLineEnds = closing > 0 && report[--closing] == '}';
    if (onlyLineEnds) {
        report.resize(closing);
    } else {
        while (!report.empty() && report.back() == ' ') report.pop_back();
        report.resize(std::min(report.size(), formerLength >= 3 ? formerLength - 3 : 0));
    }
    report.append(" \\page ");
    BreakPageBeforeFirstSection(copy);
    if (!copy.empty()) report.append(copy, 1);
}

}  // namespace

bool SubsTxt(std::string& templateText, std::string_view oldText, std::string_view newText) {
    const std::size_t at = Find(templateText, oldText);
    if (at == kNotFound) return false;
    templateText.replace(at, oldText.size(), newText);
    return true;
}

std::string TemplateInReportShape(std::string_view templateText, TemplateBraces& braces) {
    braces = TemplateBraces::Balanced;
    const std::size_t lister = templateText.find(kBeginLister);
    if (lister == std::string_view::npos) return std::string(templateText);
    const std::string_view document = templateText.substr(0, lister);
    const std::string_view pattern = templateText.substr(lister + kBeginLister.size());

    bool documentBroken = false;
    const int open = WalkBraces(document, [&](std::size_t) { documentBroken = true; });
    std::vector<std::size_t> closers;  // the pattern's braces that close the document's groups
    const int left = WalkBraces(pattern, [&](std::size_t i) { closers.push_back(i); });
    if (documentBroken) {
        braces = TemplateBraces::Document;
        return std::string(templateText);
    }
    if (open == 0) {
        // The usual shape: the pattern after the document's end pairs its own braces.
        if (!closers.empty() || left != 0) braces = TemplateBraces::Pattern;
        return std::string(templateText);
    }
    if (static_cast<int>(closers.size()) != open || left != 0) {
        braces = TemplateBraces::Document;
        return std::string(templateText);
    }

    // The pattern runs up to the document's final brace; the other closers end groups that
    // "<BEGINLISTER>" sat in, and close them in the document, right where it stood.
    const std::size_t finalBrace = closers.back();
    std::string shaped(document);
    shaped.append(closers.size() - 1, '}');
    shaped.append(pattern.substr(finalBrace));
    shaped.append(kBeginLister);
    std::size_t from = 0;
    for (const std::size_t closer : closers) {
        shaped.append(pattern.substr(from, closer - from));
        from = closer + 1;
    }
    return shaped;
}

std::optional<std::string_view> MissingTemplateTag(std::string_view templateText) {
    const std::size_t lister = Find(templateText, kBeginLister);
    if (lister == kNotFound) return kBeginLister;
    const std::string_view document = templateText.substr(0, lister);
    const std::string_view pattern = templateText.substr(lister + kBeginLister.size());
    if (!Contains(document, kTableLine)) return kTableLine;
    for (const std::string_view tag : kHeaderTags) {
        if (!Contains(document, tag)) return tag;
    }
    for (const std::string_view tag : kRowTags) {
        if (!Contains(pattern, tag)) return tag;
    }
    return std::nullopt;
}

TemplateReportResult BuildTemplateReport(std::string_view document, std::string_view fileName,
                                         SamplePositions samples, const TemplateFields& fields,
                                         std::string_view templateText) {
    return *BuildTemplateReport(document, fileName, samples, fields, templateText, {});
}

std::optional<TemplateReportResult> BuildTemplateReport(
    std::string_view document, std::string_view fileName, SamplePositions samples,
    const TemplateFields& fields, std::string_view templateText, const ReportProgress& progress) {
    TemplateReportResult result;
    std::vector<ReportSample> ticked;
    for (const std::size_t position : samples) {
        if (const std::optional<ReportSample> sample = ReportSampleAt(document, position)) {
            ticked.push_back(*sample);
        }
    }
    auto fail = [&](std::string_view tag) {
        result.status = TemplateReportStatus::MissingTag;
        result.missingTag = tag;
        result.text.clear();
        return result;
    };
    if (ticked.empty()) {
        result.status = TemplateReportStatus::NoSamples;
        return result;
    }
    const std::string shaped = TemplateInReportShape(templateText, result.braces);
    if (result.braces != TemplateBraces::Balanced) {
        result.status = TemplateReportStatus::Unbalanced;
        return result;
    }
    if (const std::optional<std::string_view> tag = MissingTemplateTag(shaped)) {
        return fail(*tag);
    }

    std::string copy;
    for (std::size_t i = 0; i < ticked.size(); ++i) {
        copy.assign(shaped);
        if (const std::optional<Failure> failure =
                FillTemplate(copy, ticked[i], fileName, fields)) {
            return fail(failure->tag);
        }
        if (i == 0) {
            result.text = std::move(copy);
        } else {
            JoinCopy(result.text, copy);
        }
        if (progress && !progress(i + 1, ticked.size())) return std::nullopt;
    }
    if (Trimmed(result.text).empty()) {
        result.status = TemplateReportStatus::NoSamples;
        result.text.clear();
        return result;
    }
    result.text.append(kCrLf);
    return result;
}

std::string RtfEscaped(std::string_view cp1252) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(cp1252.size());
    for (std::size_t i = 0; i < cp1252.size(); ++i) {
        const auto byte = static_cast<unsigned char>(cp1252[i]);
        switch (byte) {
            case '\\':
            case '{':
            case '}':
                out.push_back('\\');
                out.push_back(static_cast<char>(byte));
                break;
            case '\t':
                out.append("\\tab ");
                break;
            case '\r':
                if (i + 1 < cp1252.size() && cp1252[i + 1] == '\n') ++i;
                [[fallthrough]];
            case '\n':
                out.append("\\line ");
                break;
            default:
                if (byte == '<' || byte >= 0x80) {
                    out.append("\\'");
                    out.push_back(kHex[byte >> 4]);
                    out.push_back(kHex[byte & 0x0F]);
                } else if (byte >= 0x20 && byte != 0x7F) {
                    out.push_back(static_cast<char>(byte));
                }
                break;
        }
    }
    return out;
}

std::string ReportDate(std::string_view stored) {
    const std::string_view text = Trimmed(stored);
    // Three groups of digits, split by one kind of separator.
    std::array<int, 3> parts{};
    std::array<std::size_t, 3> digits{};
    std::size_t group = 0;
    char separator = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            if (++digits[group] > 4) return std::string(stored);
            parts[group] = parts[group] * 10 + (c - '0');
        } else if ((c == '/' || c == '-') && (separator == 0 || separator == c) && group < 2 &&
                   digits[group] > 0) {
            separator = c;
            ++group;
        } else {
            return std::string(stored);
        }
    }
    if (group != 2 || digits[2] == 0) return std::string(stored);

    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    if (digits[0] == 4 && digits[1] <= 2 && digits[2] <= 2) {  // YYYY-MM-DD or YYYY/MM/DD
        year = parts[0];
        month = static_cast<unsigned>(parts[1]);
        day = static_cast<unsigned>(parts[2]);
    } else if (separator == '/' && digits[0] <= 2 && digits[1] <= 2 && digits[2] == 4) {
        month = static_cast<unsigned>(parts[0]);  // M/D/YYYY
        day = static_cast<unsigned>(parts[1]);
        year = parts[2];
    } else {
        return std::string(stored);
    }
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month),
                                           std::chrono::day(day)};
    if (!date.ok()) return std::string(stored);

    static constexpr std::array<std::string_view, 12> kMonths = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d/%s/%02u", year, kMonths[month - 1].data(), day);
    return buffer;
}

std::string_view DataFileTitle(std::string_view fileName) {
    if (fileName.empty()) return "Not Defined";
    const std::size_t slash = fileName.rfind('/');
    return slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
}

std::string TemplateTagMessage(std::string_view templateName, std::string_view tag) {
    return "The report template \"" + std::string(templateName) + "\" has no " + std::string(tag) +
           " tag.  Add the tag to the template or choose another template.";
}

std::string TemplateBraceMessage(std::string_view templateName, TemplateBraces braces) {
    const std::string name = "The report template \"" + std::string(templateName) + "\"";
    if (braces == TemplateBraces::Pattern) {
        return name +
               " cannot be used: the table line after <BEGINLISTER> has a brace { or } without "
               "its partner, so every table line would break the report.  Keep the whole table "
               "line in one paragraph after <BEGINLISTER>, or choose another template.";
    }
    return name +
           " cannot be used: its braces { and } do not pair up, so the report would not open.  "
           "Save the template again from your word processor, or choose another template.";
}

std::string TemplateUnreadableMessage(std::string_view templateName, std::string_view reason) {
    return "The report template \"" + std::string(templateName) +
           "\" cannot be read: " + std::string(reason);
}

}  // namespace kolv
