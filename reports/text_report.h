#pragma once
// The quick text-based summary: the ticked samples with their header data, every IRB, SRB,
// SLYM, HAB and DN tester with the days and reaction codes recorded, and on request an
// aggressivity rating, a first-day population and the catalogue reading of each tester's codes.
// The same text is printed or saved as a text file.

#include <optional>
#include <string>
#include <string_view>

#include "reports/report_samples.h"

namespace kolv {

// The whole text report as it is saved: Windows-1252 bytes, CR LF line ends, one CR LF after the
// content. `fileName` is the open data file's name as shown (empty for a file never saved);
// `samples` are the ticked samples in list order; `interpretations` is "Add intepretations to
// the report". With no sample ticked the report holds the file header only.
std::string TextReport(std::string_view document, std::string_view fileName,
                       SamplePositions samples, bool interpretations);
// The same, telling `progress` after each sample; nothing when `progress` stops it.
std::optional<std::string> TextReport(std::string_view document, std::string_view fileName,
                                      SamplePositions samples, bool interpretations,
                                      const ReportProgress& progress);

}  // namespace kolv
