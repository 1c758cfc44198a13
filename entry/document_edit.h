#pragma once
// What an edit did to the document, so that positions kept elsewhere (the sample list's rows)
// can follow it: every position after `at` moved by `sizeChange` bytes. An edit reports an `at`
// that lies before everything it inserted or removed, and at or after the start of the sample it
// edited, so that sample's own position stays where it is.

#include <cstddef>

namespace kolv {

struct DocumentEdit {
    bool changed = false;
    std::size_t at = 0;
    std::ptrdiff_t sizeChange = 0;
};

// `position` after the edit.
constexpr std::size_t ShiftedPosition(std::size_t position, const DocumentEdit& edit) {
    if (!edit.changed || position <= edit.at) return position;
    return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(position) + edit.sizeChange);
}

}  // namespace kolv
