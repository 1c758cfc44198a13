#pragma once
// The open document in memory: its Windows-1252 bytes exactly as on disk, kept with a gap.
//
// A keystroke in the comment of the first of 10,000 samples must not move the 25 MB behind it.
// So the bytes live in one buffer with a gap of free space where the last edit was made: the
// next edit close by moves only the bytes between the two edits, and typing costs time in
// proportion to the sample, never to the file.
//
// Reads see the text as one contiguous std::string_view:
//  - `view()` is the whole text; it moves the gap to the end (once, after edits elsewhere);
//  - `throughSample(position)` is the text from its start through the start marker of the
//    sample after the one at `position` (or to the end), which is everything a read of that
//    sample may look at; it moves the gap only past that marker.
// A read moves the gap only toward the end, so the bytes in front of the gap never move while
// nothing is edited: a view taken earlier stays valid until the next `apply()`, as a view into
// a std::string stays valid until the string is changed.

#include <cstddef>
#include <string>
#include <string_view>

#include "store/text_edit.h"

namespace kolv {

class DocumentText {
  public:
    DocumentText() = default;
    explicit DocumentText(std::string text) { assign(std::move(text)); }

    // Replaces the whole text (Open, New, a restored copy).
    void assign(std::string text);
    DocumentText& operator=(std::string text) {
        assign(std::move(text));
        return *this;
    }

    std::size_t size() const { return buffer_.size() - gapSize(); }
    bool empty() const { return size() == 0; }
    // The bytes the buffer holds, gap included.
    std::size_t capacity() const { return buffer_.capacity(); }

    // The whole text.
    std::string_view view() const;
    // The text from its start through the start marker of the next sample behind `position`, or
    // through the end when no sample follows.
    std::string_view throughSample(std::size_t position) const;

    // Makes `edit`. False, with the text unchanged, when the text does not hold `edit.removed` at
    // `edit.position` (an edit made for another text), as TextEdit::Apply.
    bool apply(const TextEdit& edit);

    friend bool operator==(const DocumentText& a, std::string_view b) { return a.view() == b; }

  private:
    std::size_t gapSize() const { return gapEnd_ - gapStart_; }
    // The contiguous bytes in front of the gap.
    std::string_view front() const { return {buffer_.data(), gapStart_}; }
    // Moves the gap so that it begins at `position` of the text.
    void moveGap(std::size_t position) const;
    // Makes the gap at least `bytes` long.
    void reserveGap(std::size_t bytes);

    // The text is buffer_[0, gapStart_) followed by buffer_[gapEnd_, buffer_.size()). Reads move
    // the gap, which changes no byte of the text: hence `mutable`.
    mutable std::string buffer_;
    mutable std::size_t gapStart_ = 0;
    mutable std::size_t gapEnd_ = 0;
};

}  // namespace kolv
