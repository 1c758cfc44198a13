#include "reports/text_pages.h"

#include <algorithm>

namespace kolv {
namespace {

// How many bytes are laid out between two calls of the progress function.
constexpr std::size_t kProgressStep = 256 * 1024;

// Appends the printed lines of one line of text, `line` starting at `start` in the text.
void WrapLine(std::vector<TextLine>& lines, std::string_view line, std::size_t start,
              std::size_t columns) {
    std::size_t from = 0;
    while (line.size() - from > columns) {
        const std::string_view rest = line.substr(from);
        // The last blank that lets the part before it fit; a word longer than a line is cut.
        std::size_t cut = rest.substr(0, columns + 1).find_last_of(' ');
        std::size_t next = cut;
        if (cut == std::string_view::npos || cut == 0) {
            cut = columns;
            next = columns;
        } else {
            while (cut > 0 && rest[cut - 1] == ' ') --cut;
            if (cut == 0) cut = next;
        }
        lines.push_back({start + from, cut});
        from += next;
        while (from < line.size() && line[from] == ' ') ++from;
    }
    if (from < line.size() || from == 0) lines.push_back({start + from, line.size() - from});
}

}  // namespace

std::size_t TextPages::pageCount() const {
    return std::max<std::size_t>(1, (lines.size() + linesPerPage - 1) / linesPerPage);
}

std::vector<TextLine>::const_iterator TextPages::pageBegin(std::size_t page) const {
    return lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), page * linesPerPage));
}

std::vector<TextLine>::const_iterator TextPages::pageEnd(std::size_t page) const {
    return lines.begin() +
           static_cast<std::ptrdiff_t>(std::min(lines.size(), (page + 1) * linesPerPage));
}

std::optional<TextPages> LayOutTextPages(std::string_view text, std::size_t columns,
                                         std::size_t linesPerPage, const ReportProgress& progress) {
    TextPages pages;
    columns = std::max<std::size_t>(columns, 1);
    pages.linesPerPage = std::max<std::size_t>(linesPerPage, 1);
    std::size_t start = 0;
    std::size_t nextReport = kProgressStep;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        if (end > start && text[end - 1] == '\r') --end;
        WrapLine(pages.lines, text.substr(start, end - start), start, columns);
        start = next;
        if (progress && start >= nextReport) {
            nextReport = start + kProgressStep;
            if (!progress(start, text.size())) return std::nullopt;
        }
    }
    if (progress && !progress(text.size(), text.size())) return std::nullopt;
    return pages;
}

}  // namespace kolv
