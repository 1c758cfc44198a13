#pragma once
// The text report laid out on pages as it is printed: in a fixed-pitch font, so a line holds a
// known number of characters and a page a known number of lines. Laying out only finds where the
// lines and pages start; a page is drawn from the report's own bytes when it is wanted, so even
// a report of thousands of pages costs little more memory than its text.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "reports/report_samples.h"

namespace kolv {

// One printed line: `length` bytes of the text from `start`, without its line end.
struct TextLine {
    std::size_t start = 0;
    std::size_t length = 0;
};

struct TextPages {
    std::vector<TextLine> lines;
    std::size_t linesPerPage = 1;

    std::size_t pageCount() const;
    // The lines of page `page` (0-based); empty past the last page.
    std::vector<TextLine>::const_iterator pageBegin(std::size_t page) const;
    std::vector<TextLine>::const_iterator pageEnd(std::size_t page) const;
};

// Lays `text` (one byte a character, lines ended by CR LF or LF) out in lines of at most
// `columns` characters and pages of `linesPerPage` lines. A longer line is wrapped after its last
// blank that fits, and cut at `columns` when a word alone is longer; the blanks at a wrap are
// dropped. A text ending with a line end has no empty line after it; an empty text is one empty
// page. `progress` is told how many bytes are done from time to time and at the end; laying out
// stops, giving nothing, when it returns false. Columns and lines below 1 count as 1.
std::optional<TextPages> LayOutTextPages(std::string_view text, std::size_t columns,
                                         std::size_t linesPerPage,
                                         const ReportProgress& progress = {});

}  // namespace kolv
