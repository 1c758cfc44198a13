#pragma once
// A grid row's ten day cells written down by day: Cells({{2, "BC"}, {4, "BC RC"}}).

#include <initializer_list>
#include <utility>

#include "interpret/tester_record.h"

namespace kolv::testing {

inline DayCells Cells(std::initializer_list<std::pair<int, const char*>> byDay) {
    DayCells cells;
    for (const auto& [day, caption] : byDay) cells[static_cast<std::size_t>(day - 1)] = caption;
    return cells;
}

}  // namespace kolv::testing
