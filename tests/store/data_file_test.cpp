#include "store/data_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "store/document.h"

namespace kolv {
namespace {

std::string Fixture(const char* name) {
    auto content = ReadWholeFile(std::string(KOLV_TEST_DATA_DIR) + "/" + name);
    EXPECT_TRUE(content.has_value()) << name;
    return content.value_or("");
}

SampleHeader Well4() {
    SampleHeader h;
    h.name = "Well 4";
    h.generalLocation = "North field";
    h.specificLocation = "Pump house tap";
    h.dateReceived = "3/14/2006";
    h.startDate = "3/14/2006";
    h.storeUntil = "4/14/2006";
    h.startTime = "09:15";
    h.temperature = "22 C";
    return h;
}

TEST(DataFile, BuildersReproduceTheReferenceFileByteForByte) {
    std::string doc = NewDocument("2006/03/14", "09:30");
    ASSERT_TRUE(InsertSampleBlock(doc, SampleBlock(Well4())));
    const std::size_t sample = doc.find(SampleStartMarker("Well 4"));
    EXPECT_EQ(AppendTester(doc, sample, "IRB", "Well 4", 1, ""), 1);
    EXPECT_EQ(doc + std::string(kSaveSuffix), Fixture("well4.kv5"));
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

TEST(DataFile, ScanListsEverySampleAndSurvivesDamage) {
    std::string doc = NewDocument("2006/03/14", "09:30");
    InsertSampleBlock(doc, SampleBlock(Well4()));
    SampleHeader other = Well4();
    other.name = "Tap 2";
    other.specificLocation = "Kitchen";
    InsertSampleBlock(doc, SampleBlock(other));

    const auto samples = ScanSamples(doc);
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0].name, "Well 4");
    EXPECT_EQ(samples[0].generalLocation, "North field");
    EXPECT_EQ(samples[0].dateReceived, "3/14/2006");
    EXPECT_EQ(samples[0].startTime, "09:15");
    EXPECT_EQ(samples[1].specificLocation, "Kitchen");
    EXPECT_EQ(samples[1].position, doc.find("~<START SAMPLE~Tap 2>"));

    // Files that are not data files, or are cut short, list what they can and never throw.
    const std::string damaged[] = {"", "hello", "~<START SAMPLE~", "~<START SAMPLE~x>\r~<SN~x",
                                   doc.substr(0, doc.size() / 2)};
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text.size());
        EXPECT_NO_THROW(ScanSamples(text));
    }
    EXPECT_TRUE(ScanSamples("hello").empty());
}

TEST(DataFile, InsertWithoutTrailerChangesNothing) {
    std::string doc = "~<KOLVWAREV5>\r";
    EXPECT_FALSE(InsertSampleBlock(doc, SampleBlock(Well4())));
    EXPECT_EQ(doc, "~<KOLVWAREV5>\r");
}

TEST(DataFile, ReadWholeFileKeepsEveryByteAndReportsFailures) {
    const auto dir = std::filesystem::temp_directory_path() / "kolv_data_file_test";
    std::filesystem::create_directories(dir);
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

TEST(DataFile, ReservedCharactersAreRecognised) {
    for (const char* text : {"a<b", "a>b", "a;b", "a~b"}) {
        EXPECT_TRUE(HasReservedCharacter(text)) << text;
    }
    EXPECT_FALSE(HasReservedCharacter("Well 4 - north (old) #2 & co."));
}

}  // namespace
}  // namespace kolv
