/*
 * Tests WorkingSample, which reads the sample that starts at a document position into a view of
 * its header fields and updates the caller's WorkingSampleState: the working pointer, the ZIP
 * flag, the family-code mode and the pump times. Each test builds a document through EntryFixture,
 * makes one call and checks both the view and the state. The last test damages one field at a time
 * in a copy of the document. It checks that reading never runs into the next sample and that
 * pump-time counts stay within the six slots.
 */
#include "entry/working_sample.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "entry_fixture.h"
#include "store/document.h"

namespace kolv {
namespace {

using testing::EntryFixture;
using testing::Well4Form;

TEST(WorkingSample, ANormalSampleShowsItsHeaderAndEnablesTheNotes) {
    EntryFixture fixture;
    SetupForm form = Well4Form();
    form.familyCodes = true;
    form.dateReceived = "3/15/2006";
    const std::size_t at = fixture.Create(form);
    PutText(fixture.document, at, "~<SN~Well 4>ESN~", "~<CO~", ">ECO~", "first draw");

    WorkingSampleState state;
    // The state starts with values that a normal sample must overwrite, so the test shows the call
    // resets them rather than keeping them.
    state.zipSampleFlag = true;  // left over from a ZIP sample
    state.pumpTimes = {5, 6, 0, 0, 0, 0};
    const WorkingSampleView view = WorkingSample(fixture.document, at, state);
    EXPECT_EQ(view.name, "Well 4");
    EXPECT_EQ(view.specificLocation, "Pump house tap");
    EXPECT_EQ(view.generalLocation, "North field");
    EXPECT_EQ(view.startDate, "3/15/2006");  // the date received
    EXPECT_EQ(view.startTime, "09:15");
    EXPECT_EQ(view.temperature, "22 C");
    EXPECT_EQ(view.comment, "first draw");
    EXPECT_EQ(view.noteBoxesEnabled, true);
    // The working pointer becomes the position that was passed in.
    EXPECT_EQ(state.workingPointer, at);
    EXPECT_FALSE(state.zipSampleFlag);
    EXPECT_EQ(state.familyCodeMode, FamilyCodeMode::On);
    EXPECT_EQ(state.pumpTimeCount, 0);
}

TEST(WorkingSample, AZipSampleLoadsItsPumpTimesWhateverItsFamilyCodes) {
    EntryFixture fixture;
    SetupForm form = Well4Form("Pumped");
    form.familyCodes = true;
    form.pumpTimes = {"30", "60", "", "", "", ""};
    // A normal sample comes first, so the ZIP sample under test does not start the document.
    fixture.Create(Well4Form("Before"));
    const std::size_t at = fixture.Create(form, SampleKind::Zip);

    WorkingSampleState state;
    const WorkingSampleView view = WorkingSample(fixture.document, at, state);
    // A ZIP sample disables the note boxes and sets the ZIP family-code mode, although the form
    // asked for family codes.
    EXPECT_EQ(view.noteBoxesEnabled, false);
    EXPECT_TRUE(state.zipSampleFlag);
    EXPECT_EQ(state.familyCodeMode, FamilyCodeMode::Zip);
    EXPECT_EQ(state.pumpTimeCount, 2);
    // The two filled pump times are parsed to integers and counted; empty entries become 0 and are
    // not counted.
    EXPECT_EQ(state.pumpTimes, (std::array<int, 6>{30, 60, 0, 0, 0, 0}));
}

// Damaged samples: every field is read inside the sample, counts stay within the six slots.
TEST(WorkingSample, ADamagedSampleShowsEmptyFieldsAndStaysInItsSlots) {
    EntryFixture fixture;
    const std::size_t first = fixture.Create(Well4Form("First"));
    // The second sample has its own comment, "not mine", so any read that runs past the end of the
    // first sample would show it.
    const std::size_t second = fixture.CreateZip("Second", {"30", "", "", "", "", ""});
    PutText(fixture.document, second, "~<SN~Second>ESN~", "~<CO~", ">ECO~", "not mine");

    using Slots = std::array<int, 6>;
    // A marker state: a case that expects kLeftOver proves the call left the pump times untouched.
    constexpr Slots kLeftOver = {7, 7, 7, 7, 7, 7};
    struct Case {
        const char* what;
        const char* field;  // replaced in the first sample by `damaged`
        const char* damaged;
        int pumpTimeCount;
        bool zip;
        std::optional<bool> noteBoxes;
        Slots pumpTimes;
        FamilyCodeMode mode = FamilyCodeMode::Off;
    };
    // In the second case the count 99 is cut to the six slots, and all slots are zero because the
    // first sample holds no pump times.
    const Case cases[] = {
        {"comment field lost", "~<CO~>ECO~", "", 0, false, true, kLeftOver},
        {"pump-time count beyond the slots, few pump times", "~<ZI~0>EZI~\r~<NP~0>ENP~",
         "~<ZI~1>EZI~\r~<NP~99>ENP~", 6, true, false, Slots{}, FamilyCodeMode::Zip},
        // A kind that is neither 0 nor 1 is damaged: the sample counts as a normal one.
        {"sample kind 2", "~<ZI~0>EZI~", "~<ZI~2>EZI~", 0, false, true, kLeftOver},
        {"sample kind 0.6", "~<ZI~0>EZI~", "~<ZI~0.6>EZI~", 0, false, true, kLeftOver},
        // The family-code field names a mode by its number: 3 is the ZIP mode, other numbers off.
        {"family-code field 3", "~<FC~0>EFC~", "~<FC~3>EFC~", 0, false, true, kLeftOver,
         FamilyCodeMode::Zip},
        {"family-code field 2", "~<FC~0>EFC~", "~<FC~2>EFC~", 0, false, true, kLeftOver},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages a fresh copy, so one case's damage never carries into the next.
        std::string document = fixture.document;
        // The search starts at the first sample, so only that sample's field is replaced.
        const std::size_t at = document.find(c.field, first);
        ASSERT_NE(at, std::string::npos);
        document.replace(at, std::strlen(c.field), c.damaged);

        WorkingSampleState state;
        state.zipSampleFlag = true;
        state.pumpTimes = kLeftOver;
        const WorkingSampleView view = WorkingSample(document, first, state);
        EXPECT_EQ(view.name, "First");
        EXPECT_EQ(view.comment, "");  // never the next sample's comment
        EXPECT_EQ(state.pumpTimeCount, c.pumpTimeCount);
        EXPECT_EQ(state.zipSampleFlag, c.zip);
        EXPECT_EQ(view.noteBoxesEnabled, c.noteBoxes);
        EXPECT_EQ(state.pumpTimes, c.pumpTimes);
        EXPECT_EQ(state.familyCodeMode, c.mode);
    }

    // A position that holds no sample shows nothing.
    WorkingSampleState state;
    // One past the sample's start holds no sample, yet the call still stores that position as the
    // working pointer.
    const WorkingSampleView view = WorkingSample(fixture.document, first + 1, state);
    EXPECT_EQ(view.name, "");
    EXPECT_EQ(state.workingPointer, first + 1);
}

}  // namespace
}  // namespace kolv
