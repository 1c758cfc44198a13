#pragma once
// Reading one tester record the way the tester grid lays it out: the day of a day field and the
// captions of the record's ten day cells. The record itself is found with FindTesterRecord
// (store/data_file.h).

#include <array>
#include <string>
#include <string_view>

#include "store/tester_types.h"

namespace kolv {

// The captions of a tester's day cells, days 1 to 10: empty, one code ("BC") or two codes of
// one day separated by one blank ("BC FO").
using DayCells = std::array<std::string, kDaysShown>;

// The day of a day field as the grid, the chart and the risks read it: its numeric value cut to
// a whole number, 0 when it is not positive (no reaction). Very large values stay at
// kDayValueLimit, which lies far beyond any day that scores or shows.
inline constexpr int kDayValueLimit = 999999;
int DayValue(std::string_view text);

// The day-cell captions of a record: slot by slot, the slot's code is added to the cell of its
// day behind one blank, until the first slot whose day is 0 or less. Slots with a day beyond 10
// have no cell and are passed over.
DayCells DayCellCaptions(std::string_view record);

}  // namespace kolv
