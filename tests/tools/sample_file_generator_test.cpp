/*
 * Tests the sample file generator against the document format. It generates documents from fixed
 * options and seeds, then reads them back with the store's own scanners and text getters, checking
 * the header fields, the tester records and their reaction-code slots. Further tests check that
 * one seed always yields the same bytes and that the program's edit functions work on generated
 * text. They also check that every tester type fills up to the highest number, that impossible
 * options throw std::invalid_argument, and that the command-line program writes the generated
 * document followed by the save suffix.
 */
#include "tools/sample_file_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <regex>
#include <set>

#include <unistd.h>

#include "entry/reaction_code_table.h"
#include "store/data_file.h"
#include "store/document.h"
#include "store/number_text.h"

namespace kolv::gen {
namespace {

// The options most tests share. With the fixed seed each run yields the same document, so the
// counts of sample and tester kinds checked later are stable.
GeneratorOptions Mixed() {
    GeneratorOptions o;
    o.samples = 120;
    o.testersPerSample = 8;
    o.zipShare = 0.3;
    o.familyShare = 0.3;
    o.seed = 42;
    return o;
}

// The five types the checks allow in ZIP and family samples.
bool IsZipType(std::string_view type) {
    return type == "IRB" || type == "SRB" || type == "SLYM" || type == "HAB" || type == "DN";
}

// The pump times stored in a PT value: the number before each colon.
std::vector<int> PumpTimesOf(std::string_view text) {
    std::vector<int> times;
    std::size_t from = 0;
    // Text after the last colon is ignored. For example, " 0: 0: 0: 0: 0: 0:" gives six zeros;
    // atoi skips the blank in front of each number.
    for (std::size_t colon; (colon = text.find(':', from)) != std::string_view::npos;) {
        times.push_back(std::atoi(std::string(text.substr(from, colon - from)).c_str()));
        from = colon + 1;
    }
    return times;
}

// What one tester record showed; the checks of the slots are made while reading.
struct Tester {
    std::string type;
    int number = 0;
    std::string id;
    std::string note;
    // The number of filled slots, out of six.
    int codes = 0;
    // Set when two filled slots share one day.
    bool twoCodesOnADay = false;
};

// Reads every tester of a sample the way the grid does: the whole record between its start marker
// and its count marker, then its fields. Checks the slot rules on the way.
std::vector<Tester> ReadTesters(std::string_view records) {
    std::vector<Tester> testers;
    for (std::string_view type : kTesterTypes) {
        SCOPED_TRACE(std::string(type));
        // Nothing is ever deleted, so the count markers run 00, 01, ... without a gap.
        EXPECT_NE(Find(records, CountMarker(type, 0)), kNotFound);
        // Counting stops at the first missing count marker, so a gap would hide every tester after
        // it.
        for (int nn = 1; Find(records, CountMarker(type, nn)) != kNotFound; ++nn) {
            // The record runs from "~<S", the type, "~", the two-digit number and ">" up to the
            // matching "~<N" count marker, so each field lookup stays inside one tester.
            const std::string record =
                GetText(records, 0, "~<S" + std::string(type) + "~" + TwoDigits(nn) + ">",
                        "~<N" + std::string(type) + "~" + TwoDigits(nn) + ">");
            Tester t{std::string(type), nn, GetText(record, 0, "~<ID~", ">EID~"),
                     GetText(record, 0, "~<UN~", ">EUN~")};
            EXPECT_EQ(GetText(record, 0, "~<BT~", ">EBT~"), type);
            EXPECT_EQ(GetText(record, 0, "~<RS~", ">ERS~"), "");

            const auto allowed = ReactionCodesOf(type);
            std::set<std::string> seen;
            int lastDay = 0;
            int sameDay = 0;
            bool free = false;
            for (int k = 1; k <= 6; ++k) {
                const std::string n = std::to_string(k);
                const std::string day = GetText(record, 0, OpenTag("D" + n), CloseTag("D" + n));
                const std::string code = GetText(record, 0, OpenTag("R" + n), CloseTag("R" + n));
                // Day "00" marks a free slot, which must hold "XX". After a free slot, every later
                // slot must be free too.
                if (day == "00") {
                    EXPECT_EQ(code, "XX") << "slot " << k;
                    free = true;
                    continue;
                }
                EXPECT_FALSE(free) << "filled slot " << k << " after a free one";
                EXPECT_EQ(day.size(), 2u) << day;
                const int d = std::atoi(day.c_str());
                EXPECT_TRUE(d >= 1 && d <= 10) << day;
                EXPECT_GE(d, lastDay) << "days out of order in slot " << k;
                // sameDay counts the run of slots on one day. Days 02, 02, 04 give 1, 2, 1, which
                // sets twoCodesOnADay, while a third 02 would fail the check.
                sameDay = d == lastDay ? sameDay + 1 : 1;
                EXPECT_LE(sameDay, 2) << "three codes on day " << d;
                t.twoCodesOnADay |= sameDay == 2;
                lastDay = d;
                EXPECT_NE(std::find(allowed.begin(), allowed.end(), code), allowed.end())
                    << code << " is not a code of " << type;
                // A reaction code may appear only once per tester.
                EXPECT_TRUE(seen.insert(code).second) << code << " twice";
                ++t.codes;
            }
            // No tester holds more codes than its type's lock threshold.
            EXPECT_LE(t.codes, CodeLockThreshold(type));
            testers.push_back(t);
        }
    }
    return testers;
}

TEST(SampleFileGenerator, SamplesAreListedWithTheirNamesAndValidHeaderFields) {
    const GeneratorOptions options = Mixed();
    const std::string doc = GenerateDocument(options);
    std::string head = NewDocument("2006/03/14", "09:30");
    // The trailer is cut off so that the expected head can be compared with the document's start,
    // where the sample blocks follow directly.
    head.resize(head.size() - kTrailer.size());
    EXPECT_TRUE(doc.starts_with(head)) << doc.substr(0, 60);
    EXPECT_TRUE(doc.ends_with(kTrailer));

    GeneratorOptions none;
    none.samples = 0;
    // With no samples the output is exactly a new document with the fixed date and time.
    EXPECT_EQ(GenerateDocument(none), NewDocument("2006/03/14", "09:30"));

    const auto samples = ScanSamples(doc);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(options.samples));
    // Dates are month/day/year without leading zeros, in the years 2000 to 2099. Start times fall
    // on quarter hours.
    const std::regex date(R"(([1-9]|1[0-2])/([1-9]|[12][0-9]|3[01])/20[0-9][0-9])");
    const std::regex quarterHour(R"(([01][0-9]|2[0-3]):(00|15|30|45))");
    const std::set<std::string_view> temperatures = {"12 C", "22 C", "28 C", "36 C"};
    std::set<std::string_view> names;
    for (int i = 0; i < options.samples; ++i) {
        const SampleListing& s = samples[static_cast<std::size_t>(i)];
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.name, GeneratedSampleName(i));
        EXPECT_TRUE(names.insert(s.name).second) << "name used twice";
        // Each listing's position is the first occurrence of the sample's start marker.
        EXPECT_EQ(s.position, doc.find(SampleStartMarker(s.name)));
        for (std::string_view text : {s.name, s.generalLocation, s.specificLocation}) {
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(Trimmed(text), text);
            EXPECT_FALSE(HasReservedCharacter(text)) << text;
        }
        // The CO field may be empty, but it must not hold a reserved character either.
        EXPECT_FALSE(HasReservedCharacter(GetText(doc, s.position, "~<CO~", ">ECO~")));
        for (const char* tag : {"CD", "ST", "SU"}) {
            const std::string value = GetText(doc, s.position, OpenTag(tag), CloseTag(tag));
            EXPECT_TRUE(std::regex_match(value, date)) << tag << " " << value;
        }
        EXPECT_TRUE(std::regex_match(std::string(s.startTime), quarterHour)) << s.startTime;
        EXPECT_TRUE(temperatures.contains(GetTextView(doc, s.position, "~<TP~", ">ETP~")));
    }
}

