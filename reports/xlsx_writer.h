#pragma once
// Writes a Workbook (reports/workbook.h) as an .xlsx file with libxlsxwriter: each sheet with its
// heading row bold, frozen and filtered, its columns as wide as their contents, dates in the
// reader's own short date form and times as hh:mm. Text cells are always written as text.

#include <optional>
#include <string>

#include "reports/workbook.h"

namespace kolv {

// Writes `book` to `path` (a local 8-bit path) through WriteFileSafely: nothing on success,
// otherwise the reason, with an old file at `path` left as it was. `progress` hears of every
// thousand rows laid out (the packing that follows cannot be stopped); when it asks to stop,
// nothing is written and the reason is kXlsxStopped.
inline constexpr std::string_view kXlsxStopped = "Stopped";
std::optional<std::string> WriteXlsx(const Workbook& book, const std::string& path,
                                     const ReportProgress& progress = {});

}  // namespace kolv
