// Reaction-code entry: the code menu of a day cell, what a choice does to the cell, and the row
// written back into the tester's six day/code slots.

#include "entry/reaction_codes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "entry_fixture.h"
#include "interpret/interpretation.h"
#include "store/document.h"
#include "tests/support/day_cells.h"

namespace kolv {
namespace {

using testing::Cells;
using testing::EntryFixture;
using testing::Well4Form;

// The menu in one line: "remove:on full | BC- BG+ ..." with + for an enabled and - for a disabled
// code item; hidden items are left out.
std::string Describe(const CodeMenuState& menu) {
    // The text opens with the remove item's state, adds " full" only when the menu reports the
    // clicked cell full, then a bar. For example, SRB with BT in the clicked cell gives "remove:on
    // | BB- BT-".
    std::string text = menu.removeEnabled ? "remove:on" : "remove:off";
    if (menu.cellFull) text += " full";
    text += " |";
    for (const CodeMenuItem& item : menu.codes) {
        // Hidden items are dropped from the text, so the unused caption never shows and only the
        // visible codes appear, in menu order.
        if (!item.visible) continue;
        text += ' ';
        text.append(item.caption);
        text += item.enabled ? '+' : '-';
    }
    return text;
}

// The keys take exactly the codes the menu offers enabled, as two letters in either case: a first
// letter waits when it starts such a code, and nothing else is taken.
void ExpectKeysTakeWhatTheMenuOffers(const CodeMenuState& menu) {
    // Only visible, enabled captions count as offered, so a disabled or hidden code must be
    // refused by the keys as firmly as a code of another type.
    std::vector<std::string> offered;
    for (const CodeMenuItem& item : menu.codes) {
        if (item.visible && item.enabled) offered.emplace_back(item.caption);
    }
    // This lowers a letter by its offset from 'A'. It is only fed 'A' through 'Z', which is all it
    // handles.
    const auto lower = [](char c) { return static_cast<char>(c - 'A' + 'a'); };
    for (char first = 'A'; first <= 'Z'; ++first) {
        // A first letter typed with no earlier letter (0) must give Waiting, holding the letter
        // upper case with entry -1, only when some offered code starts with it. Any other first
        // letter gives the empty result, meaning the key was not taken.
        const bool starts = std::any_of(offered.begin(), offered.end(),
                                        [&](const std::string& code) { return code[0] == first; });
        for (const char typed : {first, lower(first)}) {
            const CodeKeyResult waiting = TypeCodeLetter(menu, 0, typed);
            const CodeKeyResult expected =
                starts ? CodeKeyResult{CodeKeyOutcome::Waiting, first, -1} : CodeKeyResult{};
            EXPECT_EQ(waiting, expected) << typed;
        }
        for (char second = 'A'; second <= 'Z'; ++second) {
            // Every pair from AA to ZZ is tried, 676 per menu, so no code outside the offered list
            // can slip through.
            const std::string code{first, second};
            // The parities of the second letter vary the case of both letters. For 'A' (65) both
            // stay upper case; for 'B' (66) both go lower, since 66 is even and divisible by 3.
            const bool wanted = std::find(offered.begin(), offered.end(), code) != offered.end();
            // Case does not matter, for either letter.
            const CodeKeyResult chosen = TypeCodeLetter(menu, second % 2 ? first : lower(first),
                                                        second % 3 ? second : lower(second));
            if (!wanted) {
                EXPECT_EQ(chosen, CodeKeyResult{}) << code;
                continue;
            }
            // ASSERT returns from this helper on the first offered code the keys fail to choose,
            // because chosen.entry would then mean nothing to CellAfterChoice.
            ASSERT_EQ(chosen.outcome, CodeKeyOutcome::Chosen) << code;
            // An empty cell given the chosen entry must become exactly the two letters. This ties
            // the entry the keys report to the menu item bearing that caption.
            EXPECT_EQ(CellAfterChoice(menu, "", chosen.entry), code);
        }
    }
    // Digits, a blank, a hyphen, NUL and a non-ASCII byte are refused both as a first letter and
    // as a second letter after a waiting 'B'.
    for (const char other : {'1', ' ', '-', '\0', '\xC9'}) {
        EXPECT_EQ(TypeCodeLetter(menu, 0, other), CodeKeyResult{});
        EXPECT_EQ(TypeCodeLetter(menu, 'B', other), CodeKeyResult{});
    }
}

// Each case gives the type text, the tester's day cells and the clicked day, starting at 1. In the
// IRB case with BC on day 2 and "BG FO" on day 3, those three codes are disabled on day 5. Five
// different codes leave the rest open. Six different codes, or six uses of one code, or three
// two-code cells fill the six slots and disable all.
TEST(CodeMenu, ItemsOfTheTypeUsedCodesLocksAndTheSixSlots) {
    const struct {
        const char* name;
        const char* type;
        DayCells cells;
        int day;
        const char* menu;
    } cases[] = {
        {"SRB, empty cell of day 4", "SRB", {}, 4, "remove:off | BB+ BT+"},
        {"SRB, one code reaches its lock", "SRB", Cells({{4, "BT"}}), 6, "remove:off | BB- BT-"},
        {"SRB, the cell holding the code", "SRB", Cells({{4, "BT"}}), 4, "remove:on | BB- BT-"},
        {"IRB, BC on day 2 and BG FO on day 3", "IRB", Cells({{2, "BC"}, {3, "BG FO"}}), 5,
         "remove:off | BC- BG- BL+ BR+ CL+ FO- GC+ RC+ DG+"},
        {"IRB, six different codes on six days", "IRB",
         Cells({{1, "BC"}, {2, "BG"}, {3, "BL"}, {4, "BR"}, {5, "CL"}, {6, "FO"}}), 8,
         "remove:off | BC- BG- BL- BR- CL- FO- GC- RC- DG-"},
        {"IRB, five codes leave the others open", "IRB",
         Cells({{1, "BC"}, {2, "BG"}, {3, "BL"}, {4, "BR"}, {5, "CL"}}), 8,
         "remove:off | BC- BG- BL- BR- CL- FO+ GC+ RC+ DG+"},
        // A file may repeat a code: the six slots are full although one code is used.
        {"IRB, one code six times", "IRB",
         Cells({{1, "BC"}, {2, "BC"}, {3, "BC"}, {4, "BC"}, {5, "BC"}, {6, "BC"}}), 7,
         "remove:off | BC- BG- BL- BR- CL- FO- GC- RC- DG-"},
        {"IRB, three full cells fill the slots", "IRB",
         Cells({{1, "BC BG"}, {2, "BC BG"}, {3, "BC BG"}}), 5,
         "remove:off | BC- BG- BL- BR- CL- FO- GC- RC- DG-"},
        {"SLYM, a cell holding two codes", "SLYM", Cells({{2, "DS SR"}}), 2,
         "remove:on full | DS- SR- CP- CL- BL- TH- PB- GY-"},
        {"SLYM, the cell next to it", "SLYM", Cells({{2, "DS SR"}}), 3,
         "remove:off | DS- SR- CP+ CL+ BL+ TH+ PB+ GY+"},
        {"HAB", "HAB", {}, 1, "remove:off | UP+ DO+"},
        {"DN", "DN", {}, 10, "remove:off | FO+"},
        {"APB", "APB", {}, 1, "remove:off | DY+"},
        {"NA1", "NA1", {}, 1, "remove:off | QP+"},
        {"NA2 after its code", "NA2", Cells({{9, "QQ"}}), 9, "remove:on | QQ-"},
        // The same two letters of another type are no code of this one.
        {"DN with IRB's FO elsewhere", "DN", Cells({{2, "BC"}}), 3, "remove:off | FO+"},
        {"type read from the first four characters",
         "SLYMX",
         {},
         1,
         "remove:off | DS+ SR+ CP+ CL+ BL+ TH+ PB+ GY+"},
        {"type with blanks", " DN ", {}, 1, "remove:off | FO+"},
        {"a single character is no code", "IRB", Cells({{1, " B "}}), 1,
         "remove:off | BC+ BG+ BL+ BR+ CL+ FO+ GC+ RC+ DG+"},
        {"a row without a tester", "", {}, 1, "remove:off |"},
        {"a type this program does not know", "XRB", Cells({{1, "BC"}}), 1, "remove:on |"},
        {"a day outside the grid", "SRB", Cells({{1, "BB BT"}}), 11, "remove:off | BB- BT-"},
    };
    // Every case also runs the full key check against its own menu, so locked, full and
    // unknown-type menus take no keys at all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CodeMenuState menu = CodeMenuFor(c.type, c.cells, c.day);
        EXPECT_EQ(Describe(menu), c.menu);
        ExpectKeysTakeWhatTheMenuOffers(menu);
        // The reaction-code table test keeps every type's code list shorter than kCodeMenuItems,
        // so the last item is always left hidden.
        EXPECT_FALSE(menu.codes[kCodeMenuItems - 1].visible);
        // Visible items come first, each carrying a code; the hidden ones keep the unused caption.
        bool hidden = false;
        // Once a hidden item is met, hidden stays true. Any visible item after it would then fail,
        // which proves the visible items come first.
        for (const CodeMenuItem& item : menu.codes) {
            if (!item.visible) hidden = true;
            EXPECT_EQ(item.visible, !hidden);
            if (!item.visible) {
                EXPECT_EQ(item.caption, kUnusedCodeItemCaption);
            }
        }
    }
}

// These menus are built once and reused: srb is the cell holding BT (remove on, codes locked), irb
// is day 3 with BC used on day 2, full is a cell holding two codes, and empty is a row with no
// codes.
TEST(CodeMenu, ChoicesChangeOnlyTheClickedCell) {
    const CodeMenuState srb = CodeMenuFor("SRB", Cells({{4, "BT"}}), 4);
    const CodeMenuState irb = CodeMenuFor("IRB", Cells({{2, "BC"}}), 3);
    const CodeMenuState full = CodeMenuFor("IRB", Cells({{3, "BG FO"}}), 3);
    const CodeMenuState empty = CodeMenuFor("IRB", {}, 3);
    // Each case pairs a cell caption and an entry with the caption after the choice, or nullopt
    // when the entry does nothing. For example, " BG " with FO (IRB's sixth code) becomes "BG FO":
    // the trimmed old code, one blank, then the new one.
    const struct {
        const char* name;
        const CodeMenuState& menu;
        const char* caption;
        int entry;
        std::optional<std::string> result;
    } cases[] = {
        {"a first code stands alone", irb, "", kFirstCodeEntry + 1, "BG"},
        {"a second code follows after one blank", irb, " BG ", kFirstCodeEntry + 5, "BG FO"},
        {"remove empties the cell", srb, "BT", kRemoveEntry, ""},
        {"remove empties both codes", full, "BG FO", kRemoveEntry, ""},
        {"remove is not offered on an empty cell", empty, "", kRemoveEntry, std::nullopt},
        {"a used code is not offered", irb, "", kFirstCodeEntry, std::nullopt},
        {"a locked type offers nothing", srb, "", kFirstCodeEntry + 1, std::nullopt},
        {"nothing more for a full cell", full, "BG FO", kFirstCodeEntry + 2, std::nullopt},
        {"a hidden item", irb, "", kFirstCodeEntry + 9, std::nullopt},
        {"the last item", irb, "", kCodeMenuEntries - 1, std::nullopt},
        {"the separator", irb, "", kSeparatorEntry, std::nullopt},
        {"past the menu", irb, "", kCodeMenuEntries, std::nullopt},
        {"before the menu", irb, "", -1, std::nullopt},
    };
    // A nullopt result means the caller must leave the cell untouched. This covers disabled,
    // hidden and separator entries as well as indexes outside the menu.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CellAfterChoice(c.menu, c.caption, c.entry), c.result);
    }

