#include "store/document_text.h"

#include <algorithm>
#include <cstring>

#include "store/data_file.h"

namespace kolv {

namespace {

// The gap made when an edit needs room: a 32nd of the text, at least 64 KiB, so growing the
// buffer (which moves every byte) happens once per that much typing.
constexpr std::size_t kMinimumGap = 64 * 1024;

}  // namespace

void DocumentText::assign(std::string text) {
    buffer_ = std::move(text);
    gapStart_ = gapEnd_ = buffer_.size();
}

void DocumentText::moveGap(std::size_t position) const {
    char* data = buffer_.data();
    if (position < gapStart_) {
        const std::size_t count = gapStart_ - position;
        std::memmove(data + gapEnd_ - count, data + position, count);
        gapStart_ -= count;
        gapEnd_ -= count;
    } else if (position > gapStart_) {
        const std::size_t count = position - gapStart_;
        std::memmove(data + gapStart_, data + gapEnd_, count);
        gapStart_ += count;
        gapEnd_ += count;
    }
}

std::string_view DocumentText::view() const {
    moveGap(size());
    return front();
}

std::string_view DocumentText::throughSample(std::size_t position) const {
    const std::string_view marker = kStartSample;
    const std::size_t textSize = size();
    const std::size_t from = std::min(position, textSize) + 1;
    // A marker may stand across the gap: with the gap moved on by all but one byte of a marker,
    // every marker that begins in front of the gap lies wholly in front of it.
    moveGap(std::min(textSize, gapStart_ + marker.size() - 1));
    if (front().find(marker, from) == std::string_view::npos) {
        const std::string_view behind(buffer_.data() + gapEnd_, buffer_.size() - gapEnd_);
        // Behind the gap, the search starts at `from` at the earliest.
        const std::size_t skip = from > gapStart_ ? from - gapStart_ : 0;
        const std::size_t found =
            skip <= behind.size() ? behind.find(marker, skip) : std::string_view::npos;
        moveGap(found == std::string_view::npos ? textSize : gapStart_ + found + marker.size());
    }
    return front();
}

void DocumentText::reserveGap(std::size_t bytes) {
    if (gapSize() >= bytes) return;
    const std::size_t textSize = size();
    const std::size_t gap = bytes + std::max(kMinimumGap, textSize / 32);
    const std::size_t behind = buffer_.size() - gapEnd_;
    std::string grown(textSize + gap, '\0');
    std::memcpy(grown.data(), buffer_.data(), gapStart_);
    std::memcpy(grown.data() + gapStart_ + gap, buffer_.data() + gapEnd_, behind);
    buffer_.swap(grown);
    gapEnd_ = gapStart_ + gap;
}

bool DocumentText::apply(const TextEdit& edit) {
    const std::size_t removedEnd = edit.position + edit.removed.size();
    if (edit.position > size() || removedEnd > size()) return false;
    // With the gap right behind the removed bytes, they are the last bytes in front of it.
    moveGap(removedEnd);
    if (front().substr(edit.position) != edit.removed) return false;
    gapStart_ = edit.position;
    reserveGap(edit.inserted.size());
    std::memcpy(buffer_.data() + gapStart_, edit.inserted.data(), edit.inserted.size());
    gapStart_ += edit.inserted.size();
    return true;
}

}  // namespace kolv
