#pragma once
// The reaction codes each tester type can show, in the order the code menu offers them, and the
// limits that the code menu enforces; the code menu itself is CodeMenuFor (entry/reaction_codes.h),
// the meaning of each code is in the catalogue (interpret/catalogue.h). The tester grid's popup
// menu, the generator of test files and the tests all read them from here.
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