    // CodeMenuEntries lays out the popup: the remove entry, a separator, then one entry per code
    // item. On irb, DG at kFirstCodeEntry + 8 differs from BC only in its third field.
    const auto entries = CodeMenuEntries(irb);
    EXPECT_EQ(entries[kRemoveEntry], (CodeMenuEntry{"Remove Reaction Code", true, false, false}));
    EXPECT_TRUE(entries[kSeparatorEntry].separator);
    EXPECT_EQ(entries[kFirstCodeEntry], (CodeMenuEntry{"BC", true, false, false}));
    EXPECT_EQ(entries[kFirstCodeEntry + 8], (CodeMenuEntry{"DG", true, true, false}));
    EXPECT_FALSE(entries[kCodeMenuEntries - 1].visible);
}

TEST(CodeMenu, TheTwoCodeWarning) {
    // The message is checked only for its icon, its single OK button and its fixed title.
    const UserMessage warning = MakeMessage(EntryMessage::TwoCodesPerDay);
    EXPECT_EQ(warning.icon, MessageIcon::Exclamation);
    EXPECT_EQ(warning.buttons, MessageButtons::Ok);
    EXPECT_EQ(warning.title, "KOLV-WARE v5");
}

// The expected slots take the given day and code texts in order, with days as two digits, and are
// padded with empty slots up to kReadingSlots.
std::vector<ReadingSlot> Slots(std::initializer_list<std::pair<const char*, const char*>> used) {
    std::vector<ReadingSlot> slots;
    for (const auto& [day, code] : used) slots.push_back({day, code});
    while (slots.size() < kReadingSlots) slots.push_back({});
    return slots;
}

