#include "store/data_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "entry/working_sample.h"
#include "reports/report_samples.h"
#include "store/document.h"
#include "tests/support/fixture_text.h"
#include "tests/support/sample_header.h"
#include "zipchart/chart_model.h"

namespace kolv {
namespace {

SampleHeader Well4() { return testing::TestSampleHeader("Well 4"); }

TEST(DataFile, BuildersReproduceTheReferenceFileByteForByte) {
    std::string doc = NewDocument("2006/03/14", "09:30");
    ASSERT_TRUE(InsertSampleBlock(doc, SampleBlock(Well4())));
    const std::size_t sample = doc.find(SampleStartMarker("Well 4"));
    EXPECT_EQ(AppendTester(doc, sample, "IRB", "Well 4", 1, ""), 1);
    EXPECT_EQ(doc + std::string(kSaveSuffix), testing::FixtureText("well4.kv5"));
}

TEST(DataFile, NewDocumentIsHeaderDateTimeAndTrailer) {
    EXPECT_EQ(NewDocument(CreationDateText(2026, 1, 5), ClockTimeText(7, 0)),
              "~<KOLVWAREV5>\r~<DC~2026/01/05>\r~<TC~07:00>\r~<END KOLVWARE DATA FILE>~");
}

TEST(DataFile, EmptyTypeBlockIsThreeLines) {
    const std::string block = SampleBlock(Well4());
    EXPECT_NE(block.find("\r~<SRB~Well 4>\r~<NSRB~00>~\r~<ESRB~Well 4>\r"), std::string::npos);
    EXPECT_EQ(block.back(), '\r');
}

TEST(DataFile, ZipSampleStoresItsPumpTimes) {
    SampleHeader h = Well4();
    h.zip = true;
    h.pumpTimeCount = 2;
    h.pumpTimes = {30, 60, 0, 0, 0, 0};
    const std::string block = SampleBlock(h);
    EXPECT_EQ(GetText(block, 0, "~<ZI~", ">EZI~"), "1");
    EXPECT_EQ(GetText(block, 0, "~<NP~", ">ENP~"), "2");
    EXPECT_EQ(GetText(block, 0, "~<PT~", ">EPT~"), " 30: 60: 0: 0: 0: 0:");
    EXPECT_EQ(PumpTimeText({-5, 0, 0, 0, 0, 120}), "-5: 0: 0: 0: 0: 120:");
}

// ZI is 1 for a ZIP sample and 0 for a normal one. A value that is neither is a damaged field,
// and every reader of the kind (the grid, the chart and its legend, the reports) takes the
// sample for a normal one: they all ask IsZipSample.
TEST(DataFile, TheKindFieldDecidesAZipSampleAlikeEverywhere) {
    SampleHeader h = Well4();
    h.zip = true;
    h.pumpTimeCount = 2;
    h.pumpTimes = {30, 60, 0, 0, 0, 0};
    std::string intact = NewDocument("2006/03/14", "09:30");
    ASSERT_TRUE(InsertSampleBlock(intact, SampleBlock(h)));
    const std::size_t at = intact.find(kStartSample);
    ASSERT_EQ(AppendTester(intact, at, TesterType::IRB, "Well 4", 1, " 30 min."), 1);

    const std::pair<const char*, bool> cases[] = {
        {"1", true},   {" 1", true}, {"1.0", true},  {"01", true},   {"1x", true},
        {"0", false},  {"", false},  {"0.6", false}, {"1.6", false}, {"2", false},
        {"-1", false}, {"x", false}, {"0.0", false},
    };
    for (const auto& [kind, zip] : cases) {
        SCOPED_TRACE(std::string("ZI \"") + kind + "\"");
        std::string document = intact;
        ASSERT_TRUE(PutText(document, at, "~<ZI~", "~<ZI~", ">EZI~", kind));
        const std::string_view header = SampleHeaderView(document, at);
        EXPECT_EQ(IsZipSample(header), zip);

        WorkingSampleState state;
        const WorkingSampleView view = WorkingSample(document, at, state);
        EXPECT_EQ(state.zipSampleFlag, zip);
        EXPECT_EQ(view.noteBoxesEnabled, !zip);
        EXPECT_EQ(state.familyCodeMode, zip ? FamilyCodeMode::Zip : FamilyCodeMode::Off);

        const ChartModel chart = ZipChartModel(document, at);
        EXPECT_EQ(chart.zipSample, zip);
        EXPECT_EQ(chart.find("lbZIPBT(0)")->visible, zip);

        EXPECT_EQ(SampleTypeText(header),
                  zip ? "ZIP Sample, Pump Times: 30, 60, 0, 0, 0, 0, " : "Standard Sample");
    }
}

TEST(DataFile, PumpTimesReadBackAsTheProgramHoldsThem) {
    using Minutes = std::array<int, kPumpTimeSlots>;
    const struct {
        const char* count;
        const char* stored;
        int entries;  // of SplitPumpTimes
        int expectedCount;
        Minutes minutes;
    } cases[] = {
        {"2", " 30: 60: 0: 0: 0: 0:", 6, 2, {30, 60}},
        {"0", " 0: 0: 0: 0: 0: 0:", 6, 0, {}},
        {"3", " 15: 30", 2, 3, {15, 30, 0}},
        {"2", "x: 45:", 2, 2, {0, 45}},
        {"6", "1:2:3:4:5:6:7:", 6, 6, {1, 2, 3, 4, 5, 6}},
        {"2", ":", 1, 2, {0, 0}},
        {"1", "", 0, 1, {0}},
        // A damaged count stays within the six slots; numbers are rounded half to even.
        {"99", " 15: 30:", 2, 6, {15, 30, 0, 0, 0, 0}},
        {"-1", " 30:", 1, 0, {}},
        {"2.7", " 12.5: 13.5: 7:", 3, 3, {12, 14, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.count) + " | " + c.stored);
        EXPECT_EQ(SplitPumpTimes(c.stored).count, c.entries);
        const std::string header = std::string("~<START SAMPLE~S>\r~<NP~") + c.count +
                                   ">ENP~\r~<PT~" + c.stored + ">EPT~\r";
        const PumpTimes read = ReadPumpTimes(header);
        EXPECT_EQ(read.count, c.expectedCount);
        EXPECT_EQ(read.minutes, c.minutes);
    }
    const PumpTimeEntries entries = SplitPumpTimes(" 30: 60");
    EXPECT_EQ(entries.texts[0], " 30");
    EXPECT_EQ(entries.texts[1], " 60");
}

TEST(DataFile, TesterRecordsAreFoundByTypeAndNumberInsideTheirSample) {
    std::string doc = NewDocument("2006/03/14", "09:30");
    InsertSampleBlock(doc, SampleBlock(Well4()));
    const std::size_t at = doc.find(kStartSample);
    AppendTester(doc, at, TesterType::IRB, "Well 4", 1, "");
    AppendTester(doc, at, TesterType::IRB, "Well 4", 2, "second");
    AppendTester(doc, at, TesterType::SRB, "Well 4", 1, "");
    const std::string_view records = SampleRecordsView(doc, at);

    const std::optional<std::string_view> second = FindTesterRecord(records, TesterType::IRB, 2);
    ASSERT_TRUE(second.has_value());
    EXPECT_TRUE(second->starts_with("\r~<BT~IRB>EBT~\r~<ID~02>EID~"));
    EXPECT_TRUE(second->ends_with("~<R6~XX>ER6~\r"));
    EXPECT_EQ(second->data(), doc.data() + doc.find("~<SIRB~02>~") + 11);  // a view of `doc`
    const std::pair<TesterType, int> missing[] = {
        {TesterType::IRB, 3}, {TesterType::SRB, 2}, {TesterType::SLYM, 1}};
    for (const auto& [type, number] : missing) {
        EXPECT_FALSE(HasTester(records, type, number));
        EXPECT_EQ(FindTesterRecord(records, type, number), std::nullopt);
    }
    EXPECT_TRUE(HasTester(records, TesterType::SRB, 1));

    // A record without its count marker is not whole; a position that starts no sample has no
    // records.
    std::string damaged = doc;
    damaged.erase(damaged.find(CountMarker(TesterType::SRB, 1)), 11);
    EXPECT_TRUE(HasTester(SampleRecordsView(damaged, at), TesterType::SRB, 1));
    EXPECT_EQ(FindTesterRecord(SampleRecordsView(damaged, at), TesterType::SRB, 1), std::nullopt);
    EXPECT_EQ(SampleRecordsView(doc, at + 1), "");

    // The walk over every record start, with the number of each whole marker.
    std::string walked = std::string(records);
    walked.replace(walked.find("~<SIRB~02>~"), 11, "~<SIRB~2x>~");
    const std::vector<TesterStart> starts = TesterStarts(walked);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].type, TesterType::IRB);
    EXPECT_EQ(starts[0].number, 1);
    EXPECT_EQ(starts[1].number, 0);  // not two digits
    EXPECT_EQ(starts[2].type, TesterType::SRB);
    EXPECT_EQ(starts[2].number, 1);
    EXPECT_EQ(ReadTesterFields(TesterRecordAt(walked, starts[1].position)).note, "second");
}

