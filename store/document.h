#pragma once
// The open data file lives in memory as one string of Windows-1252 bytes. Every field is read by
// searching for its open and close tags and written by splicing a new value between them.
//
// Positions are 0-based byte offsets into the document; kNotFound marks a failed search.

#include <cstddef>
#include <string>
#include <string_view>

namespace kolv {

inline constexpr std::size_t kNotFound = std::string_view::npos;

// Position of the first occurrence of `what` at or after `from`, or kNotFound.
std::size_t Find(std::string_view text, std::string_view what, std::size_t from = 0);

// Whether `text` contains `what`.
bool Contains(std::string_view text, std::string_view what);

// The value between the first `openText` at or after `pointer` and the first `closeText` at or
// after `pointer` (the close tag is searched from `pointer`, not from the open tag). A missing
// tag, or a close tag that comes before the end of the open tag, gives an empty view.
std::string_view GetTextView(std::string_view varLook, std::size_t pointer,
                             std::string_view openText, std::string_view closeText);

// As GetTextView, returning a copy.
std::string GetText(std::string_view varLook, std::size_t pointer, std::string_view openText,
                    std::string_view closeText);

// Replaces the value after the first `openText` that follows the first `placeText` at or after
// `pointer1`, up to the first `closeText` after that anchor, with `enterText`. The tags stay in
// place. Returns false, leaving the document unchanged, when a tag is missing or out of order.
bool PutText(std::string& document, std::size_t pointer1, std::string_view placeText,
             std::string_view openText, std::string_view closeText, std::string_view enterText);

// `text` without leading and trailing blanks.
std::string_view Trimmed(std::string_view text);

}  // namespace kolv
