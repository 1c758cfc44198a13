/*
 * Finds, reads and splices tag-delimited values in the document string by plain byte search. Find
 * is the primitive every other function builds on. GetTextView and PutText both mark out a value
 * the same way: it starts where the open tag ends and runs up to the close tag. GetTextView only
 * reads that value, while PutText replaces it in place.
 */
#include "store/document.h"

#include <string.h>

#include <algorithm>

namespace kolv {

std::size_t Find(std::string_view text, std::string_view what, std::size_t from) {
    // A start exactly at the end is allowed: an empty `what` is then found at `from`, and anything
    // else is not.
    if (from > text.size()) return kNotFound;
    if (what.empty()) return from;
    const std::string_view rest = text.substr(from);
    if (what.size() > rest.size()) return kNotFound;  // also keeps an empty text from memmem
    // The C library's search skips ahead by pairs of characters, so the "~<" that starts nearly
    // every tag does not stop it every few bytes, and it needs no table built per call.
    const void* hit = ::memmem(rest.data(), rest.size(), what.data(), what.size());
    return hit == nullptr
               ? kNotFound
               : from + static_cast<std::size_t>(static_cast<const char*>(hit) - rest.data());
}

bool Contains(std::string_view text, std::string_view what) {
    return Find(text, what) != kNotFound;
}

std::string_view Trimmed(std::string_view text) {
    // Only spaces are trimmed; tabs and line ends stay. A text of only spaces gives an empty view.
    const auto first = text.find_first_not_of(' ');
    if (first == kNotFound) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string_view GetTextView(std::string_view varLook, std::size_t pointer,
                             std::string_view openText, std::string_view closeText) {
    const std::size_t open = Find(varLook, openText, pointer);
    const std::size_t close = Find(varLook, closeText, pointer);
    if (open == kNotFound || close == kNotFound) return {};
    // Example: with open tag "~<SN~" found at 100 and close tag found at 110, the value starts at
    // 105 and is five bytes long.
    const std::size_t valueStart = open + Trimmed(openText).size();
    if (close < valueStart) return {};
    return varLook.substr(valueStart, close - valueStart);
}

std::string GetText(std::string_view varLook, std::size_t pointer, std::string_view openText,
                    std::string_view closeText) {
    return std::string(GetTextView(varLook, pointer, openText, closeText));
}

bool PutText(std::string& document, std::size_t pointer1, std::string_view placeText,
             std::string_view openText, std::string_view closeText, std::string_view enterText) {
    // doc is not used after the replace, which may reallocate the string.
    const std::string_view doc(document);
    const std::size_t place = Find(doc, placeText, pointer1);
    if (place == kNotFound) return false;
    // Both tags are searched from the anchor, so the close tag may come before the open tag; the
    // check below then rejects that.
    const std::size_t open = Find(doc, openText, place);
    const std::size_t close = Find(doc, closeText, place);
    if (open == kNotFound || close == kNotFound) return false;
    const std::size_t valueStart = open + Trimmed(openText).size();
    if (close < valueStart) return false;
    document.replace(valueStart, close - valueStart, enterText);
    return true;
}

}  // namespace kolv