TEST(DataFile, TestersAreNumberedAfterTheHighestMarkerUpTo99) {
    std::string doc = NewDocument("2006/03/14", "09:30");
    InsertSampleBlock(doc, SampleBlock(Well4()));
    for (int expected = 1; expected <= kMaxTesterNumber; ++expected) {
        ASSERT_EQ(AppendTester(doc, 0, "SLYM", "Well 4", expected, ""), expected);
    }
    EXPECT_EQ(HighestTesterNumber(doc, 0, "SLYM", "Well 4"), 99);
    const std::string full = doc;
    EXPECT_EQ(AppendTester(doc, 0, "SLYM", "Well 4", 1, ""), 0);
    EXPECT_EQ(doc, full);
    // Other types keep their own numbers.
    EXPECT_EQ(AppendTester(doc, 0, "DN", "Well 4", 1, ""), 1);
    const std::string record =
        GetText(RecordsSection(doc, "Well 4"), 0, "~<SSLYM~42>", "~<NSLYM~42>");
    EXPECT_EQ(GetText(record, 0, "~<ID~", ">EID~"), "42");
    EXPECT_EQ(GetText(record, 0, "~<R6~", ">ER6~"), "XX");
}

TEST(DataFile, RemovingABlockCutsExactlyThatSample) {
    std::string doc = NewDocument("2006/03/14", "09:30");
    const std::string empty = doc;
    for (const char* name : {"Well", "Well 4", "Well 40"}) {
        SampleHeader h = Well4();
        h.name = name;
        InsertSampleBlock(doc, SampleBlock(h));
    }
    ASSERT_TRUE(RemoveSampleBlock(doc, "Well 4"));
    std::vector<std::string> names;
    for (const auto& s : ScanSamples(doc)) names.emplace_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Well", "Well 40"}));
    EXPECT_FALSE(RemoveSampleBlock(doc, "Well 4"));
    ASSERT_TRUE(RemoveSampleBlock(doc, "Well"));
    ASSERT_TRUE(RemoveSampleBlock(doc, "Well 40"));
    EXPECT_EQ(doc, empty);
}

