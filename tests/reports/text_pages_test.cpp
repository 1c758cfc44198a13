// The text report laid out in lines and pages for paper.

#include "reports/text_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kolv {
namespace {

// The printed lines as text.
std::vector<std::string> Lines(std::string_view text, const TextPages& pages) {
    // Each TextLine is a start offset and a length into the text passed to the layout, so the
    // lines are cut from that same text.
    std::vector<std::string> out;
    for (const TextLine& line : pages.lines) {
        out.emplace_back(text.substr(line.start, line.length));
    }
    return out;
}

TEST(TextPagesTest, LinesAreBrokenAtLineEndsAndWrappedAtBlanks) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t columns;
        std::vector<std::string> lines;
    };
    // In the wrapping case with 8 columns, "aaa bb" plus blanks reaches the edge. The line breaks
    // after "bb" and the blanks at the break are dropped. A word wider than the page is cut every
    // 4 columns.
    const std::vector<Case> cases = {
        {"CR LF and LF end lines; no line after the last end",
         "Filename: x\r\nDate\n\r\nEnd\r\n",
         20,
         {"Filename: x", "Date", "", "End"}},
        {"a line without an end", "one\r\ntwo", 20, {"one", "two"}},
        {"a line exactly as wide as the page", "abcde\r\n", 5, {"abcde"}},
        {"wrapped after the last blank that fits; blanks at the wrap dropped",
         "aaa bb   cccc dd\r\n",
         8,
         {"aaa bb", "cccc dd"}},
        {"leading blanks of a line are kept", " User Note: x\r\n", 20, {" User Note: x"}},
        {"a word longer than a line is cut", "abcdefghij kl\r\n", 4, {"abcd", "efgh", "ij", "kl"}},
        {"blanks at the end of a wrapped line make no empty line", "abcd    \r\n", 4, {"abcd"}},
        {"an empty text", "", 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses its own width and 60 lines per page, enough for every case to fit on one
        // page.
        const std::optional<TextPages> pages = LayOutTextPages(c.text, c.columns, 60);
        ASSERT_TRUE(pages.has_value());
        EXPECT_EQ(Lines(c.text, *pages), c.lines);
        EXPECT_EQ(pages->pageCount(), 1u);
    }
}

TEST(TextPagesTest, PagesHoldTheirShareOfLinesAndLayingOutCanBeStopped) {
    std::string text;
    for (int i = 0; i < 7; ++i) text += "line " + std::to_string(i) + "\r\n";
    // Seven lines at three per page fill pages of 3, 3 and 1 lines.
    const std::optional<TextPages> pages = LayOutTextPages(text, 80, 3);
    ASSERT_TRUE(pages.has_value());
    EXPECT_EQ(pages->pageCount(), 3u);
    // pageBegin and pageEnd are iterators into lines, so their difference is a page's line count.
    // A page past the last begins at lines.end().
    EXPECT_EQ(pages->pageEnd(0) - pages->pageBegin(0), 3);
    EXPECT_EQ(text.substr(pages->pageBegin(1)->start, 6), "line 3");
    EXPECT_EQ(pages->pageEnd(2) - pages->pageBegin(2), 1);
    EXPECT_EQ(pages->pageBegin(5), pages->lines.end());
    // An empty text still prints one (empty) page.
    EXPECT_EQ(LayOutTextPages("", 80, 3)->pageCount(), 1u);

    // A long text reports its progress in bytes and stops when told to.
    std::string longText;
    while (longText.size() < 3 * 1024 * 1024) longText += std::string(78, 'x') + "\r\n";
    std::vector<std::size_t> done;
    // Each line is 78 characters plus "\r\n", exactly 80 bytes, and fits the 80 columns without
    // wrapping. The callback receives the bytes laid out so far and the whole size. Returning true
    // lets the layout go on and yield its pages.
    ASSERT_TRUE(LayOutTextPages(longText, 80, 60, [&](std::size_t bytes, std::size_t total) {
        EXPECT_EQ(total, longText.size());
        done.push_back(bytes);
        return true;
    }));
    EXPECT_FALSE(done.empty());
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    int calls = 0;
    // Returning false at the first call stops at once: there is no further call and no pages.
    EXPECT_FALSE(LayOutTextPages(longText, 80, 60, [&](std::size_t, std::size_t) {
        ++calls;
        return false;
    }));
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace kolv
