#pragma once
// The tester grid of the working sample, computed from the document: which of the ten rows show a
// tester and with what captions, which buttons are enabled, the scroll range. The edits of the
// grid's buttons (Add, Replicate, Delete) are in entry/document_edits.h. The grid has no state of
// its own: every refresh lays it out again from the document, the working-sample state, the
// scroll value and the selected tester.
//
// Testers are numbered in display order from 0 (the tester ordinal): by type in table order, and
// within a type by ascending number. Only start markers numbered 01 to 99 count as testers, each
// number once. Every search stays inside the working sample's records section. All texts are
// Windows-1252.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "entry/user_message.h"
#include "entry/working_sample.h"
#include "interpret/tester_record.h"
#include "store/tester_types.h"
#include "store/translatable.h"

namespace kolv {

inline constexpr int kGridRows = 10;

inline constexpr std::string_view kFamilyCodesOnCaption = "F.Codes ON";
inline constexpr std::string_view kFamilyCodesOffCaption = "F.Codes OFF";

// One tester of the working sample: its type and its number in the markers (1 to 99).
struct TesterKey {
    TesterType type = TesterType::IRB;
    int number = 0;
    friend bool operator==(const TesterKey&, const TesterKey&) = default;
};

// "IRB-03", as the delete question names a tester.
std::string TesterLabel(const TesterKey& tester);

// One visible row of the grid. A default row is a cleared one: hidden, every caption empty.
struct GridRow {
    std::optional<TesterKey> tester;  // the row shows this tester; nothing when the row is hidden
    std::string type;                 // lbType: the record's BT field
    std::string id;                   // lbIDNum: ID
    DayCells days;                    // lbRC(10 * row + day - 1), days 1 to 10
    std::string result;               // lbResult: RS
    std::string note;                 // txUserNotes: UN
    bool selected = false;            // opRecSel
    bool visible() const { return tester.has_value(); }
};

struct GridLayout {
    std::array<GridRow, kGridRows> rows;
    int testerCount = 0;
    // The scroll value the rows were laid out for: the one asked for, held within 0 to
    // scrollMaximum. The page sets vsPlace to it.
    int gridTop = 0;
    int scrollMaximum = 0;                             // vsPlace runs from 0 to this
    std::array<bool, kTesterTypeCount> addEnabled{};   // buAddKolv(0..7)
    std::array<bool, kTesterTypeCount> typePresent{};  // set in family-code and ZIP modes only
    bool deleteEnabled = false;                        // buDelKOLV
    bool replicateEnabled = false;                     // buReplicate
    std::string_view familyCodesCaption = kFamilyCodesOffCaption;  // lbUseFamilyCodes
    // Why a button is disabled, for its tooltip; empty while it is enabled.
    std::array<std::string_view, kTesterTypeCount> addDisabledReason{};
    std::string_view deleteDisabledReason;
    std::string_view replicateDisabledReason;
};

// The reasons a disabled button gives.
inline constexpr std::string_view kZipTypesReason = KOLV_TRANSLATABLE(
    "TesterGridView", "A ZIP sample takes IRB, SRB, SLYM, HAB and DN testers only");
inline constexpr std::string_view kZipTypeAddedReason = KOLV_TRANSLATABLE(
    "TesterGridView", "This ZIP sample has its testers of this type, one for each pump time");
inline constexpr std::string_view kFamilyCodeTestersReason = KOLV_TRANSLATABLE(
    "TesterGridView",
    "A sample that uses family codes starts with one tester each of two types; Replicate adds "
    "more");
inline constexpr std::string_view kReplicateReason =
    KOLV_TRANSLATABLE("TesterGridView", "Replicate is for samples that use family codes");
inline constexpr std::string_view kZipDeleteReason =
    KOLV_TRANSLATABLE("TesterGridView", "Testers of a ZIP sample cannot be deleted");
inline constexpr std::string_view kFamilyCodeDeleteReason = KOLV_TRANSLATABLE(
    "TesterGridView", "Testers of a sample that uses family codes cannot be deleted");
inline constexpr std::string_view kNoTesterReason =
    KOLV_TRANSLATABLE("TesterGridView", "The sample has no tester yet");

// ClearGrid: ten hidden, empty rows.
std::array<GridRow, kGridRows> ClearGrid();

// EnterLine: row `lineNum` (0 to 9) filled from a tester record (the text between its start and
// count markers): the BT, ID, RS and UN fields, the day cells, and the selector, which is set when
// the selected tester is the one this row shows at scroll value `gridTop`.
GridRow EnterLine(int lineNum, const TesterKey& tester, std::string_view record, int selectedTester,
                  int gridTop);

// The testers of the sample that starts at `workingPointer`, in display order.
std::vector<TesterKey> ListTesters(std::string_view document, std::size_t workingPointer);

// RefreshList's grid fill: the layout of the working sample's testers from scroll value
// `gridTop`. Family-code mode (1): one tester of each type and two in all, Replicate enabled,
// Delete disabled. ZIP mode (3): each of IRB to DN once, APB, NA1, NA2 never, Replicate and Delete
// disabled. Any other mode counts as family codes off: add freely, Delete while a tester exists.
GridLayout RefreshList(std::string_view document, const WorkingSampleState& state, int gridTop,
                       int selectedTester);

// Select: the tester ordinal that clicking opRecSel(row) at scroll value `gridTop` selects.
constexpr int SelectedTesterFor(int row, int gridTop) { return row + gridTop; }

// Moving between the day cells with the arrow keys. From day cell `cell` (10 * row + day - 1) of
// a grid that shows `shownRows` testers from scroll value `gridTop` (of 0 to `scrollMaximum`):
// the cell that takes the focus, and the scroll value to show. Left and Right stay in the row,
// Up and Down in the day; past the first or last shown row the grid scrolls by one tester when
// it can, and the focus stays in the cell. At an edge nothing moves.
enum class ArrowKey { Left, Right, Up, Down };
struct CellMove {
    int cell = 0;
    int gridTop = 0;
    friend bool operator==(const CellMove&, const CellMove&) = default;
};
CellMove MoveBetweenCells(int cell, ArrowKey key, int shownRows, int gridTop, int scrollMaximum);

// Delete (buDelKOLV). The page first checks that a row is selected (a visible row with `selected`
// set); if none is, it shows NoTesterSelectedMessage() and stops. Otherwise it asks
// DeleteTesterQuestion(TesterAt(...)) and on OK applies DeleteTester (entry/document_edits.h).
UserMessage NoTesterSelectedMessage();
bool AnyRowSelected(const GridLayout& layout);
// The tester at `ordinal` in display order, or nothing.
std::optional<TesterKey> TesterAt(std::string_view document, std::size_t workingPointer,
                                  int ordinal);
UserMessage DeleteTesterQuestion(const TesterKey& tester);

}  // namespace kolv