TEST(SampleFileGenerator, EverySampleHoldsValidTestersOfItsKind) {
    const GeneratorOptions options = Mixed();
    const std::string doc = GenerateDocument(options);
    int zipSamples = 0, familySamples = 0, spareTesters = 0, twoCodeDays = 0, fullTesters = 0;
    for (const SampleListing& s : ScanSamples(doc)) {
        SCOPED_TRACE(s.name);
        const std::size_t at = s.position;
        const std::vector<Tester> testers = ReadTesters(RecordsSection(doc, s.name));
        std::map<std::string, int> perType;
        for (const Tester& t : testers) {
            ++perType[t.type];
            // NA1 and NA2 count as spare testers.
            spareTesters += t.type == "NA1" || t.type == "NA2";
            twoCodeDays += t.twoCodesOnADay;
            fullTesters += t.codes == 6;
        }
        const std::string zip = GetText(doc, at, "~<ZI~", ">EZI~");
        const std::string family = GetText(doc, at, "~<FC~", ">EFC~");
        const int pumpTimeCount = std::stoi(GetText(doc, at, "~<NP~", ">ENP~"));
        const std::vector<int> pumpTimes = PumpTimesOf(GetText(doc, at, "~<PT~", ">EPT~"));
        // Every sample stores six pump times, whether it is a ZIP sample or not.
        ASSERT_EQ(pumpTimes.size(), 6u);

        if (zip == "1") {
            ++zipSamples;
            EXPECT_EQ(family, "0");
            ASSERT_TRUE(pumpTimeCount >= 1 && pumpTimeCount <= 6) << pumpTimeCount;
            // Formatting the parsed times again must give the stored text byte for byte.
            EXPECT_EQ(GetText(doc, at, "~<PT~", ">EPT~"),
                      PumpTimeText({pumpTimes[0], pumpTimes[1], pumpTimes[2], pumpTimes[3],
                                    pumpTimes[4], pumpTimes[5]}));
            // The first pumpTimeCount times rise strictly within 1 to 9999, and the rest are 0.
            for (int k = 0; k < 6; ++k) {
                if (k < pumpTimeCount) {
                    EXPECT_GT(pumpTimes[k], 0);
                    EXPECT_LE(pumpTimes[k], 9999);
                    if (k > 0) {
                        EXPECT_GT(pumpTimes[k], pumpTimes[k - 1]);
                    }
                } else {
                    EXPECT_EQ(pumpTimes[k], 0);
                }
            }
            // The tester count is the number of pump times times the number of ZIP types chosen
            // for them. ZipTypeCount derives the type count from testersPerSample and the
            // pump-time count.
            EXPECT_EQ(testers.size(),
                      static_cast<std::size_t>(
                          pumpTimeCount * ZipTypeCount(options.testersPerSample, pumpTimeCount)));
            // One tester per pump time for each type present, numbered in pump-time order.
            for (const Tester& t : testers) {
                EXPECT_TRUE(IsZipType(t.type)) << t.type;
                EXPECT_EQ(perType[t.type], pumpTimeCount) << t.type;
                EXPECT_EQ(t.id, TwoDigits(t.number)) << t.type;
                // Tester nn carries the nn-th pump time in its note, followed by " min.".
                EXPECT_EQ(t.note, NumberText(pumpTimes[t.number - 1]) + " min.");
            }
            continue;
        }

        EXPECT_EQ(zip, "0");
        EXPECT_EQ(pumpTimeCount, 0);
        // Without ZIP the PT value is always six zero times in the stored spacing.
        EXPECT_EQ(GetText(doc, at, "~<PT~", ">EPT~"), " 0: 0: 0: 0: 0: 0:");
        EXPECT_EQ(testers.size(), static_cast<std::size_t>(options.testersPerSample));
        for (const Tester& t : testers) {
            EXPECT_EQ(t.id, TwoDigits(t.number));
            EXPECT_EQ(t.note, "");
        }
        if (family == "1") {
            // Two types picked by hand, then replicated: the same count of each.
            ++familySamples;
            ASSERT_EQ(perType.size(), 2u);
            // Family samples split testersPerSample evenly over their two types.
            for (const auto& [type, count] : perType) {
                EXPECT_TRUE(IsZipType(type)) << type;
                EXPECT_EQ(count, options.testersPerSample / 2) << type;
            }
        } else {
            EXPECT_EQ(family, "0");
        }
    }
    // The seed gives a file with every kind of sample and tester the checks above are about.
    EXPECT_GT(zipSamples, 0);
    EXPECT_GT(familySamples, 0);
    EXPECT_GT(spareTesters, 0);
    EXPECT_GT(twoCodeDays, 0);
    EXPECT_GT(fullTesters, 0);
}

