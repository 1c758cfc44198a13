#pragma once
// Writes a Workbook (reports/workbook.h) as an .xlsx file with libxlsxwriter: each sheet with its
// heading row bold, frozen and filtered, its columns as wide as their contents, dates in the
// reader's own short date form and times as hh:mm. Text cells are always written as text.

#include <optional>
#include <string>

#include "reports/workbook.h"

namespace kolv {

// Writes `book` to `path` (a local 8-bit path) through WriteFileSafely: nothing on success,
// otherwise the reason, with an old file at `path` left as it was.
std::optional<std::string> WriteXlsx(const Workbook& book, const std::string& path);

}  // namespace kolv