// Three samples whose every listed field differs, so a field read from the wrong sample shows.
std::string ThreeSamples() {
    std::string doc = NewDocument("2006/03/14", "09:30");
    const struct {
        const char *name, *specific, *general, *received, *time;
    } samples[] = {{"Well 4", "Pump house tap", "North field", "3/14/2006", "09:15"},
                   {"Tap 2", "Kitchen", "South yard", "3/15/2006", "10:30"},
                   {"Bore 9", "Well head", "Hill farm", "3/16/2006", "11:45"}};
    for (const auto& s : samples) {
        SampleHeader h = Well4();
        h.name = s.name;
        h.specificLocation = s.specific;
        h.generalLocation = s.general;
        h.dateReceived = s.received;
        h.startTime = s.time;
        InsertSampleBlock(doc, SampleBlock(h));
    }
    return doc;
}

// The document without the first occurrence of `text`.
std::string Without(std::string doc, std::string_view text) {
    const std::size_t at = doc.find(text);
    EXPECT_NE(at, std::string::npos) << text;
    if (at != std::string::npos) doc.erase(at, text.size());
    return doc;
}

// What the list shows of each sample: name, specific and general location, date and time.
std::vector<std::string> Rows(std::string_view doc) {
    std::vector<std::string> rows;
    for (const SampleListing& s : ScanSamples(doc)) {
        rows.push_back(std::string(s.name) + "|" + std::string(s.specificLocation) + "|" +
                       std::string(s.generalLocation) + "|" + std::string(s.dateReceived) + " " +
                       std::string(s.startTime));
    }
    return rows;
}