TEST(SampleFileGenerator, SameSeedGivesTheSameBytes) {
    GeneratorOptions options = Mixed();
    const std::string first = GenerateDocument(options);
    EXPECT_EQ(GenerateDocument(options), first);
    options.seed = 43;
    // One seed further on must change the output.
    EXPECT_NE(GenerateDocument(options), first);
}

TEST(SampleFileGenerator, TheProgramsOwnEditsWorkOnAGeneratedDocument) {
    GeneratorOptions options = Mixed();
    // With ZIP and family shares at 0, sample 7 holds only ordinary testers, whose numbers the
    // edits below continue.
    options.zipShare = 0;
    options.familyShare = 0;
    std::string doc = GenerateDocument(options);
    const std::string name = GeneratedSampleName(7);
    const std::size_t at = doc.find(SampleStartMarker(name));
    ASSERT_NE(at, std::string::npos);

    // The next tester of each type continues the type's numbering.
    for (std::string_view type : kTesterTypes) {
        const int highest = HighestTesterNumber(doc, at, type, name);
        // AppendTester returns the number it used, which here is one above the type's highest.
        ASSERT_EQ(AppendTester(doc, at, type, name, highest + 1, ""), highest + 1) << type;
    }
    // Each of the eight types got exactly one more tester, and all records still pass the slot
    // checks.
    EXPECT_EQ(ReadTesters(RecordsSection(doc, name)).size(), options.testersPerSample + 8u);

    ASSERT_TRUE(RemoveSampleBlock(doc, name));
    const auto samples = ScanSamples(doc);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(options.samples - 1));
    // After sample 7 is removed, sample 8 moves up to index 7 and the others keep their order.
    EXPECT_EQ(samples[7].name, GeneratedSampleName(8));
}

