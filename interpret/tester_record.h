#pragma once
// Reading one tester record the way the tester grid lays it out: the record's text inside a
// records section, the numeric value of a day field, and the captions of its ten day cells.

#include <array>
#include <string>
#include <string_view>

#include "store/tester_types.h"

namespace kolv {

// The captions of a tester's day cells, days 1 to 10: empty, one code ("BC") or two codes of
// one day separated by one blank ("BC FO").
using DayCells = std::array<std::string, kDaysShown>;

// The numeric value of a day field: the number formed by its leading digits, blanks ignored and
// leading zeros allowed; 0 when it starts with no digit. Very long digit runs saturate at
// kDayValueLimit, which lies far beyond any day that scores or shows.
inline constexpr int kDayValueLimit = 999999;
int DayValue(std::string_view text);

// Whether the records section holds the start marker of tester `type`-`number`.
bool HasTester(std::string_view records, std::string_view type, int number);
bool HasTester(std::string_view records, TesterType type, int number);

// The record of tester `type`-`number`: the text between its start marker and its count marker.
// Empty when either marker is missing.
std::string_view TesterRecord(std::string_view records, std::string_view type, int number);
std::string_view TesterRecord(std::string_view records, TesterType type, int number);

// The day-cell captions of a record: slot by slot, the slot's code is added to the cell of its
// day behind one blank, until the first slot whose day is 0 or less. Slots with a day beyond 10
// have no cell and are passed over.
DayCells DayCellCaptions(std::string_view record);

}  // namespace kolv
