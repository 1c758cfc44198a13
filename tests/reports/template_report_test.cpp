// The template report: filling, joining, escaping, the checks of the template, and the default
// template that ships with the program.

#include "reports/template_report.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cctype>
#include <vector>

#include "store/data_file.h"
#include "store/document.h"
#include "tests/reports/report_fixture.h"

namespace kolv {
namespace {

using testing::kBrunnen;
using testing::kEmpty;
using testing::kWell4;

// A small template of the expected shape: every header tag once, the table marker, the
// document's closing brace and a line end before the line pattern.
constexpr std::string_view kTemplate =
    "{\\rtf1 C=<CLIENTNAME> S=<SAMPLEDESIGNATION> B=<DIRECTIONOF> R=<DATERECEIVED> "
    "T=<DATESTARTED> U=<UNTILDATE> F=<DATAFILENAME> A=<ADDRLINE1>/<ADDRLINE2> "
    "P=<PROJECTNAME>\\par\r\n"
    "<TABLELINE>end\\par\r\n"
    "}\r\n"
    "<BEGINLISTER>[<ACRO>|<BACCOM>|<REPAT>|<POP>|<SAMDES>]\\par\r\n";

// The five fields the user gives for the report, in the order the filled header shows them: client
// name, direction of, both address lines and project name. Each value holds something Rich Text
// must escape: a brace, a byte above 0x7F, a backslash, or a "<" that could otherwise begin a tag.
// The expected text below therefore shows every escape at once.
const TemplateFields kFields{"Acme {Water} Caf\xE9", "J. Smith", "12 Main St.", "Springfield",
                             "Survey\\2006 <A>"};

// How the fields above read inside the report.
constexpr const char* kFilledFields =
    "C=Acme \\{Water\\} Caf\\'e9 S=%s B=J. Smith R=%s T=%s U=%s F=%s A=12 Main St./Springfield "
    "P=Survey\\\\2006 \\'3cA>\\par\r\n";

// Builds the expected header line for one sample. Its five per-sample values go into the %s slots
// of kFilledFields in this order: sample designation, date received, date started, until date and
// data file name. Callers pass each value already escaped, as the report must write it.
std::string Filled(const char* sample, const char* received, const char* started, const char* until,
                   const char* file) {
    // snprintf cuts anything past 511 characters and still ends the buffer with a NUL, so a longer
    // expected line would be compared truncated. The lines built here are far shorter.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, kFilledFields, sample, received, started, until, file);
    return buffer;
}

// Whether every "{" of a Rich Text document has its "}" and nothing closes too early.
bool BracesBalanced(std::string_view rtf) {
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        // A backslash makes the next character plain, so "\{", "\}" and "\\" never count as
        // braces. For a control word only its first letter is passed over, which cannot matter
        // because letters are never braces. Example: "{\}}" reaches depth 1, passes over the
        // escaped brace, and closes at the last "}", giving true.
        if (rtf[i] == '\\') {
            ++i;  // an escaped character or the first letter of a control word
        } else if (rtf[i] == '{') {
            ++depth;
        } else if (rtf[i] == '}' && --depth < 0) {
            return false;
        }
    }
    return depth == 0;
}

// Counts matches that may overlap, because each search resumes one character after the last match:
// "aaa" holds "aa" twice.
std::size_t Count(std::string_view text, std::string_view what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos;
         at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

// The fixture supplies the stored document and ticked(), whose result is the list of sample
// positions the report builders take.
class TemplateReportTest : public testing::ReportFixture {};

// The expected text shows how the samples are joined. The first sample opens with the template's
// "{\rtf1". Each later sample replaces the document's closing brace and the next opening brace
// with " \page \rtf1 ". Only the last sample ends with the document's "}".
TEST_F(TemplateReportTest, TwoSamplesAreJoinedWithAPageBreak) {
    const TemplateReportResult result = BuildTemplateReport(
        document, "/data/wells.kv5", ticked({kWell4, kBrunnen}), kFields, kTemplate);
    ASSERT_EQ(result.status, TemplateReportStatus::Ok);
    // <TABLELINE> becomes one filled line pattern per listed tester. The text after it in the
    // template, here "end\par", therefore follows the rows once for every sample.
    const std::string expected =
        "{\\rtf1 " + Filled("Well 4", "2006/Mar/14", "2006/Mar/13", "2006/Apr/13", "wells.kv5") +
        // A free second slot ends the pattern of SRB; APB is listed; no reaction gives "Not
        // Detected"; populations at 22 C from the first reaction day.
        "[IRB|Iron related|BC WB BC|141 T|Tap]\\par\r\n"
        "[IRB|Iron related||Not Detected|]\\par\r\n"
        "[SRB|Sulfate reducers|BB|46.6 T|]\\par\r\n"
        "[HAB|Heterotrophics|UP|1.59 T|]\\par\r\n"
        "[APB|Acid Producers|DY|68 T|]\\par\r\n"
        "end\\par\r\n"
        " \\page \\rtf1 " +
        Filled("Brunnen Z\\'fcrich", "2006/Mar/15", "2006/Mar/15", "2006/Apr/14", "wells.kv5") +
        // At 36 C; the spare type keeps its name and has no population.
        "[IRB|Iron related|RC|43.4 M|30 min.]\\par\r\n"
        "[IRB|Iron related|BC GC|184 T|60 min.]\\par\r\n"
        "[SLYM|Slime formers|CL PB|11.8 M|30 min.]\\par\r\n"
        "[NA1||QP||]\\par\r\n"
        "end\\par\r\n"
        "}\r\n"
        "\r\n";
    // The exact text is compared first. The brace check then shows that the joined pages still
    // form one balanced group.
    EXPECT_EQ(result.text, expected);
    EXPECT_TRUE(BracesBalanced(result.text));
}

TEST_F(TemplateReportTest, OnlyTheFirstOccurrenceOfATagIsFilledAndAnUnsavedFileIsNotDefined) {
    std::string twice(kTemplate);
    // The repeats go just before the document's closing brace, so they sit in the part of the
    // template that is filled, not in the line pattern.
    twice.insert(twice.find("}\r\n<BEGINLISTER>"), "again <CLIENTNAME> <DATAFILENAME>");
    // An empty path names no saved file. The Empty sample lists no tester, so <TABLELINE> is
    // replaced by nothing and "end\par" follows the header line directly.
    const TemplateReportResult result =
        BuildTemplateReport(document, "", ticked({kEmpty}), kFields, twice);
    ASSERT_EQ(result.status, TemplateReportStatus::Ok);
    // The repeated tags come out unchanged because each header tag is filled only at its first
    // place.
    EXPECT_EQ(result.text,
              "{\\rtf1 " +
                  Filled("Empty", "2006/Mar/16", "2006/Mar/16", "2006/Apr/16", "Not Defined") +
                  "end\\par\r\nagain <CLIENTNAME> <DATAFILENAME>}\r\n\r\n");
}

TEST_F(TemplateReportTest, NoSampleTickedWritesNothing) {
    // The sample check comes before any template check. Even a text with no tags at all gives
    // NoSamples and no text, rather than MissingTag.
    for (const std::string_view templateText : {kTemplate, std::string_view("not a template")}) {
        const TemplateReportResult result =
            BuildTemplateReport(document, "f", {}, kFields, templateText);
        EXPECT_EQ(result.status, TemplateReportStatus::NoSamples);
        EXPECT_EQ(result.text, "");
    }
    // A position where no sample starts counts as nothing ticked.
    const std::vector<std::size_t> stale = {1};
    EXPECT_EQ(BuildTemplateReport(document, "f", stale, kFields, kTemplate).status,
              TemplateReportStatus::NoSamples);
    EXPECT_EQ(kNoSamplesMessage,
              "You did not select any samples.  Place a check in the box next to each sample "
              "that you wish to include in the report.");
}

TEST_F(TemplateReportTest, AMissingTagIsNamed) {
    // Every tag the check knows: the list marker, the table marker, then all header tags and all
    // row tags.
    std::vector<std::string_view> tags = {kBeginLister, kTableLine};
    tags.insert(tags.end(), kHeaderTags.begin(), kHeaderTags.end());
    tags.insert(tags.end(), kRowTags.begin(), kRowTags.end());
    for (const std::string_view tag : tags) {
        SCOPED_TRACE(tag);
        std::string broken(kTemplate);
        // Each tag occurs once in kTemplate, so erasing its first occurrence leaves the template
        // without it. The check must then name exactly that tag. The builder must refuse with
        // MissingTag, report the tag and write no text.
        broken.erase(broken.find(tag), tag.size());
        EXPECT_EQ(MissingTemplateTag(broken), tag);
        const TemplateReportResult result =
            BuildTemplateReport(document, "f", ticked({kWell4}), kFields, broken);
        EXPECT_EQ(result.status, TemplateReportStatus::MissingTag);
        EXPECT_EQ(result.missingTag, tag);
        EXPECT_EQ(result.text, "");
    }
    // The table marker belongs to the document, not to the line pattern; header tags likewise.
    EXPECT_EQ(MissingTemplateTag("{<CLIENTNAME>}\r\n<BEGINLISTER><TABLELINE>"), kTableLine);
    // With an empty template every tag is missing and <BEGINLISTER> is the one named, so it is
    // looked for first.
    EXPECT_EQ(MissingTemplateTag(""), kBeginLister);
    // kTemplate itself holds every tag, so no tag is named.
    EXPECT_EQ(MissingTemplateTag(kTemplate), std::nullopt);

    // Both messages quote the template name they are given, followed by the tag or the reason text
    // passed in.
    EXPECT_EQ(TemplateTagMessage("standard template.kvl", "<TABLELINE>"),
              "The report template \"standard template.kvl\" has no <TABLELINE> tag.  Add the "
              "tag to the template or choose another template.");
    EXPECT_EQ(TemplateUnreadableMessage("mine.kvl", "No such file or directory"),
              "The report template \"mine.kvl\" cannot be read: No such file or directory");
}

TEST_F(TemplateReportTest, ATemplateWithBareLineFeedsJoinsAtItsClosingBrace) {
    std::string lf(kTemplate);
    // Each pass drops the "\r" of one "\r\n". The next search starts at the "\n" left in the same
    // place, which cannot begin another "\r\n", so no pair is missed or handled twice.
    for (std::size_t at = lf.find("\r\n"); at != std::string::npos; at = lf.find("\r\n", at)) {
        lf.erase(at, 1);
    }
    // Two Empty samples need one join. Having no testers, each page holds only the header and
    // "end\par".
    const TemplateReportResult result =
        BuildTemplateReport(document, "f", ticked({kEmpty, kEmpty}), kFields, lf);
    ASSERT_EQ(result.status, TemplateReportStatus::Ok);
    // The page break still follows the text that precedes the document's closing brace, so finding
    // that brace does not rely on "\r\n" line ends.
    EXPECT_NE(result.text.find("end\\par\n \\page \\rtf1 C="), std::string::npos) << result.text;
    EXPECT_TRUE(BracesBalanced(result.text));
}

TEST(RtfEscapedTest, ValuesCannotBreakTheDocument) {
    // Braces and backslashes get a backslash in front. Any byte from 0x80 up becomes "\'" and two
    // lowercase hex digits. "<" becomes "\'3c", so a value can never form a tag that a later fill
    // would replace. A tab becomes "\tab ", and each of "\r\n", "\r" and "\n" becomes one "\line
    // ". Other control bytes, NUL and 0x7F among them, are dropped. The last case passes its
    // length, 13, so the view keeps the NUL inside it.
    const struct {
        std::string_view value;
        std::string_view escaped;
    } cases[] = {
        {"Plain text 1.5", "Plain text 1.5"},
        {"{a}", "\\{a\\}"},
        {"back\\slash", "back\\\\slash"},
        {"Caf\xE9 Z\xFCrich \x80", "Caf\\'e9 Z\\'fcrich \\'80"},
        {"<CLIENTNAME>", "\\'3cCLIENTNAME>"},
        {"a\tb", "a\\tab b"},
        {"one\r\ntwo\rthree\nfour", "one\\line two\\line three\\line four"},
        {std::string_view("bell\x07nul\0del\x7F", 13), "bellnuldel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RtfEscaped(c.value), c.escaped);
    }
}

TEST(ReportDateTest, StoredDatesAsTheReportWritesThem) {
    // Two stored forms are read. The first is month/day/year with slashes and a four-digit year.
    // The second is year-month-day with the same separator, "-" or "/", between every part. Blanks
    // around the text are trimmed and the day gets two digits: "12/1/2006" gives "2006/Dec/01".
    // Anything else is left as stored: a day the calendar lacks, such as 29 February outside a
    // leap year, a month past 12, mixed separators, a short year, or a fourth part.
    const struct {
        std::string_view stored;
        std::string_view shown;
    } cases[] = {
        {"3/14/2006", "2006/Mar/14"},
        {"12/1/2006", "2006/Dec/01"},
        {"2006-03-09", "2006/Mar/09"},
        {"2006/11/30", "2006/Nov/30"},
        {" 1/31/2007 ", "2007/Jan/31"},
        {"2/29/2008", "2008/Feb/29"},
        // Not a date: shown as stored.
        {"2/29/2007", "2/29/2007"},
        {"13/1/2006", "13/1/2006"},
        {"3-14-2006", "3-14-2006"},
        {"2006/03-14", "2006/03-14"},
        {"", ""},
        {"soon", "soon"},
        {"3/14/06", "3/14/06"},
        {"3/14/2006/1", "3/14/2006/1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ReportDate(c.stored), c.shown);
    }
    // The title is the text after the last "/", or the whole text when there is none. An empty
    // path gives "Not Defined", the same words the template report fills in for an unsaved file.
    EXPECT_EQ(DataFileTitle("/home/lab/wells 2006.kv5"), "wells 2006.kv5");
    EXPECT_EQ(DataFileTitle("wells.kv5"), "wells.kv5");
    EXPECT_EQ(DataFileTitle(""), "Not Defined");
}

class StandardTemplateTest : public testing::ReportFixture {
  protected:
    // Reads the template built into the program's Qt resources. A resource that cannot be opened
    // gives an empty string, which the test turns into a failure with its own message.
    static std::string Resource() {
        QFile file(QStringLiteral(":/templates/standard template.kvl"));
        if (!file.open(QIODevice::ReadOnly)) return {};
        const QByteArray bytes = file.readAll();
        // QByteArray's size is signed, hence the cast. Copying by size keeps any NUL bytes the
        // template might hold.
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
};

TEST_F(StandardTemplateTest, ShipsCompleteAndFillsOneDocumentWithAPagePerSample) {
    const std::string text = Resource();
    ASSERT_FALSE(text.empty()) << "the template is not among the program's resources";
    // The resource must match the file kept with the sources byte for byte.
    EXPECT_EQ(text,
              ReadWholeFile(KOLV_SOURCE_DIR "/reports/templates/standard template.kvl").value());
    EXPECT_EQ(MissingTemplateTag(text), std::nullopt);
    EXPECT_TRUE(text.starts_with("{\\rtf1\\ansi\\ansicpg1252"));
    // The line pattern is the document's last paragraph, where a word processor keeps it too;
    // the report is made from the document closed before it.
    EXPECT_TRUE(text.ends_with("<SAMDES>\\par\r\n}\r\n"));
    // braces starts as Document so the test can see TemplateInReportShape overwrite it with
    // Balanced.
    TemplateBraces braces = TemplateBraces::Document;
    const std::string shaped = TemplateInReportShape(text, braces);
    EXPECT_EQ(braces, TemplateBraces::Balanced);
    // In the standard template the line pattern sits inside the document. After shaping, the text
    // before <BEGINLISTER> ends with the document closed, the same layout as kTemplate.
    EXPECT_TRUE(shaped.substr(0, shaped.find(kBeginLister)).ends_with("\\par\r\n}\r\n"));
    // Shaping a template that is already in report shape returns it unchanged.
    EXPECT_EQ(TemplateInReportShape(shaped, braces), shaped);

    const TemplateReportResult result = BuildTemplateReport(
        document, "/data/wells.kv5", ticked({kWell4, kBrunnen, kEmpty}), kFields, text);
    ASSERT_EQ(result.status, TemplateReportStatus::Ok);
    EXPECT_TRUE(BracesBalanced(result.text));
    // Three samples need two joins.
    EXPECT_EQ(Count(result.text, " \\page "), 2u);
    // Values write "<" as "\'3c", so any "<" left in the report can only be a tag that was not
    // filled.
    EXPECT_EQ(Count(result.text, "<"), 0u) << "a tag was left unfilled";
    EXPECT_NE(result.text.find("Brunnen Z\\'fcrich"), std::string::npos);
    EXPECT_NE(result.text.find("Acme \\{Water\\} Caf\\'e9"), std::string::npos);
}

// The visible table lines of a report: its text without Rich Text controls, the lines that start
// with a tester type.
std::vector<std::string> TableLines(std::string_view rtf) {
    std::string text;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        // Group braces and raw line ends are not visible text, so they are dropped.
        if (c == '{' || c == '}' || c == '\r' || c == '\n') continue;
        if (c != '\\') {
            text.push_back(c);
            continue;
        }
        // A control word is the letters after the backslash, then an optional number that may be
        // negative, then one space. That space belongs to the word and is consumed with it.
        std::size_t end = i + 1;
        while (end < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[end]))) ++end;
        const std::string_view word = rtf.substr(i + 1, end - i - 1);
        while (end < rtf.size() &&
               (std::isdigit(static_cast<unsigned char>(rtf[end])) || rtf[end] == '-')) {
            ++end;
        }
        if (end < rtf.size() && rtf[end] == ' ') ++end;
        // Paragraph ends and page ends both become line ends, so every table row of either report
        // stands on its own line.
        if (word == "par" || word == "page") text.push_back('\n');
        if (word == "tab") text.push_back('\t');
        // With no letters, the backslash starts a control symbol: the next character is kept as
        // text and scanning resumes after it, so "\{" gives "{". A hex escape such as "\'e9" keeps
        // "'" and then reads "e9" as ordinary text. Both reports being compared are stripped the
        // same way.
        if (word.empty() && i + 1 < rtf.size()) {
            text.push_back(rtf[i + 1]);  // an escaped character
            end = i + 2;
        }
        // The loop's ++i then lands on the first character after the control word.
        i = end - 1;
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Text after the last line end is not taken as a line.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start)) {
        std::string line = text.substr(start, at - start);
        start = at + 1;
        for (const char* type : {"IRB", "SRB", "SLYM", "HAB", "DN", "APB"}) {
            // rfind with position 0 only tests for a match at the start, so a line is kept when it
            // begins with one of the six tester types.
            if (line.rfind(type, 0) == 0) {
                lines.push_back(line);
                break;
            }
        }
    }
    return lines;
}

// The page breaks of a report as a word processor lays it out: a "\\page" counts unless a
// section that runs on without a break ("\\sbknone") starts before the next paragraph.
std::size_t PageBreaks(std::string_view rtf) {
    std::size_t breaks = 0;
    bool pending = false;
    // A "\page" is held as pending. A "\sbknone" before the next "\par" or "\pard" cancels it;
    // otherwise that paragraph mark counts it. Example: "\page\sbknone\par" counts nothing, while
    // "\page\par" counts one.
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] != '\\') continue;
        std::size_t end = i + 1;
        while (end < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[end]))) ++end;
        const std::string_view word = rtf.substr(i + 1, end - i - 1);
        if (word == "page") {
            pending = true;
        } else if (word == "sbknone") {
            pending = false;
        } else if (pending && (word == "par" || word == "pard")) {
            ++breaks;
            pending = false;
        }
        // After a control symbol the character that follows the backslash is passed over too. An
        // escaped backslash followed by the letters "page" is therefore not read as a page break.
        i = word.empty() ? i + 1 : end - 1;
    }
    // A page break still pending at the end of the text counts, since no paragraph follows to
    // settle it.
    return breaks + (pending ? 1 : 0);
}

