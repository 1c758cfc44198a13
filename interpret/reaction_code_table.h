#pragma once
// The reaction codes each tester type can show, in the order the code menu offers them, and the
// limits that the code menu enforces. The tester grid's popup menu, the generator of test files
// and the tests all read them from here; the meaning of each code is in the catalogue.
//
// How the code menu of a day cell is built on this table (a right-click on the cell of one row):
//   - The menu holds "Remove Reaction Code", a separator and kCodeMenuItems code items, mnuR(0)
//     to mnuR(10). "Remove Reaction Code" is enabled when the cell holds a code.
//   - The row's type is the first four characters of its type caption, trimmed. For a known type,
//     items 0 .. ReactionCodesOf(type).size() - 1 carry its codes in order and the items above
//     them are hidden; the last item is never shown. A row without a type hides every item.
//   - A code of the type that already occurs in any of the row's ten cells is disabled and counts
//     as used: each code is entered at most once per tester.
//   - When the used codes reach CodeLockThreshold(type), or the clicked cell already holds
//     kMaxCodesPerDay codes, every code item is disabled.
//   - When the row holds kMaxCodesPerTester codes in all (a cell of two codes counts two), every
//     code item is disabled: the record has that many slots.
//
// Example: an SRB row offers BB and BT; once either is entered anywhere in the row, both are
// disabled. An IRB row offers nine codes and locks only when six are used.

#include <span>
#include <string_view>

#include "store/tester_types.h"

namespace kolv {

// Code items of the menu, mnuR(0) to mnuR(10); the last one is never shown.
inline constexpr int kCodeMenuItems = 11;

// Codes one tester can carry in all: one per day/code slot of its record.
inline constexpr int kMaxCodesPerTester = kReadingSlots;

// Codes one day cell can hold, separated by one blank ("BG FO").
inline constexpr int kMaxCodesPerDay = 2;

// The codes of a type in menu order: IRB BC BG BL BR CL FO GC RC DG; SRB BB BT; SLYM DS SR CP CL
// BL TH PB GY; HAB UP DO; DN FO; APB DY; NA1 QP; NA2 QQ.
std::span<const std::string_view> ReactionCodesOf(TesterType type);

// The same for a stored type name (exact); empty for a name that is no tester type.
std::span<const std::string_view> ReactionCodesOf(std::string_view typeName);

// How many different codes of its type a tester may carry before the menu locks them all: six
// for IRB and SLYM, one for every other type.
int CodeLockThreshold(TesterType type);

// The same for a stored type name (exact); 0 for a name that is no tester type.
int CodeLockThreshold(std::string_view typeName);

// Whether `code` is one of the type's codes (exact comparison).
bool IsReactionCodeOf(TesterType type, std::string_view code);

}  // namespace kolv
