/*
 * Tests the tester grid of a working sample. AddTester, DeleteTester and Replicate return text
 * edits for the document, and RefreshList builds the GridLayout: ten visible rows, scroll range,
 * selection, day cells, and which buttons are enabled, with the reason for each disabled one. The
 * TesterGrid fixture puts a "Neighbour" sample with one DN tester behind the working sample. It
 * applies every edit through Check, which keeps the stored sample positions in step and verifies
 * that the file stays well formed and that the neighbour is untouched. The arrow-key test calls
 * MoveBetweenCells directly, without a document.
 */
#include "entry/tester_grid_model.h"

#include <gtest/gtest.h>

#include "entry_fixture.h"
#include "store/document.h"

namespace kolv {
namespace {

using testing::EntryFixture;
using testing::Well4Form;
using Labels = std::vector<std::string>;

// A working sample "Well 4" with a neighbour behind it, so that edits must stay inside.
class TesterGrid : public ::testing::Test {
  protected:
    // Every test starts with a normal "Well 4" sample. Tests that need a ZIP or family-code form
    // call MakeSample again, which replaces the fixture.
    void SetUp() override { MakeSample(Well4Form()); }

    // The order matters: the working sample comes first, so any edit to it shifts the neighbour
    // behind it. samples[1] is then the neighbour, and `at` stays valid because nothing is
    // inserted before it. `state` is taken last, after the neighbour's DN tester is in place.
    void MakeSample(const SetupForm& form, SampleKind kind = SampleKind::Normal) {
        fixture = EntryFixture();
        at = fixture.Create(form, kind);
        fixture.Create(Well4Form("Neighbour"));
        WorkingSampleState dn = fixture.Work(fixture.samples[1].position);
        fixture.Apply(AddTester(fixture.document, dn, TesterType::DN));
        state = fixture.Work(at);
    }

    TextEdit Add(TesterType type) { return Check(AddTester(fixture.document, state, type)); }

    // `type` indexes kAllTesterTypes; index 0 is IRB, as the labels in the first test show.
    TextEdit Delete(int type, int number) {
        return Check(DeleteTester(fixture.document, at,
                                  {kAllTesterTypes[static_cast<std::size_t>(type)], number}));
    }

    // Makes the edit. After every edit: the file keeps the format and the neighbour stays as it
    // was.
    TextEdit Check(const TextEdit& edit) {
        fixture.Apply(edit);
        fixture.samples.Follow(edit);
        const testing::CheckedDocument checked = fixture.ExpectWellFormed();
        EXPECT_EQ(fixture.samples[1].position,
                  fixture.document.find(SampleStartMarker("Neighbour")));
        EXPECT_EQ(fixture.Labels(fixture.samples[1].position), Labels{"DN-01"});
        return edit;
    }

    GridLayout Layout(int gridTop = 0, int selected = 0) const {
        return RefreshList(fixture.document, state, gridTop, selected);
    }

    // Looks up the records section of "Well 4", so the working sample must keep that name. A
    // missing record gives "".
    std::string Record(const char* type, int number) const {
        return std::string(FindTesterRecord(RecordsSection(fixture.document, "Well 4", at),
                                            *TesterTypeFromName(type), number)
                               .value_or(""));
    }