// A template edited and saved in a word processor keeps its line pattern as the document's last
// paragraph, inside a formatting group, and its page settings as a section that runs on without a
// break: the report still gives one page per sample and the same table lines as the standard
// template.
TEST_F(StandardTemplateTest, ATemplateSavedByAWordProcessorGivesTheSameTable) {
    const std::string saved = ReadWholeFile(KOLV_TEST_DATA_DIR "/writer template.kvl").value();
    const std::vector<std::size_t> samples = ticked({kWell4, kBrunnen, kEmpty});
    const TemplateReportResult standard =
        BuildTemplateReport(document, "/data/wells.kv5", samples, kFields, Resource());
    const TemplateReportResult result =
        BuildTemplateReport(document, "/data/wells.kv5", samples, kFields, saved);
    // A missing tag, if any, is named in the failure message.
    ASSERT_EQ(result.status, TemplateReportStatus::Ok) << result.missingTag;
    EXPECT_TRUE(BracesBalanced(result.text));
    EXPECT_EQ(Count(result.text, " \\page "), 2u);
    // The " \page " joins alone are not enough. Laid out with "\sbknone" taken into account, both
    // the saved template and the standard one must still break twice for three samples.
    EXPECT_EQ(PageBreaks(result.text), 2u) << "each sample starts a new page";
    EXPECT_EQ(PageBreaks(standard.text), 2u);
    EXPECT_EQ(Count(result.text, "<"), 0u) << "a tag was left unfilled";
    const std::vector<std::string> rows = TableLines(result.text);
    EXPECT_FALSE(rows.empty());
    // The visible rows must equal those of the standard template, however the formatting around
    // them differs.
    EXPECT_EQ(rows, TableLines(standard.text));
}