TEST(SampleFileGenerator, FillsEveryTypeToTheLastNumber) {
    GeneratorOptions options;
    options.samples = 1;
    // Eight types times the highest number fills every type exactly to kMaxTesterNumber.
    options.testersPerSample = 8 * kMaxTesterNumber;
    options.zipShare = 0;
    options.familyShare = 0;
    std::string doc = GenerateDocument(options);
    const std::string name = GeneratedSampleName(0);
    for (std::string_view type : kTesterTypes) {
        EXPECT_EQ(HighestTesterNumber(doc, 0, type, name), kMaxTesterNumber) << type;
        // For a full type, AppendTester returns 0 instead of a number.
        EXPECT_EQ(AppendTester(doc, 0, type, name, 1, ""), 0) << type;
    }
}

TEST(SampleFileGenerator, RefusesImpossibleOptions) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        int samples, testers;
        double zipShare, familyShare;
        bool spareTypes;
    };
    // The tester limits are 99 per type: 8 × 99 with the spare types and 6 × 99 without them, so
    // one more tester than that must be refused. Shares must lie within 0 to 1, and NaN is refused
    // too.
    const Case cases[] = {
        {"negative samples", -1, 8, 0.2, 0.1, true},
        {"negative testers", 10, -1, 0.2, 0.1, true},
        {"more testers than eight types hold", 1, 8 * 99 + 1, 0.2, 0.1, true},
        {"more testers than six types hold", 1, 6 * 99 + 1, 0.2, 0.1, false},
        {"ZIP share above 1", 10, 8, 1.5, 0.1, true},
        {"negative family share", 10, 8, 0.2, -0.1, true},
        {"ZIP share not a number", 10, 8, nan, 0.1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GeneratorOptions o;
        o.samples = c.samples;
        o.testersPerSample = c.testers;
        o.zipShare = c.zipShare;
        o.familyShare = c.familyShare;
        o.spareTypes = c.spareTypes;
        EXPECT_THROW(GenerateDocument(o), std::invalid_argument);
    }
}

// The command-line program writes the document as the program saves it: followed by CR LF.
TEST(SampleFileGenerator, ProgramWritesTheDocumentAsSaved) {
    // The folder name carries the process id, so concurrent test processes do not share files.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("kolv-generate-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string program = std::string(KOLV_BIN_DIR) + "/kolv-generate";
    const std::string file = (folder / "out.kv5").string();

    // Paths are quoted for the shell, and the program's standard output is discarded.
    const std::string command = "'" + program + "' --samples 25 --testers 5 --zip-share 0.4 " +
                                "--seed 9 -o '" + file + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // These options mirror the command's flags. The other fields keep their defaults.
    GeneratorOptions o;
    o.samples = 25;
    o.testersPerSample = 5;
    o.zipShare = 0.4;
    o.seed = 9;
    // The saved file must be the generated document followed by kSaveSuffix, nothing more.
    EXPECT_EQ(ReadWholeFile(file).value_or(""), GenerateDocument(o) + std::string(kSaveSuffix));

    const std::string bad = (folder / "bad.kv5").string();
    // A ZIP share of 2 and 800 testers, above 8 × 99 = 792, must both make the program exit with a
    // non-zero status.
    EXPECT_NE(
        std::system(("'" + program + "' --zip-share 2 -o '" + bad + "' 2> /dev/null").c_str()), 0);
    EXPECT_NE(
        std::system(("'" + program + "' --testers 800 -o '" + bad + "' 2> /dev/null").c_str()), 0);
    // A refused run must not leave an output file behind.
    EXPECT_FALSE(std::filesystem::exists(bad));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kolv::gen