TEST(DataFile, ScanListsEverySampleWithItsOwnFieldsAndPosition) {
    const std::string intact = ThreeSamples();
    const std::string well4 = "Well 4|Pump house tap|North field|3/14/2006 09:15";
    const std::string tap2 = "Tap 2|Kitchen|South yard|3/15/2006 10:30";
    const std::string bore9 = "Bore 9|Well head|Hill farm|3/16/2006 11:45";

    std::string twoNames = intact;
    for (std::size_t at; (at = twoNames.find("Tap 2")) != std::string::npos;) {
        twoNames.replace(at, 5, "Well 4");
    }
    const std::size_t secondHeader = intact.find("~<SN~Tap 2>");

    const struct {
        const char* what;
        std::string doc;
        std::vector<std::string> rows;
    } cases[] = {
        {"intact", intact, {well4, tap2, bore9}},
        // A damaged sample shows its own fields and empty ones where a field is lost, never the
        // next sample's, so every sample stays in the list once.
        {"no SN",
         Without(intact, "~<SN~Well 4>ESN~\r"),
         {"|Pump house tap|North field|3/14/2006 09:15", tap2, bore9}},
        {"no GL",
         Without(intact, "~<GL~North field>EGL~\r"),
         {"Well 4|Pump house tap||3/14/2006 09:15", tap2, bore9}},
        {"no close tag of the start time",
         Without(intact, "09:15>ECT~"),
         {"Well 4|Pump house tap|North field|3/14/2006 ", tap2, bore9}},
        {"no open tag of the specific location",
         Without(intact, "~<SL~Pump house tap"),
         {"Well 4||North field|3/14/2006 09:15", tap2, bore9}},
        {"no end marker", Without(intact, "~<END SAMPLE~Well 4>\r"), {well4, tap2, bore9}},
        {"no records section", Without(intact, "~<START RECORDS~Tap 2>"), {well4, tap2, bore9}},
        {"no trailer", Without(intact, std::string(kTrailer)), {well4, tap2, bore9}},
        {"two samples with one name",
         twoNames,
         {well4, "Well 4|Kitchen|South yard|3/15/2006 10:30", bore9}},
        {"cut off inside a header",
         intact.substr(0, secondHeader + 8),
         {well4, "|Kitchen|South yard| "}},
        {"bare start markers", "~<START SAMPLE~~<START SAMPLE~x>\r~<SN~x", {"||| ", "||| "}},
        {"not a data file", "hello", {}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Rows(c.doc), c.rows);
        // Each row keeps the position of its own start marker.
        std::vector<std::size_t> starts;
        for (std::size_t at = c.doc.find(kStartSample); at != std::string::npos;
             at = c.doc.find(kStartSample, at + 1)) {
            starts.push_back(at);
        }
        std::vector<std::size_t> positions;
        for (const SampleListing& s : ScanSamples(c.doc)) positions.push_back(s.position);
        EXPECT_EQ(positions, starts);
    }
}

