#pragma once
// The spreadsheet-ready export: the ticked samples as semicolon-separated text, one row per IRB,
// SRB, SLYM, HAB and DN tester, each row starting with its sample's cells, so that a spreadsheet
// imports it with ";" as the delimiter. Other programs read these files: the spacing of the cells
// is kept exactly as it has always been, " ; " between most cells and a bare ";" after a few.

#include <optional>
#include <string>
#include <string_view>

#include "reports/report_samples.h"

namespace kolv {

// The whole export as it is saved: Windows-1252 bytes, CR LF line ends, one CR LF after the
// content. The arguments are those of TextReport. With no sample ticked the file holds the title
// rows and the heading row only.
std::string SpreadsheetExport(std::string_view document, std::string_view fileName,
                              SamplePositions samples, bool interpretations);
// The same, telling `progress` after each sample; nothing when `progress` stops it.
std::optional<std::string> SpreadsheetExport(std::string_view document, std::string_view fileName,
                                             SamplePositions samples, bool interpretations,
                                             const ReportProgress& progress);

}  // namespace kolv