TEST_F(TemplateReportTest, BracesThatDoNotPairUpAreRefusedNamingWhere) {
    // Each case gives the braces value the builder must report: the line pattern, the document, or
    // balanced.
    const struct {
        const char* what;
        std::string text;
        TemplateBraces braces;
    } cases[] = {
        {"pattern typed after the document with a stray brace", std::string(kTemplate) + "}",
         TemplateBraces::Pattern},
        {"pattern as the last paragraph, its brace the document's",
         "{\\rtf1 <CLIENTNAME> <SAMPLEDESIGNATION> <DIRECTIONOF> <DATERECEIVED> <DATESTARTED> "
         "<UNTILDATE> <DATAFILENAME> <ADDRLINE1> <ADDRLINE2> <PROJECTNAME>\\par <TABLELINE>\\par "
         "<BEGINLISTER>{\\b <ACRO>} <BACCOM> <REPAT> <POP> <SAMDES>\\par }",
         TemplateBraces::Balanced},
        {"an escaped brace is text", std::string(kTemplate) + "\\}\\{\\\\",
         TemplateBraces::Balanced},
        {"document that closes too early", std::string("}").append(kTemplate),
         TemplateBraces::Document},
        {"document never closed", std::string("{").append(kTemplate), TemplateBraces::Document},
    };
    // An extra "}" after the pattern unbalances the pattern. A pattern as the last paragraph, with
    // its own "{\b ...}" group, is balanced, and its final "}" closes the document. Escaped braces
    // and backslashes are text. A "}" before the document, or an extra "{", unbalances the
    // document.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TemplateReportResult result =
            BuildTemplateReport(document, "/data/wells.kv5", ticked({kWell4}), kFields, c.text);
        EXPECT_EQ(result.braces, c.braces);
        // Only a balanced template is filled. Either other result refuses with Unbalanced and no
        // text.
        if (c.braces == TemplateBraces::Balanced) {
            EXPECT_EQ(result.status, TemplateReportStatus::Ok);
            EXPECT_TRUE(BracesBalanced(result.text));
        } else {
            EXPECT_EQ(result.status, TemplateReportStatus::Unbalanced);
            EXPECT_TRUE(result.text.empty());
        }
    }
    EXPECT_EQ(TemplateBraceMessage("mine.kvl", TemplateBraces::Pattern),
              "The report template \"mine.kvl\" cannot be used: the table line after "
              "<BEGINLISTER> has a brace { or } without its partner, so every table line would "
              "break the report.  Keep the whole table line in one paragraph after "
              "<BEGINLISTER>, or choose another template.");
}

}  // namespace
}  // namespace kolv