// The scan reads each header without walking the rest of its sample: on damaged documents (markers
// cut out, doubled, moved, a trailer in the middle) every row must still hold exactly the fields
// that SampleHeaderView gives for its sample.
TEST(DataFile, ScanReadsTheSameHeadersAsTheSampleSpanOnDamagedDocuments) {
    const std::string intact = ThreeSamples();
    const std::vector<std::string> pieces = {std::string(kStartRecords),
                                             std::string(kEndSample),
                                             std::string(kStartSample),
                                             std::string(kTrailer),
                                             ">",
                                             "~<SN~x>ESN~",
                                             "\r"};
    std::srand(11);
    for (int round = 0; round < 400; ++round) {
        std::string doc = intact;
        for (int damage = 0; damage < 1 + round % 4; ++damage) {
            const std::size_t at = static_cast<std::size_t>(std::rand()) % (doc.size() + 1);
            if (std::rand() % 2 == 0) {
                doc.insert(at, pieces[static_cast<std::size_t>(std::rand()) % pieces.size()]);
            } else {
                doc.erase(at, static_cast<std::size_t>(std::rand()) % 40);
            }
        }
        for (const SampleListing& s : ScanSamples(doc)) {
            const std::string_view header = SampleHeaderView(doc, s.position);
            ASSERT_EQ(s.name, SampleField(header, "SN")) << "round " << round;
            ASSERT_EQ(s.generalLocation, SampleField(header, "GL")) << "round " << round;
            ASSERT_EQ(s.specificLocation, SampleField(header, "SL")) << "round " << round;
            ASSERT_EQ(s.dateReceived, SampleField(header, "CD")) << "round " << round;
            ASSERT_EQ(s.startTime, SampleField(header, "CT")) << "round " << round;
        }
    }
}

TEST(DataFile, SampleSpanEndsAtItsOwnEndOrWhereTheNextSampleBegins) {
    const std::string intact = ThreeSamples();
    const std::size_t well4 = intact.find(SampleStartMarker("Well 4"));
    const std::size_t tap2 = intact.find(SampleStartMarker("Tap 2"));
    const std::string endMarker = SampleEndMarker("Well 4");

    SampleSpan span = SampleSpanAt(intact, well4);
    EXPECT_EQ(span.begin, well4);
    EXPECT_EQ(span.end, intact.find(endMarker) + endMarker.size());
    EXPECT_EQ(span.headerEnd, intact.find(RecordsStartMarker("Well 4")));
    EXPECT_EQ(SampleHeaderView(intact, well4), intact.substr(well4, span.headerEnd - well4));
    EXPECT_EQ(SampleField(SampleHeaderView(intact, tap2), "SL"), "Kitchen");
    EXPECT_EQ(SampleRecordsView(intact, tap2), RecordsSection(intact, "Tap 2"));
    EXPECT_NE(SampleRecordsView(intact, tap2).find(CountMarker(TesterType::NA2, 0)),
              std::string::npos);

    // Without its end marker a sample reaches up to the next one, and no further.
    const std::string noEnd = Without(intact, endMarker);
    span = SampleSpanAt(noEnd, well4);
    EXPECT_EQ(span.end, noEnd.find(SampleStartMarker("Tap 2")));
    EXPECT_EQ(SampleRecordsView(noEnd, well4), RecordsSection(intact, "Well 4"));

    // The last sample without its end marker stops at the trailer.
    const std::string lastNoEnd = Without(intact, SampleEndMarker("Bore 9"));
    const std::size_t bore9 = lastNoEnd.find(SampleStartMarker("Bore 9"));
    EXPECT_EQ(SampleSpanAt(lastNoEnd, bore9).end, lastNoEnd.find(kTrailer));

    // A records section that never ends reads as empty, not as the neighbour's records.
    const std::string noRecordsEnd = Without(intact, RecordsEndMarker("Well 4"));
    EXPECT_EQ(SampleRecordsView(noRecordsEnd, well4), "");
    EXPECT_EQ(RecordsSection(noRecordsEnd, "Well 4"), "");
    std::string sameNameLater = noRecordsEnd;
    InsertSampleBlock(sameNameLater, SampleBlock(Well4()));
    EXPECT_EQ(RecordsSection(sameNameLater, "Well 4"), "");
    EXPECT_EQ(SampleRecordsView(sameNameLater, well4), "");
    EXPECT_EQ(SampleRecordsView(intact, intact.size() + 5), "");
}

