/*
 * Tests the setup of a new sample. CreateSample checks a SetupForm against the fixture's document
 * and sample list, and returns either a refusal naming a message and an argument, or an edit with
 * the new position, header and display row. CheckPumpTimes validates the six pump-time boxes of a
 * ZIP sample, and MakeMessage turns a message kind into its icon, title and buttons. Each test
 * builds an EntryFixture, applies the returned edit to fixture.document, and reads back the stored
 * text, a reference file or the fixture's format check.
 */
#include "entry/sample_setup.h"

#include <gtest/gtest.h>

#include <functional>

#include "entry_fixture.h"
#include "store/document.h"
#include "tests/support/fixture_text.h"

namespace kolv {
namespace {

using testing::EntryFixture;
using testing::Well4Form;

// Each case changes one thing in a valid "Well 5" form, and some cases change two, which shows the
// order of the checks: sample name before specific location, then general location, and the
// used-name check after the character checks. "well 4" passes beside the stored "Well 4", so names
// that differ only in case are accepted. When a name has several bad characters, the refusal names
// the first one in the text: the pasted case reports U+001B, and omega comes before the CJK
// character. A broken UTF-8 byte is reported as U+FFFD.
TEST(SampleSetup, ChecksRunInOrderEachWithItsMessage) {
    struct Case {
        const char* what;
        std::function<void(SetupForm&)> change;
        std::optional<EntryMessage> expected;
        std::string argument = {};  // the character a refusal names
    };
    const Case cases[] = {
        {"valid input", [](SetupForm&) {}, std::nullopt},
        {"euro sign fits the code page", [](SetupForm& f) { f.sampleName = "Well 5 \u20ac"; },
         std::nullopt},
        {"case differs from a used name", [](SetupForm& f) { f.sampleName = "well 4"; },
         std::nullopt},
        {"name of blanks",
         [](SetupForm& f) {
             // Blanks only count as empty, because the name is trimmed first.
             f.sampleName = "   ";
             // The empty location would also be refused, so the SampleNameEmpty result proves the
             // name is checked first.
             f.specificLocation = "";  // also wrong, but checked later
         },
         EntryMessage::SampleNameEmpty},
        {"name with <", [](SetupForm& f) { f.sampleName = "Well <5>"; },
         EntryMessage::SampleNameNotAllowed},
        {"name with a check mark", [](SetupForm& f) { f.sampleName = "Well \u2713"; },
         EntryMessage::SampleNameCannotStore, "U+2713"},
        {"pasted name with escape, tab, line feed and bell",
         [](SetupForm& f) { f.sampleName = "Ctl\x1b[31mRed\tTab\nNL\aBell"; },
         EntryMessage::SampleNameCannotStore, "U+001B (a control character)"},
        {"name with a tab at its end", [](SetupForm& f) { f.sampleName = "Well 5\t"; },
         EntryMessage::SampleNameCannotStore, "U+0009 (a control character)"},
        {"name with a C1 control", [](SetupForm& f) { f.sampleName = "Well\u0085"; },
         EntryMessage::SampleNameCannotStore, "U+0085 (a control character)"},
        {"name with omega and a CJK character",
         [](SetupForm& f) { f.sampleName = "\u03a9 \u6f22"; }, EntryMessage::SampleNameCannotStore,
         "U+03A9"},
        {"name with a broken sequence", [](SetupForm& f) { f.sampleName = "Well \xc3"; },
         EntryMessage::SampleNameCannotStore, "U+FFFD"},
        {"specific location empty",
         [](SetupForm& f) {
             // A single blank trims to empty. The "~" in the general location would be refused
             // too, but the specific location is checked before it.
             f.specificLocation = " ";
             f.generalLocation = "~";
         },
         EntryMessage::SpecificLocationEmpty},
        {"specific location with ;", [](SetupForm& f) { f.specificLocation = "Tap;2"; },
         EntryMessage::SpecificLocationNotAllowed},
        {"specific location with a check mark", [](SetupForm& f) { f.specificLocation = "\u2713"; },
         EntryMessage::SpecificLocationCannotStore, "U+2713"},
        {"specific location with a line feed", [](SetupForm& f) { f.specificLocation = "Tap\n2"; },
         EntryMessage::SpecificLocationCannotStore, "U+000A (a control character)"},
        {"general location empty", [](SetupForm& f) { f.generalLocation = ""; },
         EntryMessage::GeneralLocationEmpty},
        {"general location with ~", [](SetupForm& f) { f.generalLocation = "a~b"; },
         EntryMessage::GeneralLocationNotAllowed},
        {"general location with a check mark",
         [](SetupForm& f) { f.generalLocation = "Field \u2713"; },
         EntryMessage::GeneralLocationCannotStore, "U+2713"},
        {"general location with delete", [](SetupForm& f) { f.generalLocation = "Field\x7f"; },
         EntryMessage::GeneralLocationCannotStore, "U+007F (a control character)"},
        {"used name, blanks around", [](SetupForm& f) { f.sampleName = " Well 4  "; },
         EntryMessage::SampleNameUsed},
    };
    // The fixture already holds "Well 4", so the trimmed " Well 4  " case hits a used name. No
    // result is applied, so every case sees this same one-sample document.
    EntryFixture fixture;
    fixture.Create(Well4Form("Well 4"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetupForm form = Well4Form("Well 5");
        c.change(form);
        const CreationResult result =
            CreateSample(fixture.document, form, SampleKind::Normal, fixture.samples);
        if (!c.expected) {
            EXPECT_FALSE(result.refusal.has_value());
            continue;
        }
        ASSERT_TRUE(result.refusal.has_value());
        EXPECT_EQ(result.refusal->kind, *c.expected);
        EXPECT_EQ(result.refusal->argument, c.argument);
        // A refusal comes with an edit that changes nothing.
        EXPECT_TRUE(result.edit.IsNoOp());  // nothing changes
    }
}

// Icon and title depend on the message kind, while every kind listed here gets a single Ok button.
TEST(SampleSetup, MessagesHaveTheirIconsAndTitles) {
    const struct {
        EntryMessage kind;
        MessageIcon icon;
        const char* title;
    } cases[] = {
        {EntryMessage::SampleNameEmpty, MessageIcon::Exclamation, "KOLVWARE v5"},
        {EntryMessage::SampleNameNotAllowed, MessageIcon::Information, "KOLV-WARE"},
        {EntryMessage::SpecificLocationCannotStore, MessageIcon::Information, "KOLV-WARE"},
        {EntryMessage::SampleNameUsed, MessageIcon::Exclamation, "KOLVWARE v5"},
        {EntryMessage::PumpTimeTooLong, MessageIcon::Exclamation, "KOLVWARE v5"},
    };
    for (const auto& c : cases) {
        const UserMessage m = MakeMessage(c.kind);
        EXPECT_EQ(m.icon, c.icon);
        EXPECT_EQ(m.title, c.title);
        EXPECT_EQ(m.buttons, MessageButtons::Ok);
    }
}

// Trace of the first case: blanks are dropped, "-60" is kept as 60, and the four values are sorted
// ascending with the duplicate 30 kept, giving count 4 and zeros in the unused slots. The boxes
// get the sorted text with a leading blank. Rounding goes to the even neighbour (12.5 gives 12,
// 13.5 gives 14), but the boxes keep the typed " 12.5". Zeros and "-0" are dropped. Six zeros are
// not refused, yet they store nothing. Boxes are checked in order, so "1x" in box 2 is reported
// before the overlong box 3. "1e3" is not accepted.
TEST(SampleSetup, PumpTimesAreCheckedCompactedSortedAndRounded) {
    using Boxes = std::array<std::string, 6>;
    struct Case {
        Boxes typed;
        std::optional<EntryMessage> refusal;
        std::string slot;  // named by the refusal
        int count = 0;
        std::array<int, 6> pumpTimes{};
        Boxes boxes{};
    };
    const Case cases[] = {
        {{"90", "", "30", "-60", "", "30"},
         {},
         "",
         4,
         {30, 30, 60, 90, 0, 0},
         {" 30", " 30", " 60", " 90", "", ""}},
        {{"12.5", "", "", "", "", ""}, {}, "", 1, {12}, {" 12.5", "", "", "", "", ""}},
        {{"", "13.5", "", "", "", ""}, {}, "", 1, {14}, {" 13.5", "", "", "", "", ""}},
        {{" +7 ", "0", "-0", "", "", "5"}, {}, "", 2, {5, 7}, {" 5", " 7", "", "", "", ""}},
        {{"0", "0", "0", "0", "0", "0"}, {}, "", 0, {}, {}},
        {{"12345", "", "", "", "", ""}, EntryMessage::PumpTimeTooLong, "1"},
        {{"30", "1x", "12345", "", "", ""}, EntryMessage::PumpTimeNotANumber, "2"},
        {{"", "", "", "", "", "1e3"}, EntryMessage::PumpTimeNotANumber, "6"},
        // Characters are counted, not bytes: two euro signs are short but no number.
        {{"\u20ac\u20ac", "", "", "", "", ""}, EntryMessage::PumpTimeNotANumber, "1"},
        {{"", "", "", "", "", ""}, EntryMessage::NoPumpTimes, ""},
        {{"  ", "", "", "", "", ""}, EntryMessage::NoPumpTimes, ""},
    };
    for (const Case& c : cases) {
        // The six boxes are joined with "|" so a failure shows which row it came from.
        SCOPED_TRACE(c.typed[0] + "|" + c.typed[1] + "|" + c.typed[2] + "|" + c.typed[3] + "|" +
                     c.typed[4] + "|" + c.typed[5]);
        const PumpTimeCheck check = CheckPumpTimes(c.typed);
        if (c.refusal) {
            ASSERT_TRUE(check.refusal.has_value());
            EXPECT_EQ(check.refusal->kind, *c.refusal);
            EXPECT_EQ(check.refusal->argument, c.slot);
            EXPECT_EQ(check.boxes, c.typed);
            continue;
        }
        // The streamed argument is only evaluated when the assertion fails, and that only happens
        // while a refusal is present.
        ASSERT_FALSE(check.refusal.has_value()) << check.refusal->argument;
        EXPECT_EQ(check.pumpTimeCount, c.count);
        EXPECT_EQ(check.pumpTimes, c.pumpTimes);
        EXPECT_EQ(check.boxes, c.boxes);
    }
}

// The name " Well 4 " is trimmed to "Well 4" in the start marker and the header, while the row
// keeps the typed text. The 24 characters compared are exactly the start marker, the carriage
// return and the next "~".
TEST(SampleSetup, NormalSampleMatchesTheReferenceFile) {
    EntryFixture fixture;
    SetupForm form = Well4Form(" Well 4 ");
    form.specificLocation = "Pump house tap ";
    const CreationResult result =
        CreateSample(fixture.document, form, SampleKind::Normal, fixture.samples);
    ASSERT_FALSE(result.refusal.has_value());
    fixture.Apply(result.edit);
    EXPECT_EQ(fixture.document.substr(result.position, 24), "~<START SAMPLE~Well 4>\r~");
    EXPECT_EQ(result.edit.position, result.position);
    EXPECT_EQ(result.edit.name, kCreateSampleEdit);
    EXPECT_EQ(result.header.specificLocation, "Pump house tap");
    // The row shows what was typed, the date received year first.
    EXPECT_EQ(result.row.name, " Well 4 ");
    EXPECT_EQ(result.row.specificLocation, "Pump house tap ");
    EXPECT_EQ(result.row.generalLocation, "North field");
    EXPECT_EQ(result.row.startDate, "2006/03/14 09:15");
    EXPECT_EQ(result.row.position, result.position);

    // Adding an IRB tester to the new sample and appending kSaveSuffix must give the reference
    // file byte for byte.
    const WorkingSampleState state = fixture.Work(result.position);
    fixture.Apply(AddTester(fixture.document, state, TesterType::IRB));
    EXPECT_EQ(fixture.document + std::string(kSaveSuffix), testing::FixtureText("well4.kv5"));
}

// For the pump times 60, blank, 30, the boxes come back sorted, and the stored list always has six
// entries, with zero in each unused slot. Temperature C36 is stored as "36 C" under TP, and family
// codes are stored as "1" under FC.
TEST(SampleSetup, ZipSampleStoresItsPumpTimesAndReturnsTheBoxes) {
    EntryFixture fixture;
    SetupForm form = Well4Form("Pumped");
    form.familyCodes = true;
    form.temperature = Temperature::C36;
    form.pumpTimes = {"60", "", "30", "", "", ""};
    const CreationResult result =
        CreateSample(fixture.document, form, SampleKind::Zip, fixture.samples);
    ASSERT_FALSE(result.refusal.has_value());
    fixture.Apply(result.edit);
    EXPECT_EQ(result.pumpTimeBoxes, (std::array<std::string, 6>{" 30", " 60", "", "", "", ""}));
    const testing::CheckedDocument checked = fixture.ExpectWellFormed();
    ASSERT_EQ(checked.samples.size(), 1u);
    EXPECT_EQ(checked.samples[0].zip, "1");
    EXPECT_EQ(checked.samples[0].pumpTimeCount, "2");
    EXPECT_EQ(checked.samples[0].pumpTimes, " 30: 60: 0: 0: 0: 0:");
    const std::string_view header = SampleHeaderView(fixture.document, result.position);
    EXPECT_EQ(SampleField(header, "TP"), "36 C");
    EXPECT_EQ(SampleField(header, "FC"), "1");

    // A refused ZIP sample leaves the document and the boxes alone.
    form.sampleName = "Second";
    form.pumpTimes = {"", "", "", "", "", ""};
    const CreationResult refused =
        CreateSample(fixture.document, form, SampleKind::Zip, fixture.samples);
    ASSERT_TRUE(refused.refusal.has_value());
    EXPECT_EQ(refused.refusal->kind, EntryMessage::NoPumpTimes);
    EXPECT_TRUE(refused.edit.IsNoOp());
}

// Names are converted to the file's single-byte code page before they are stored and listed. "é"
// becomes byte E9 and the euro sign becomes byte 80, and fixture.samples holds the converted form.
TEST(SampleSetup, NamesAreStoredInTheCodePageOfTheFile) {
    EntryFixture fixture;
    const std::size_t at = fixture.Create(Well4Form("Caf\u00e9 \u20ac"));
    EXPECT_EQ(SampleField(SampleHeaderView(fixture.document, at), "SN"), "Caf\xe9 \x80");
    EXPECT_TRUE(fixture.samples.Contains("Caf\xe9 \x80"));
    fixture.ExpectWellFormed();
}

// The document has no trailer, so a carriage return is appended after its 21 characters and the
// sample starts at 22. The end marker and the KOLVWARE trailer are then added behind it.
TEST(SampleSetup, ADocumentWithoutTrailerGetsTheSampleAndATrailer) {
    std::string document = "notes of a field trip";
    const NewSampleEdit created =
        CreateNewSample(document, HeaderOfForm(Well4Form(), SampleKind::Normal, 0, {}));
    ASSERT_TRUE(created.edit.Apply(document));
    EXPECT_TRUE(document.starts_with("notes of a field trip\r~<START SAMPLE~Well 4>\r"));
    EXPECT_EQ(created.position, 22u);
    EXPECT_TRUE(document.ends_with("~<END SAMPLE~Well 4>\r~<END KOLVWARE DATA FILE>~"));
}

}  // namespace
}  // namespace kolv