// Codes are packed by day, and within a day in the order the cell holds them. Blank cells and
// single characters are skipped, and " RC " is trimmed. Once six slots are taken the rest are
// dropped, so day 4's "FO GC" keeps only FO.
TEST(ReadingSlots, PackedByDayThenInTheOrderEntered) {
    const struct {
        const char* name;
        DayCells cells;
        std::vector<ReadingSlot> slots;
    } cases[] = {
        {"no code", {}, Slots({})},
        {"SRB's BT on day 4", Cells({{4, "BT"}}), Slots({{"04", "BT"}})},
        {"two codes of one day in order", Cells({{2, "BC"}, {3, "BG FO"}}),
         Slots({{"02", "BC"}, {"03", "BG"}, {"03", "FO"}})},
        {"day 10", Cells({{10, "DG"}}), Slots({{"10", "DG"}})},
        {"blanks and single characters", Cells({{1, "B"}, {2, " RC "}, {3, "  "}}),
         Slots({{"02", "RC"}})},
        {"six codes fill every slot", Cells({{1, "BC BG"}, {2, "BL"}, {5, "BR CL"}, {9, "FO"}}),
         Slots(
             {{"01", "BC"}, {"01", "BG"}, {"02", "BL"}, {"05", "BR"}, {"05", "CL"}, {"09", "FO"}})},
        {"a seventh code has no slot", Cells({{1, "BC BG"}, {2, "BL BR"}, {3, "CL"}, {4, "FO GC"}}),
         Slots(
             {{"01", "BC"}, {"01", "BG"}, {"02", "BL"}, {"02", "BR"}, {"03", "CL"}, {"04", "FO"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // PackReadingSlots returns a fixed range, copied into a vector so it can be compared with
        // the padded expectation.
        const auto slots = PackReadingSlots(c.cells);
        EXPECT_EQ(std::vector<ReadingSlot>(slots.begin(), slots.end()), c.slots);
    }
}

// A working sample "Well 4" between two samples that hold the same testers, so that every write
// must find the working sample's own record and stay inside it.
class CodeEntry : public ::testing::Test {
  protected:
    // The order matters: all three samples exist before Well 4 becomes the working sample. After
    // gets a HAB tester that Well 4 lacks, and state is taken last so it reflects Well 4.
    void SetUp() override {
        before = Sample("Before");
        at = Sample("Well 4");
        after = Sample("After");
        WorkingSampleState next = fixture.Work(after);
        fixture.Apply(AddTester(fixture.document, next, TesterType::HAB));
        state = fixture.Work(at);
    }

    // Each sample gets number 1 of IRB, SRB and SLYM, so every tester written in Well 4 also has a
    // record of the same key in its neighbours.
    std::size_t Sample(const std::string& name) {
        const std::size_t position = fixture.Create(Well4Form(name));
        WorkingSampleState working = fixture.Work(position);
        for (TesterType type : {TesterType::IRB, TesterType::SRB, TesterType::SLYM}) {
            fixture.Apply(AddTester(fixture.document, working, type));
        }
        return position;
    }

    // The grid's right-click, as the page runs it: the menu, the choice (nothing when the menu
    // was closed), the row written back. Returns the menu and checks the file afterwards.
    CodeMenuState RightClick(const TesterKey& tester, DayCells& row, int day,
                             std::optional<int> entry) {
        // The menu is built from the row before the choice, so a returned menu shows what the user
        // saw when clicking.
        const CodeMenuState menu = CodeMenuFor(TypeName(tester.type), row, day);
        // A closed menu, or an entry that does nothing, leaves the row as it was, but the row is
        // still written back, as the page does.
        if (entry) {
            if (auto caption =
                    CellAfterChoice(menu, row[static_cast<std::size_t>(day - 1)], *entry))
                row[static_cast<std::size_t>(day - 1)] = *caption;
        }
        // The text outside the working sample is captured before the write, so the check
        // afterwards can prove the write stayed inside Well 4.
        const std::string neighbours = Outside();
        const TextEdit edit = fixture.Apply(EnterRCodesIntoFile(fixture.document, at, tester, row));
        // Only a write that changed text carries a name: the remove entry names it as a removal,
        // and any other choice as an entry.
        if (!edit.IsNoOp()) {
            EXPECT_EQ(edit.name,
                      entry == kRemoveEntry ? kRemoveReactionCodeEdit : kEnterReactionCodeEdit);
        }
        // Follow must run before Outside and the record reads, since After's stored position is
        // stale until the edit is applied to it.
        Follow(edit);
        EXPECT_EQ(Outside(), neighbours);
        fixture.ExpectWellFormed();
        // The grid, filled again from the document, shows the row as it was edited.
        EXPECT_EQ(DayCellCaptions(Record(tester)), row);
        return menu;
    }

    // Before and Well 4 start ahead of any edit inside Well 4, so their positions must not move.
    // After's position moves by the edit and must still sit on its start marker.
    void Follow(const TextEdit& edit) {
        fixture.samples.Follow(edit);
        EXPECT_EQ(fixture.samples[0].position, before);
        EXPECT_EQ(fixture.samples[1].position, at);
        after = fixture.samples[2].position;
        EXPECT_EQ(after, fixture.document.find(SampleStartMarker("After")));
    }

    // The record is looked up by type and number within Well 4's records only. An empty view
    // stands for a missing record.
    std::string_view Record(const TesterKey& tester) const {
        return FindTesterRecord(SampleRecordsView(fixture.document, at), tester.type, tester.number)
            .value_or("");
    }

    // Each of the kReadingSlots slots is read between its own day tags and code tags, numbered
    // from 1.
    std::vector<ReadingSlot> StoredSlots(const TesterKey& tester) const {
        std::vector<ReadingSlot> slots;
        const std::string_view record = Record(tester);
        for (int k = 1; k <= kReadingSlots; ++k) {
            const SlotTags& tags = SlotTagsOf(k);
            slots.push_back({GetText(record, 0, tags.dayOpen, tags.dayClose),
                             GetText(record, 0, tags.codeOpen, tags.codeClose)});
        }
        return slots;
    }

    // Everything but the working sample.
    std::string Outside() const {
        // The text before Well 4's span and the text after it are joined with a bar between them.
        const SampleSpan span = SampleSpanAt(fixture.document, at);
        return fixture.document.substr(0, span.begin) + "|" + fixture.document.substr(span.end);
    }

    EntryFixture fixture;
    std::size_t before = 0, at = 0, after = 0;
    WorkingSampleState state;
};

// SRB's lock threshold is 1. After BT is chosen on day 4, a closed menu on day 6 shows both codes
// disabled, and the stored slots stay the same.
TEST_F(CodeEntry, ChoosingWritesTheRowAndLaterCodesShiftDown) {
    const TesterKey srb{TesterType::SRB, 1};
    DayCells srbRow;
    EXPECT_EQ(Describe(RightClick(srb, srbRow, 4, kFirstCodeEntry + 1)), "remove:off | BB+ BT+");
    EXPECT_EQ(StoredSlots(srb), Slots({{"04", "BT"}}));
    EXPECT_EQ(Describe(RightClick(srb, srbRow, 6, std::nullopt)), "remove:off | BB- BT-");
    EXPECT_EQ(StoredSlots(srb), Slots({{"04", "BT"}}));

    const TesterKey irb{TesterType::IRB, 1};
    DayCells irbRow;
    RightClick(irb, irbRow, 2, kFirstCodeEntry);      // BC
    RightClick(irb, irbRow, 3, kFirstCodeEntry + 1);  // BG
    RightClick(irb, irbRow, 3, kFirstCodeEntry + 5);  // FO after BG
    EXPECT_EQ(irbRow[2], "BG FO");
    EXPECT_EQ(StoredSlots(irb), Slots({{"02", "BC"}, {"03", "BG"}, {"03", "FO"}}));
    // A third choice on the full day-3 cell yields nothing, so the cell keeps "BG FO" and the menu
    // reports it full.
    const CodeMenuState menu = RightClick(irb, irbRow, 3, kFirstCodeEntry + 2);
    EXPECT_TRUE(menu.cellFull);
    EXPECT_EQ(irbRow[2], "BG FO");

    // Removing the day-2 code: days 3 and 3 move to slots 1 and 2, slot 3 is free again.
    RightClick(irb, irbRow, 2, kRemoveEntry);
    EXPECT_EQ(StoredSlots(irb), Slots({{"03", "BG"}, {"03", "FO"}}));

    const TesterKey slym{TesterType::SLYM, 1};
    DayCells slymRow;
    // The three SLYM codes take slots for days 2, 5 and 7. Removing day 2's DS shifts SR and CP up
    // to slots 1 and 2.
    RightClick(slym, slymRow, 2, kFirstCodeEntry);      // DS
    RightClick(slym, slymRow, 5, kFirstCodeEntry + 1);  // SR
    RightClick(slym, slymRow, 7, kFirstCodeEntry + 2);  // CP
    RightClick(slym, slymRow, 2, kRemoveEntry);
    EXPECT_EQ(StoredSlots(slym), Slots({{"05", "SR"}, {"07", "CP"}}));
    // The other testers of the working sample kept their slots.
    EXPECT_EQ(StoredSlots(srb), Slots({{"04", "BT"}}));
}

// After RC is written on day 1, writing the unchanged row again must be a no-op and leave the
// document byte for byte the same.
TEST_F(CodeEntry, ClosingTheMenuWithoutAChoiceChangesNothing) {
    const TesterKey irb{TesterType::IRB, 1};
    DayCells row;
    RightClick(irb, row, 1, kFirstCodeEntry + 7);  // RC
    const std::string document = fixture.document;
    EXPECT_TRUE(EnterRCodesIntoFile(fixture.document, at, irb, row).IsNoOp());
    EXPECT_EQ(fixture.document, document);
}

// In a ZIP sample a second set of testers carries the pump-time slots 1, 2, ... as IDs again:
// the record is the one of the tester's number, never the one whose number equals its ID.
TEST_F(CodeEntry, TheRecordIsFoundByTheTestersNumberNotItsId) {
    // A fresh fixture holds only the ZIP sample, so before is set to the same position and the
    // neighbour checks in Follow are not used here.
    fixture = EntryFixture();
    at = fixture.CreateZip("Zip 1", {"15", "30", "", "", "", ""});
    before = at;
    state = fixture.Work(at);
    fixture.Apply(AddTester(fixture.document, state, TesterType::IRB));
    fixture.Apply(AddTester(fixture.document, state, TesterType::IRB));
    // After the two added IRB testers, the grid's third row is IRB number 3, whose ID is "01".
    // Writing must pick record 3, not record 1.
    const GridLayout layout = RefreshList(fixture.document, state, 0, 0);
    const GridRow& third = layout.rows[2];
    ASSERT_EQ(third.tester, (TesterKey{TesterType::IRB, 3}));
    ASSERT_EQ(third.id, "01");

    DayCells row;
    // Index 0 is day 1, so GC goes into the first day cell.
    row[0] = "GC";
    EXPECT_FALSE(
        fixture.Apply(EnterRCodesIntoFile(fixture.document, at, *third.tester, row)).IsNoOp());
    fixture.ExpectWellFormed();
    EXPECT_EQ(DayCellCaptions(Record({TesterType::IRB, 3})), row);
    EXPECT_EQ(DayCellCaptions(Record({TesterType::IRB, 1})), DayCells{});
}

// Each case starts from the intact document, damages it, and then writes BC on day 5 (row[4]). A
// write that must not happen has to leave the damaged text exactly as it was.
TEST_F(CodeEntry, DamagedRecordsAreNeverWrittenPast) {
    DayCells row;
    row[4] = "BC";
    const TesterKey irb{TesterType::IRB, 1};
    const std::string intact = fixture.document;
    const struct {
        const char* name;
        std::function<void(std::string&)> damage;
        std::size_t position;
        TesterKey tester;
        DayCells row;
        bool changed;
    } cases[] = {
        // Another sample's record of the same tester is not this sample's.
        {"a tester only the next sample has",
         [](std::string&) {},
         0,
         {TesterType::HAB, 1},
         row,
         false},
        {"record without its count marker",
         [](std::string& d) {
             // The search starts at Well 4's start marker, so only Well 4's IRB 1 record loses
             // text at its count marker. Before's record is untouched.
             d.erase(d.find(CountMarker("IRB", 1), d.find(SampleStartMarker("Well 4"))), 11);
         },
         0, irb, row, false},
        {"no sample at the position", [](std::string&) {}, 1, irb, row, false},
        {"a code with a reserved character", [](std::string&) {}, 0, irb,
         Cells({{1, "B>"}, {2, "BC"}}), false},
        {"a code with a line break", [](std::string&) {}, 0, irb, Cells({{1, "B\r"}}), false},
        // The slot without its tags is passed over; the others are written.
        {"a slot without its tags",
         [](std::string& d) {
             // Slot 1's day tags and their stored "00" are cut from Well 4's IRB 1 record. The
             // write still succeeds for the slots whose tags remain.
             const std::size_t slot = d.find("~<D1~", d.find(SampleStartMarker("Well 4")));
             d.erase(slot, std::string_view("~<D1~00>ED1~\r").size());
         },
         0, irb, row, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixture.document = intact;
        c.damage(fixture.document);
        const std::string damaged = fixture.document;
        const std::string outside = Outside();
        // Position offset 1 lands just past Well 4's start marker, where no sample begins.
        const std::size_t position =
            fixture.document.find(SampleStartMarker("Well 4")) + c.position;
        const TextEdit edit =
            fixture.Apply(EnterRCodesIntoFile(fixture.document, position, c.tester, c.row));
        EXPECT_EQ(!edit.IsNoOp(), c.changed);
        if (!c.changed) {
            EXPECT_EQ(fixture.document, damaged);
            continue;
        }
        EXPECT_EQ(Outside(), outside);
        // BC still reaches slot 1's code, while slot 2's day keeps "00" since only one code was
        // written.
        EXPECT_EQ(GetText(Record(irb), 0, "~<R1~", ">ER1~"), "BC");
        EXPECT_EQ(GetText(Record(irb), 0, "~<D2~", ">ED2~"), "00");
    }
}

}  // namespace
}  // namespace kolv