TEST(DataFile, RemovingASampleByPositionCutsThatSampleOnly) {
    const std::string intact = ThreeSamples();

    // Two samples with one name: the row's position picks the second.
    std::string twoNames = intact;
    SampleHeader again = Well4();
    again.specificLocation = "Second tap";
    InsertSampleBlock(twoNames, SampleBlock(again));
    const std::size_t second = twoNames.rfind(SampleStartMarker("Well 4"));
    ASSERT_TRUE(RemoveSampleBlockAt(twoNames, second));
    EXPECT_EQ(twoNames, intact);

    // A sample without its end marker is cut up to where the next one begins.
    std::string noEnd = Without(intact, "~<END SAMPLE~Tap 2>\r");
    ASSERT_TRUE(RemoveSampleBlockAt(noEnd, noEnd.find(SampleStartMarker("Tap 2"))));
    std::string expected = intact;
    ASSERT_TRUE(RemoveSampleBlock(expected, "Tap 2"));
    EXPECT_EQ(noEnd, expected);

    // No start marker at the position: nothing changes.
    for (std::size_t position : {std::size_t{0}, intact.size(), intact.size() + 10}) {
        std::string unchanged = intact;
        EXPECT_FALSE(RemoveSampleBlockAt(unchanged, position));
        EXPECT_EQ(unchanged, intact);
    }
}

TEST(DataFile, RemovingByNameNeverTakesANeighbourAlong) {
    // The first "Well 4" has lost its end marker; a later sample has the same name. Cutting by
    // name must not run on to the later sample's end marker.
    std::string doc = Without(ThreeSamples(), "~<END SAMPLE~Well 4>\r");
    InsertSampleBlock(doc, SampleBlock(Well4()));
    const std::string before = doc;
    EXPECT_FALSE(RemoveSampleBlock(doc, "Well 4"));
    EXPECT_EQ(doc, before);
    EXPECT_EQ(Rows(doc).size(), 4u);
}

TEST(DataFile, AppendingATesterStaysInsideItsSample) {
    // Two samples named "Well 4"; the first has lost the end of its IRB block.
    std::string doc = Without(ThreeSamples(), TypeBlockEnd(TesterType::IRB, "Well 4"));
    InsertSampleBlock(doc, SampleBlock(Well4()));
    const std::size_t first = doc.find(SampleStartMarker("Well 4"));
    const std::size_t second = doc.rfind(SampleStartMarker("Well 4"));
    ASSERT_EQ(AppendTester(doc, second, TesterType::IRB, "Well 4", 1, ""), 1);
    const std::string before = doc;

    // The damaged block is refused instead of being spliced up to the other sample's block end.
    EXPECT_EQ(HighestTesterNumber(doc, first, TesterType::IRB, "Well 4"), 0);
    EXPECT_EQ(AppendTester(doc, first, TesterType::IRB, "Well 4", 1, ""), 0);
    EXPECT_EQ(doc, before);

    // A search that does not start at a sample still finds the first block of that name, and
    // other types of the damaged sample are untouched by the damage.
    EXPECT_EQ(AppendTester(doc, 0, TesterType::SRB, "Well 4", 1, ""), 1);
    EXPECT_TRUE(Contains(RecordsSection(doc, "Well 4", first), RecordStartMarker("SRB", 1)));
    EXPECT_EQ(HighestTesterNumber(doc, second, TesterType::IRB, "Well 4"), 1);
    EXPECT_EQ(HighestTesterNumber(doc, second, TesterType::SRB, "Well 4"), 0);
    EXPECT_EQ(Rows(doc).size(), 4u);
}

