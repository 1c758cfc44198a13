#pragma once
// Reaction-code entry on the tester grid: the state of the code menu that a right-click on a day
// cell opens, what choosing an item does to the cell, and writing a whole grid row back into the
// tester's six day/code slots.
//
// How the grid uses it, for a right-click on day `day` of a row:
//   1. menu = CodeMenuFor(row.type, row.days, day);
//   2. if menu.cellFull and the two-code warning was not shown yet in this run, show
//      MakeMessage(EntryMessage::TwoCodesPerDay) and remember that it was shown;
//   3. offer CodeMenuEntries(menu) as a popup; for a chosen entry,
//      CellAfterChoice(menu, row.days[day - 1], entry) gives the cell's new caption;
//   4. whether or not anything was chosen, write the row with the edit EnterRCodesIntoFile
//      (entry/document_edits.h) and recolour it with AggLineColours (interpret/aggressivity.h).
// A left-click only selects the row. All texts are Windows-1252.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "entry/reaction_code_table.h"
#include "entry/tester_grid_model.h"
#include "interpret/tester_record.h"

namespace kolv {

inline constexpr std::string_view kRemoveReactionCodeCaption = "Remove Reaction Code";
// The caption of a code item that carries no code of the row's type.
inline constexpr std::string_view kUnusedCodeItemCaption = "XX";

struct CodeMenuItem {
    std::string_view caption = kUnusedCodeItemCaption;
    bool visible = true;
    bool enabled = true;
    friend bool operator==(const CodeMenuItem&, const CodeMenuItem&) = default;
};

// The popup menu mnuRCodes for one day cell.
struct CodeMenuState {
    bool removeEnabled = false;                      // mnuRemoveReactionCode: the cell holds a code
    std::array<CodeMenuItem, kCodeMenuItems> codes;  // mnuR(0) .. mnuR(10)
    // The cell already holds two codes: every code item is disabled, and the grid shows the
    // two-code warning (EntryMessage::TwoCodesPerDay) the first time this happens in a run.
    bool cellFull = false;
};

// The menu for day `day` (1 to 10) of a row whose type caption is `typeCaption` and whose ten
// day cells read `rowCells`:
//   - "Remove Reaction Code" is enabled when the cell's trimmed caption is longer than one
//     character;
//   - the type is the first four characters of the type caption, trimmed; its codes fill the
//     first items in menu order, the items above them are hidden (the last item always is);
//   - a code of the type that occurs in any of the row's cells is disabled and counts as used;
//     when the used codes reach the type's lock threshold, or the cell holds two codes, every
//     code item is disabled;
//   - when the row holds six codes in all (a cell of two codes counts two), every code item is
//     disabled: the record has no free slot.
// A row without a type, or with a caption that names no tester type, offers no code at all:
// every code item is hidden and only "Remove Reaction Code" can be chosen.
// A day outside 1 to 10 is read as an empty cell.
CodeMenuState CodeMenuFor(std::string_view typeCaption, const DayCells& rowCells, int day);

// The popup's entries in order: "Remove Reaction Code", a separator, then mnuR(0) .. mnuR(10).
inline constexpr int kRemoveEntry = 0;
inline constexpr int kSeparatorEntry = 1;
inline constexpr int kFirstCodeEntry = 2;
inline constexpr int kCodeMenuEntries = kFirstCodeEntry + kCodeMenuItems;

struct CodeMenuEntry {
    std::string_view caption;  // empty for the separator
    bool visible = true;
    bool enabled = true;
    bool separator = false;
    friend bool operator==(const CodeMenuEntry&, const CodeMenuEntry&) = default;
};

std::array<CodeMenuEntry, kCodeMenuEntries> CodeMenuEntries(const CodeMenuState& menu);

// The caption of a cell after mnuR(item) with code `code` was chosen: the trimmed old caption,
// one blank and the trimmed code, trimmed, so that a first code stands alone and a second one
// follows the first.
std::string CellWithCode(std::string_view caption, std::string_view code);

// The caption of the cell `caption` after the popup entry `entry` was chosen: empty for "Remove
// Reaction Code", CellWithCode for a code item. Nothing for an entry the menu did not offer (the
// separator, a hidden or disabled item, an index outside the menu): the cell stays as it is.
std::optional<std::string> CellAfterChoice(const CodeMenuState& menu, std::string_view caption,
                                           int entry);

// ---- Codes typed on the keyboard ----
// A day cell that has the focus takes a code as its two letters, in either case. The keys offer
// exactly what the popup offers for that cell: the page computes the same CodeMenuFor and hands
// each letter here with the letter typed before it (0 when none is waiting).
//   - A first letter that starts a code the menu offers enabled waits (Waiting, `pending` upper
//     case) and the cell shows it; one that starts no such code is refused.
//   - A second letter that completes a code the menu offers enabled chooses that code item
//     (Chosen, `entry` is its popup entry, which CellAfterChoice takes); any other is refused and
//     the waiting letter is dropped.
// Anything but the letters A to Z is refused. A full cell refuses every letter, and the page then
// shows the two-code warning as the popup would (once per run).
enum class CodeKeyOutcome { Waiting, Chosen, Refused };
struct CodeKeyResult {
    CodeKeyOutcome outcome = CodeKeyOutcome::Refused;
    char pending = 0;  // Waiting: the first letter of the code, upper case
    int entry = -1;    // Chosen: kFirstCodeEntry + the code item
    friend bool operator==(const CodeKeyResult&, const CodeKeyResult&) = default;
};
CodeKeyResult TypeCodeLetter(const CodeMenuState& menu, char pending, char letter);

// One day/code slot of a tester record, as stored: the day with two digits ("04") and the code
// ("BT"); a free slot holds "00" and "XX".
struct ReadingSlot {
    std::string day{kFreeSlotDay};
    std::string code{kFreeSlotCode};
    friend bool operator==(const ReadingSlot&, const ReadingSlot&) = default;
};

// The six slots of a grid row, filled in grid order: by day ascending, within a day the first code
// before the second. A cell whose trimmed caption is longer than three characters holds two codes
// (its first two and its last two characters, each trimmed), one longer than one character holds
// one code (its first two characters, trimmed); anything shorter is empty. Codes beyond the sixth
// have no slot; the slots after the last code are free.
std::array<ReadingSlot, kReadingSlots> PackReadingSlots(const DayCells& rowCells);

// EnterRCodesIntoFile (the edit, in entry/document_edits.h) writes the grid row `rowCells` of
// `tester` into the six day/code slots of its record in the sample that starts at
// `workingPointer`. The record is the one with the start marker of the tester's type and number
// (not its ID, which differs from the number for testers of a ZIP sample), looked for only inside
// that sample's records section, and every write stays between the record's start marker and its
// count marker. A slot whose tags are missing is passed over. Nothing changes when the record is
// missing, when a code to write holds a reserved or control character, or when the record already
// holds these slots (choosing nothing in the menu).

}  // namespace kolv