    EntryFixture fixture;
    std::size_t at = 0;
    WorkingSampleState state;
};

// Trace: IRB-01, 02 and 03 are added, and deleting 02 leaves a gap that is not refilled, so the
// next add gives 04. Deleting the highest, 04, and adding again gives 04 once more. The record's
// ID field holds the two-digit "04".
TEST_F(TesterGrid, NumbersFollowTheHighestMarkerAndAFreedHighestIsGivenAgain) {
    EXPECT_EQ(Add(TesterType::IRB).name, kAddTesterEdit);
    EXPECT_EQ(fixture.Labels(at), Labels{"IRB-01"});
    Add(TesterType::IRB);
    Add(TesterType::IRB);
    EXPECT_EQ(Delete(0, 2).name, kDeleteTesterEdit);
    Add(TesterType::IRB);
    EXPECT_EQ(fixture.Labels(at), (Labels{"IRB-01", "IRB-03", "IRB-04"}));
    EXPECT_EQ(GetText(Record("IRB", 4), 0, "~<ID~", ">EID~"), "04");

    Delete(0, 4);
    Add(TesterType::IRB);
    EXPECT_EQ(fixture.Labels(at), (Labels{"IRB-01", "IRB-03", "IRB-04"}));
    // Display order: by type in table order, then by number.
    Add(TesterType::NA2);
    Add(TesterType::SRB);
    EXPECT_EQ(fixture.Labels(at), (Labels{"IRB-01", "IRB-03", "IRB-04", "SRB-01", "NA2-01"}));
}

// Ten testers, with types cycling over the eight, fill the ten rows, so there is no scroll range.
// The eleventh tester gives a scroll range of 1, and scrolling by one shows the second tester at
// the top.
TEST_F(TesterGrid, ElevenTestersScrollByOneRow) {
    for (int i = 0; i < 10; ++i) Add(kAllTesterTypes[static_cast<std::size_t>(i % 8)]);
    EXPECT_EQ(Layout().scrollMaximum, 0);
    Add(TesterType::HAB);

    const GridLayout top = Layout(0);
    EXPECT_EQ(top.testerCount, 11);
    EXPECT_EQ(top.scrollMaximum, 1);
    EXPECT_EQ(top.rows[0].type, "IRB");
    const GridLayout scrolled = Layout(1);
    EXPECT_EQ(scrolled.rows[0].tester, top.rows[1].tester);  // the second tester in display order
    EXPECT_EQ(scrolled.rows[9].tester, (TesterKey{TesterType::NA2, 1}));
    // A scroll value past the range is held at its end.
    EXPECT_EQ(Layout(5).gridTop, 1);
}

TEST_F(TesterGrid, TheSelectionSurvivesScrolling) {
    // With twenty SLYM testers, SelectedTesterFor(3, 2) gives 5, the row plus the top. The
    // selection is an index into the display order, so it is still tester 5 (SLYM-06, numbers
    // starting at 1) when the grid scrolls, and no row is marked when index 5 is scrolled out of
    // view at top 10.
    for (int i = 0; i < 20; ++i) Add(TesterType::SLYM);
    const int selected = SelectedTesterFor(3, 2);
    EXPECT_EQ(selected, 5);
    const GridLayout top = Layout(0, selected);
    for (int r = 0; r < kGridRows; ++r) {
        EXPECT_EQ(top.rows[static_cast<std::size_t>(r)].selected, r == 5) << r;
    }
    EXPECT_TRUE(AnyRowSelected(top));
    EXPECT_FALSE(AnyRowSelected(Layout(10, selected)));
    EXPECT_EQ(TesterAt(fixture.document, at, selected), (TesterKey{TesterType::SLYM, 6}));
}

// Pump times 60, 15 and 30 give three IRB testers at once, numbered in sorted order, with the note
// " 15 min." and so on in the UN field. After IRB, only types 1 to 4 may still be added. Types 5
// to 7 are not allowed in a ZIP sample, and IRB is disabled because it is already present. Delete
// and replicate stay disabled in ZIP mode.
TEST_F(TesterGrid, AZipSampleGetsOneTesterPerPumpTime) {
    SetupForm form = Well4Form();
    form.pumpTimes = {"60", "15", "30", "", "", ""};
    MakeSample(form, SampleKind::Zip);
    Add(TesterType::IRB);
    EXPECT_EQ(fixture.Labels(at), (Labels{"IRB-01", "IRB-02", "IRB-03"}));
    const std::pair<const char*, const char*> expected[] = {
        {"01", " 15 min."}, {"02", " 30 min."}, {"03", " 60 min."}};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(GetText(Record("IRB", n), 0, "~<ID~", ">EID~"), expected[n - 1].first);
        EXPECT_EQ(GetText(Record("IRB", n), 0, "~<UN~", ">EUN~"), expected[n - 1].second);
    }
    const GridLayout layout = Layout();
    EXPECT_EQ(layout.rows[1].note, " 30 min.");
    EXPECT_EQ(layout.addEnabled,
              (std::array<bool, 8>{false, true, true, true, true, false, false, false}));
    EXPECT_FALSE(layout.deleteEnabled);
    EXPECT_FALSE(layout.replicateEnabled);
    EXPECT_EQ(layout.familyCodesCaption, "F.Codes OFF");
    // Each disabled button says why, an enabled one says nothing.
    EXPECT_EQ(layout.addDisabledReason[0], kZipTypeAddedReason);
    EXPECT_EQ(layout.addDisabledReason[1], "");
    EXPECT_EQ(layout.addDisabledReason[5], kZipTypesReason);
    EXPECT_EQ(layout.deleteDisabledReason, kZipDeleteReason);
    EXPECT_EQ(layout.replicateDisabledReason, kReplicateReason);
}

// With family codes, at most two testers may be added: after IRB the other seven are enabled, and
// after APB none are. typePresent marks indexes 0 and 5. Replicate copies IRB as IRB-02 but never
// APB, and delete stays disabled throughout.
TEST_F(TesterGrid, FamilyCodesAllowTwoTestersThenReplicate) {
    SetupForm form = Well4Form();
    form.familyCodes = true;
    MakeSample(form);
    Add(TesterType::IRB);
    GridLayout layout = Layout();
    EXPECT_EQ(layout.addEnabled,
              (std::array<bool, 8>{false, true, true, true, true, true, true, true}));
    EXPECT_EQ(layout.familyCodesCaption, "F.Codes ON");
    EXPECT_TRUE(layout.replicateEnabled);
    EXPECT_FALSE(layout.deleteEnabled);
    EXPECT_EQ(layout.addDisabledReason[0], kFamilyCodeTestersReason);
    EXPECT_EQ(layout.addDisabledReason[1], "");
    EXPECT_EQ(layout.replicateDisabledReason, "");
    EXPECT_EQ(layout.deleteDisabledReason, kFamilyCodeDeleteReason);

    Add(TesterType::APB);
    layout = Layout();
    EXPECT_EQ(layout.addEnabled, (std::array<bool, 8>{}));
    EXPECT_EQ(layout.typePresent,
              (std::array<bool, 8>{true, false, false, false, false, true, false, false}));

    // APB is never replicated.
    EXPECT_EQ(Check(Replicate(fixture.document, state)).name, kReplicateTesterEdit);
    EXPECT_EQ(fixture.Labels(at), (Labels{"IRB-01", "IRB-02", "APB-01"}));
}

// In normal mode every add button stays enabled. Delete needs at least one tester, and replicate
// is never enabled. typePresent stays all false even with NA1 present, and rows with no tester are
// not visible.
TEST_F(TesterGrid, NormalModeAddsFreelyAndDeletesWhileATesterExists) {
    GridLayout layout = Layout();
    EXPECT_EQ(layout.testerCount, 0);
    EXPECT_FALSE(layout.deleteEnabled);
    EXPECT_EQ(layout.deleteDisabledReason, kNoTesterReason);
    EXPECT_FALSE(layout.rows[0].visible());
    Add(TesterType::NA1);
    Add(TesterType::NA1);
    layout = Layout();
    EXPECT_EQ(layout.addEnabled,
              (std::array<bool, 8>{true, true, true, true, true, true, true, true}));
    EXPECT_TRUE(layout.deleteEnabled);
    EXPECT_FALSE(layout.replicateEnabled);
    EXPECT_EQ(layout.deleteDisabledReason, "");
    EXPECT_EQ(layout.replicateDisabledReason, kReplicateReason);
    EXPECT_EQ(layout.addDisabledReason, (std::array<std::string_view, 8>{}));
    EXPECT_EQ(layout.typePresent, (std::array<bool, 8>{}));
    EXPECT_EQ(layout.rows[1].id, "02");
}

// Each of the six slots of IRB-01 gets a day and a code. Days 3 and 3 join their codes as "BC FO"
// in cell index 2, so day d goes to index d-1. Day 5 goes to index 4. Day 12 has no cell. Day "00"
// marks a free slot, and reading stops there, so slot 6 (day 7, "RC") is not shown.
TEST_F(TesterGrid, DayCellsShowTheSlotsUpToTheFirstFreeDay) {
    Add(TesterType::IRB);
    const std::string marker = RecordStartMarker("IRB", 1);
    const std::pair<const char*, const char*> slots[] = {{"03", "BC"}, {"03", "FO"}, {"12", "GC"},
                                                         {"05", "BL"}, {"00", "XX"}, {"07", "RC"}};
    for (int k = 1; k <= 6; ++k) {
        PutText(fixture.document, at, marker, OpenTag(SlotDayCode(k)), CloseTag(SlotDayCode(k)),
                slots[k - 1].first);
        PutText(fixture.document, at, marker, OpenTag(SlotCodeCode(k)), CloseTag(SlotCodeCode(k)),
                slots[k - 1].second);
    }
    const GridRow row = Layout().rows[0];
    DayCells expected;
    expected[2] = "BC FO";
    expected[4] = "BL";  // day 12 has no cell; day 7 lies behind the free slot
    EXPECT_EQ(row.days, expected);
    EXPECT_EQ(row.type, "IRB");
    EXPECT_EQ(row.id, "01");
}

// TesterAt takes a zero-based display index, so index 1 is HAB-02 and index 2 is empty with only
// two testers. The delete question and the no-selection message use different titles and buttons.
TEST_F(TesterGrid, DeleteAsksAboutTheSelectedTester) {
    const UserMessage none = NoTesterSelectedMessage();
    EXPECT_EQ(none.kind, EntryMessage::NoTesterSelected);
    EXPECT_EQ(none.title, "KOLVWARE v5");
    EXPECT_EQ(none.buttons, MessageButtons::Ok);

    Add(TesterType::HAB);
    Add(TesterType::HAB);
    const UserMessage question = DeleteTesterQuestion(*TesterAt(fixture.document, at, 1));
    EXPECT_EQ(question.argument, "HAB-02");
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_EQ(question.buttons, MessageButtons::OkCancel);
    EXPECT_EQ(question.title, "KOLV-Ware 2006");
    EXPECT_FALSE(TesterAt(fixture.document, at, 2).has_value());
}

TEST_F(TesterGrid, NinetyNineTestersFillAType) {
    // kMaxTesterNumber (99) DN testers fill the type, and the next add is a no-op that leaves the
    // document as it was. Scrolling to 200 is held at 89, which is 99 minus the ten shown rows.
    for (int i = 1; i <= kMaxTesterNumber; ++i) Add(TesterType::DN);
    const std::string full = fixture.document;
    EXPECT_TRUE(Add(TesterType::DN).IsNoOp());
    EXPECT_EQ(fixture.document, full);
    EXPECT_EQ(Layout().testerCount, 99);
    EXPECT_EQ(Layout(200).gridTop, 89);

    // A ZIP set that would run past 99 is not added in part.
    SetupForm form = Well4Form();
    form.pumpTimes = {"10", "20", "", "", "", ""};
    MakeSample(form, SampleKind::Zip);
    // 49 adds of two testers each give SRB-01 to SRB-98. The next pair would need 99 and 100, so
    // nothing is added, not even 99.
    for (int i = 0; i < 49; ++i) Add(TesterType::SRB);
    const std::string ninetyEight = fixture.document;
    EXPECT_TRUE(Add(TesterType::SRB).IsNoOp());
    EXPECT_EQ(fixture.document, ninetyEight);
    EXPECT_EQ(fixture.Labels(at).back(), "SRB-98");
}

// Damaged records sections: nothing is lost, nothing is written outside the working sample.
TEST_F(TesterGrid, DamagedBlocksAreLeftAsTheyAre) {
    struct Case {
        const char* what;
        std::string from, to;  // a replacement in the working sample's IRB block
        bool addChanges;
        Labels afterAdd;
        std::string kept;  // still in the document after the add
    };
    Add(TesterType::IRB);
    Add(TesterType::IRB);
    const std::string well = fixture.document;
    const Case cases[] = {
        {"count marker that is not a number",
         "~<NIRB~02>~",
         "~<NIRB~0x>~",
         false,
         {"IRB-01", "IRB-02"},
         "~<NIRB~0x>~"},
        {"a record left behind the highest marker",
         "~<NIRB~02>~\r~<EIRB~",
         "~<NIRB~02>~\r~<SIRB~07>~\r~<EIRB~",
         true,
         {"IRB-01", "IRB-02", "IRB-03", "IRB-07"},
         "~<SIRB~07>~\r~<EIRB~"},
        {"a tester numbered 100",
         "~<SIRB~02>~",
         "~<SIRB~100>~",
         true,
         {"IRB-01", "IRB-03"},
         "~<SIRB~100>~"},
        {"no count marker 00",
         "~<NIRB~00>~",
         "~<NIRB~>~",
         true,
         {"IRB-01", "IRB-02", "IRB-03"},
         "~<NIRB~>~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts again from the same two-tester document, so the cases do not build on
        // one another.
        fixture.document = well;
        const std::size_t hit = fixture.document.find(c.from, at);
        ASSERT_LT(hit, fixture.samples[1].position);
        fixture.document.replace(hit, c.from.size(), c.to);
        const std::string damaged = fixture.document;

        // The layouts are only built to show that damaged text can be read at several scroll
        // positions, and nothing is compared.
        for (int top : {0, 1, 5}) Layout(top, 0);  // never crashes
        const TextEdit edit = fixture.Apply(AddTester(fixture.document, state, TesterType::IRB));
        EXPECT_EQ(!edit.IsNoOp(), c.addChanges);
        if (!c.addChanges) {
            EXPECT_EQ(fixture.document, damaged);
        }
        EXPECT_NE(fixture.document.find(c.kept), std::string::npos);
        EXPECT_EQ(fixture.Labels(at), c.afterAdd);
        EXPECT_EQ(fixture.Labels(fixture.document.find(SampleStartMarker("Neighbour"))),
                  Labels{"DN-01"});
    }

    // A record without its count marker is not cut: the next marker of that number lies in
    // another sample.
    fixture.document = well;
    // The 12 characters erased are exactly "~<NIRB~02>~" plus its carriage return, so IRB-02 loses
    // its count marker. Deleting it must then change nothing, because cutting up to the next
    // marker of that number would reach into the neighbour.
    const std::size_t marker = fixture.document.find("~<NIRB~02>~\r", at);
    fixture.document.erase(marker, 12);
    const std::string damaged = fixture.document;
    EXPECT_TRUE(DeleteTester(fixture.document, at, {TesterType::IRB, 2}).IsNoOp());
    EXPECT_EQ(fixture.document, damaged);
}

// The arrow keys between the day cells: inside the shown rows, scrolling one tester past the
// first or last row when the grid can, and nothing past an edge.
TEST(ArrowKeys, MoveBetweenDayCellsAndScrollAtTheEdges) {
    // A cell is the row times ten plus the day index 0 to 9, so 12 is row 1, day 3: left and right
    // move by 1 within the row, and up and down move by 10. shownRows limits the rows: 22 is the
    // last row when three are shown. On the tenth row (cell 95), Down keeps the cell and raises
    // gridTop by one until it reaches scrollMaximum. Up on row 0 lowers gridTop. CellMove holds
    // the cell and the new gridTop.
    const struct {
        const char* name;
        int cell;
        ArrowKey key;
        int shownRows;
        int gridTop;
        int scrollMaximum;
        CellMove expected;
    } cases[] = {
        {"right", 12, ArrowKey::Right, 3, 0, 0, {13, 0}},
        {"left", 12, ArrowKey::Left, 3, 0, 0, {11, 0}},
        {"no left of day 1", 10, ArrowKey::Left, 3, 0, 0, {10, 0}},
        {"no right of day 10", 19, ArrowKey::Right, 3, 0, 0, {19, 0}},
        {"down", 12, ArrowKey::Down, 3, 0, 0, {22, 0}},
        {"up", 12, ArrowKey::Up, 3, 0, 0, {2, 0}},
        {"no row below the last tester", 22, ArrowKey::Down, 3, 0, 0, {22, 0}},
        {"no row above the first", 2, ArrowKey::Up, 3, 0, 0, {2, 0}},
        {"down from the tenth row scrolls", 95, ArrowKey::Down, 10, 1, 3, {95, 2}},
        {"until the last tester shows", 95, ArrowKey::Down, 10, 3, 3, {95, 3}},
        {"up from the first row scrolls back", 5, ArrowKey::Up, 10, 2, 3, {5, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MoveBetweenCells(c.cell, c.key, c.shownRows, c.gridTop, c.scrollMaximum),
                  c.expected);
    }
}

}  // namespace
}  // namespace kolv