TEST(DataFile, MarkersOfTheVocabulary) {
    EXPECT_EQ(RecordStartMarker(TesterType::SLYM, 3), "~<SSLYM~03>~");
    EXPECT_EQ(CountMarker(TesterType::NA2, 42), "~<NNA2~42>~");
    EXPECT_EQ(RecordStartPrefix(TesterType::IRB), "~<SIRB~");
    EXPECT_EQ(CountMarkerPrefix("DN"), "~<NDN~");
    EXPECT_EQ(TypeBlockStart(TesterType::HAB, "Well 4"), "~<HAB~Well 4>");
    EXPECT_EQ(TypeBlockEnd(TesterType::APB, "Well 4"), "~<EAPB~Well 4>");
    const SlotTags& first = SlotTagsOf(1);
    const SlotTags& last = SlotTagsOf(kReadingSlots);
    EXPECT_EQ(std::string(first.dayOpen) + std::string(first.dayClose), "~<D1~>ED1~");
    EXPECT_EQ(std::string(last.codeOpen) + std::string(last.codeClose), "~<R6~>ER6~");
    EXPECT_EQ(MarkerNumber("03>~"), 3);
    EXPECT_EQ(MarkerNumber("99"), 99);
    for (const char* notTwoDigits : {"", "7", "7>", "x1", " 1"}) {
        EXPECT_EQ(MarkerNumber(notTwoDigits), -1) << notTwoDigits;
    }
    EXPECT_THROW(SlotTagsOf(0), std::out_of_range);
    EXPECT_THROW(SlotTagsOf(kReadingSlots + 1), std::out_of_range);
}

TEST(DataFile, InsertWithoutTrailerChangesNothing) {
    std::string doc = "~<KOLVWAREV5>\r";
    EXPECT_FALSE(InsertSampleBlock(doc, SampleBlock(Well4())));
    EXPECT_EQ(doc, "~<KOLVWAREV5>\r");
}

TEST(DataFile, ReadWholeFileKeepsEveryByteAndReportsFailures) {
    // A fresh folder of its own, so that runs side by side never share files.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kolv-data-file-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    const std::string bytes("a\rb\r\n\0\x80\xff", 8);
    const std::string path = (dir / "bytes.kv5").string();
    std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_EQ(ReadWholeFile(path), bytes);

    std::string error;
    EXPECT_FALSE(ReadWholeFile((dir / "missing.kv5").string(), &error).has_value());
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(ReadWholeFile(dir.string(), &error).has_value());
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(dir);
}

TEST(DataFile, ReadWholeFileRefusesWhatIsNotARegularFileOfBoundedSize) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kolv-data-file-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    // A pipe nobody writes to must not hold the reader; a device without end must not fill the
    // memory; a sparse file above the bound is refused before a byte is read.
    const std::string fifo = (dir / "pipe.kv5").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = (dir / "huge.kv5").string();
    std::ofstream(huge, std::ios::binary) << "~<KOLVWAREV5>";
    std::filesystem::resize_file(huge, kMaxFileSize + 1);
    struct Case {
        std::string path;
        std::string reason;
    };
    for (const Case& c :
         {Case{dir.string(), "It is a folder, not a file."},
          Case{fifo, "It is not a regular file (it is a device, a pipe or a socket)."},
          Case{"/dev/zero", "It is not a regular file (it is a device, a pipe or a socket)."},
          Case{huge, "It is larger than 1 GB, more than any data file holds."}}) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_FALSE(ReadWholeFile(c.path, &error).has_value());
        EXPECT_EQ(error, c.reason);
    }
    std::filesystem::remove_all(dir);
}

TEST(DataFile, ReservedCharactersAreRecognised) {
    for (const char* text : {"a<b", "a>b", "a;b", "a~b"}) {
        EXPECT_TRUE(HasReservedCharacter(text)) << text;
    }
    EXPECT_FALSE(HasReservedCharacter("Well 4 - north (old) #2 & co."));
}

}  // namespace
}  // namespace kolv
