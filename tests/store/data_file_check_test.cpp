/*
 * Tests CheckDataFile, which reports a document's damage as problems with an offset and the sample
 * they belong to. TwoSamples builds a small reference document with the document builders. The
 * first test expects it, a new empty document, a generated 30-sample document and two fixtures to
 * give no problems. Each case of the second test applies one targeted edit through Replaced and
 * expects exactly one problem. The last test checks truncated copies and a sample whose records
 * marker no longer matches.
 */
#include "store/data_file_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/data_file.h"
#include "tests/support/fixture_text.h"
#include "tests/support/sample_header.h"
#include "tools/sample_file_generator.h"

namespace kolv {
namespace {

SampleHeader Header(const std::string& name) { return testing::TestSampleHeader(name); }

// Two samples, "Well 4" with IRB-01 and IRB-02 and "Well 7" with SRB-01.
std::string TwoSamples() {
    std::string doc = NewDocument("2006/03/14", "09:30");
    InsertSampleBlock(doc, SampleBlock(Header("Well 4")));
    InsertSampleBlock(doc, SampleBlock(Header("Well 7")));
    const std::size_t well4 = doc.find("~<START SAMPLE~Well 4>");
    AppendTester(doc, well4, TesterType::IRB, "Well 4", 1, "");
    AppendTester(doc, well4, TesterType::IRB, "Well 4", 2, "");
    AppendTester(doc, doc.find("~<START SAMPLE~Well 7>"), TesterType::SRB, "Well 7", 1, "");
    // The suffix makes the text match a saved file. The "no trailer" case removes the 28-byte
    // trailer line, so its offset, intact.size() - 28, is where that line began.
    return doc + std::string(kSaveSuffix);
}

// Replaces the first `from` at or after `after`. A missing `from` is reported as a failure, so a
// case whose edit did nothing cannot pass on an unchanged, sound document.
std::string Replaced(std::string text, const std::string& from, const std::string& to,
                     std::size_t after = 0) {
    const std::size_t at = text.find(from, after);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(DataFileCheck, FilesTheProgramWritesAreSound) {
    gen::GeneratorOptions options;
    options.samples = 30;
    options.testersPerSample = 8;
    for (const std::string& doc :
         {TwoSamples(), NewDocument("2026/12/13", "06:30"), gen::GenerateDocument(options),
          testing::FixtureText("well4.kv5"), testing::FixtureText("reports.kv5")}) {
        const FileCheck check = CheckDataFile(doc);
        // Each unexpected problem becomes its own failure carrying its formatted line, so the
        // damage shows in the output.
        for (const FileProblem& p : check.problems) ADD_FAILURE() << ProblemLine(p);
        EXPECT_TRUE(check.sound());
        EXPECT_TRUE(check.damagedSamples.empty());
    }
    EXPECT_EQ(CheckDataFile(TwoSamples()).sampleCount, 2u);
}

TEST(DataFileCheck, EachDamageIsOneLineWithItsOffsetAndSample) {
    const std::string intact = TwoSamples();
    const std::size_t well7 = intact.find("~<START SAMPLE~Well 7>");
    const std::size_t irb2 = intact.find("~<SIRB~02>~");
    struct Case {
        const char* what;
        std::string document;
        std::size_t offset;
        std::string sample;
        std::string message;
    };
    // Everything before IRB-02's R4 field. The text from ~<NIRB~02>~ onward is appended to it, so
    // that record loses R4 through D6 but keeps its count marker.
    const std::string cut = intact.substr(0, intact.find("~<R4~", irb2));
    const std::vector<Case> cases = {
        {"no header", Replaced(intact, "~<KOLVWAREV5>", "~<KOLVWAREV4>"), 0, "",
         "the file does not begin with the data-file header ~<KOLVWAREV5>"},
        {"creation date", Replaced(intact, "2006/03/14", "2006/02/30"), intact.find("2006/03/14"),
         "", "the file's creation date \"2006/02/30\" cannot be read"},
        {"no trailer", Replaced(intact, "~<END KOLVWARE DATA FILE>~\r\n", ""), intact.size() - 28,
         "", "the trailer ~<END KOLVWARE DATA FILE>~ is missing"},
        {"missing field", Replaced(intact, "~<GL~North field>EGL~\r", "", well7), well7 + 23,
         "Well 7", "the field GL is missing"},
        {"other name", Replaced(intact, "~<SN~Well 7>", "~<SN~Well 8>"),
         intact.find("~<SN~", well7), "Well 7",
         "the name field SN \"Well 8\" differs from the name in the start marker"},
        {"date", Replaced(intact, "~<ST~3/14/2006>", "~<ST~3/34/2006>", well7),
         intact.find("~<ST~", well7), "Well 7", "the field ST \"3/34/2006\" is not a date"},
        {"numeric field", Replaced(intact, "~<NP~0>", "~<NP~7>", well7),
         intact.find("~<NP~", well7), "Well 7",
         "the field NP \"7\" is not a count of pump times from 0 to 6"},
        {"pump times", Replaced(intact, " 0: 0: 0: 0: 0: 0:", " 0: 0: x: 0: 0: 0:"),
         intact.find("~<PT~"), "Well 4",
         "the field PT \" 0: 0: x: 0: 0: 0:\" is not six numbers each followed by \":\""},
        {"end marker", Replaced(intact, "~<END SAMPLE~Well 4>\r", ""),
         intact.find("~<END SAMPLE~Well 4>"), "Well 4", "the end marker of the sample is missing"},
        {"record cut short",
         cut + intact.substr(intact.find("~<NIRB~02>~")),  // R4 to D6 lost
         intact.find("~<R4~", irb2), "Well 4",
         "tester IRB-02 is cut short: the field R4 is missing"},
        {"count marker", Replaced(intact, "~<NIRB~02>~", "~<NIRB~05>~"), intact.find("~<NIRB~02>~"),
         "Well 4", "tester IRB-02 has no count marker of its own"},
        {"chain",
         Replaced(Replaced(intact, "~<SIRB~02>~", "~<SIRB~01>~"), "~<NIRB~02>~", "~<NIRB~01>~",
                  irb2),
         irb2, "Well 4", "tester IRB-01 breaks the count-marker chain (it follows 01)"},
        {"day", Replaced(intact, "~<D3~00>", "~<D3~0x>", irb2), intact.find("~<D3~", irb2),
         "Well 4", "tester IRB-02: the field D3 \"0x\" is not two digits"},
        {"type block", Replaced(intact, "~<NHAB~00>~\r", "", well7),
         intact.find("~<NHAB~00>~", well7), "Well 7",
         "the first count marker of the type HAB is missing"},
    };
    // A case edited with Replaced names the `what`, so SCOPED_TRACE shows which damage failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FileCheck check = CheckDataFile(c.document);
        // The assert stops the case, so front() below always reads an existing problem.
        ASSERT_EQ(check.problems.size(), 1u) << ProblemLine(check.problems.back());
        const FileProblem& p = check.problems.front();
        EXPECT_EQ(p.message, c.message);
        EXPECT_EQ(p.sample, c.sample);
        EXPECT_EQ(p.offset, c.offset);
        // Only the header case has offset 0, and there no sample is counted. Every other damage
        // still leaves both samples counted.
        EXPECT_EQ(check.sampleCount, p.offset == 0 ? 0u : 2u);
        // File-level damage names no sample, so the list must be empty. Sample damage lists just
        // that one sample.
        EXPECT_EQ(check.damagedSamples,
                  c.sample.empty() ? std::vector<std::string>{} : std::vector{c.sample});
    }
}

TEST(DataFileCheck, AFileCutAnywhereIsDamagedAndEveryLaterSampleStillCounts) {
    const std::string intact = TwoSamples();
    // Prefixes grow in steps of 7 bytes, and each one lacks at least the last two bytes of the
    // document, so none holds a whole trailer line.
    for (std::size_t size = 0; size + 2 < intact.size(); size += 7) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(CheckDataFile(intact.substr(0, size)).sound());
    }
    // The first sample loses its records; the second is still checked and sound.
    const std::string lost = Replaced(intact, "~<START RECORDS~Well 4>", "~<START RECORDS~Well>");
    const FileCheck check = CheckDataFile(lost);
    EXPECT_EQ(check.damagedSamples, std::vector<std::string>{"Well 4"});
    EXPECT_EQ(check.sampleCount, 2u);
    // The expected offset is where the altered records marker sits in the damaged text, not in the
    // intact one.
    EXPECT_EQ(ProblemLine(check.problems.at(0)),
              "offset " + std::to_string(lost.find("~<START RECORDS~")) +
                  ", sample Well 4: the start of the records section is missing");
}

}  // namespace
}  // namespace kolv
