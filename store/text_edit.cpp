/*
 * Builds, applies and combines edits that replace bytes of a text. Apply and MovedPosition act on
 * a document, and ReplacementEdit, RemovalEdit and JoinedEdit build an edit from one. ComposedEdit
 * folds two edits in a row into one: it rebuilds the text before and after both and hands it to
 * ReplacementEdit to trim.
 */
#include "store/text_edit.h"

#include <algorithm>

namespace kolv {

bool TextEdit::Apply(std::string& document) const {
    // The position test comes first because string_view::substr throws when the start is past the
    // end; a `removed` that runs past the end compares shorter and fails.
    if (position > document.size() ||
        std::string_view(document).substr(position, removed.size()) != removed) {
        return false;
    }
    document.replace(position, removed.size(), inserted);
    return true;
}

std::size_t TextEdit::MovedPosition(std::size_t before) const {
    if (before < position) return before;
    // With position 10, removed "abc" and inserted "xy": 5 stays, 13 becomes 12, and 11, inside
    // the removed bytes, becomes 10.
    if (before - position >= removed.size()) return before - removed.size() + inserted.size();
    return position;
}

TextEdit ReplacementEdit(std::string_view document, std::size_t position, std::size_t size,
                         std::string_view text, std::string_view name) {
    std::string_view old = document.substr(std::min(position, document.size()), size);
    const std::size_t shorter = std::min(old.size(), text.size());
    std::size_t front = 0;
    while (front < shorter && old[front] == text[front]) ++front;
    std::size_t back = 0;
    // back is capped at shorter - front so the trimmed ends never overlap: old "aa" and text "aaa"
    // give front 2 and back 0, and the edit inserts "a" at position + 2.
    while (back < shorter - front && old[old.size() - 1 - back] == text[text.size() - 1 - back]) {
        ++back;
    }
    if (front == old.size() && front == text.size()) return {};
    return {position + front, std::string(old.substr(front, old.size() - front - back)),
            std::string(text.substr(front, text.size() - front - back)), name};
}

TextEdit RemovalEdit(std::string_view document, std::size_t position, std::size_t size,
                     std::string_view name) {
    const std::string_view cut = document.substr(std::min(position, document.size()), size);
    if (cut.empty()) return {};
    return {position, std::string(cut), std::string(), name};
}

TextEdit JoinedEdit(std::string_view document, std::vector<TextEdit> edits, std::string_view name) {
    std::erase_if(edits, [](const TextEdit& e) { return e.IsNoOp(); });
    // The stable sort keeps the given order among edits at one position. `done` marks how far the
    // document is taken over, and an edit starting before it is skipped. For "abcdef" with b->B at
    // 1 and e->E at 4, the joined edit removes "bcde" at 1 and inserts "BcdE".
    std::stable_sort(edits.begin(), edits.end(),
                     [](const TextEdit& a, const TextEdit& b) { return a.position < b.position; });
    if (edits.empty()) return {};
    TextEdit joined;
    joined.position = edits.front().position;
    joined.name = name;
    std::size_t done = joined.position;  // the document is taken over up to here
    for (const TextEdit& e : edits) {
        if (e.position < done) continue;
        joined.inserted.append(document.substr(done, e.position - done)).append(e.inserted);
        done = e.position + e.removed.size();
    }
    joined.removed = std::string(document.substr(joined.position, done - joined.position));
    return joined;
}

std::optional<TextEdit> ComposedEdit(const TextEdit& first, const TextEdit& second) {
    // Both edits as ranges of the text between them: what `first` inserted, what `second` removed.
    const std::size_t firstEnd = first.position + first.inserted.size();
    const std::size_t secondEnd = second.position + second.removed.size();
    // Strict comparisons let an edit that only touches the inserted bytes compose, as a keystroke
    // right after the last one does.
    if (second.position > firstEnd || secondEnd < first.position) return std::nullopt;
    const std::size_t from = std::min(first.position, second.position);
    const std::size_t to = std::max(firstEnd, secondEnd);

    // The text between the two edits over [from, to), which the two ranges cover together; where
    // they overlap, `second` must remove what `first` inserted.
    std::string between(to - from, '\0');
    // first.inserted and second.removed together cover [from, to) because the ranges meet, so no
    // '\0' filler survives.
    between.replace(first.position - from, first.inserted.size(), first.inserted);
    const std::size_t overlapStart = std::max(first.position, second.position);
    const std::size_t overlapEnd = std::min(firstEnd, secondEnd);
    if (overlapStart < overlapEnd &&
        std::string_view(between).substr(overlapStart - from, overlapEnd - overlapStart) !=
            std::string_view(second.removed)
                .substr(overlapStart - second.position, overlapEnd - overlapStart)) {
        return std::nullopt;
    }
    between.replace(second.position - from, second.removed.size(), second.removed);

    const std::string before =
        between.substr(0, first.position - from) + first.removed + between.substr(firstEnd - from);
    const std::string after = between.substr(0, second.position - from) + second.inserted +
                              between.substr(secondEnd - from);
    TextEdit composed = ReplacementEdit(before, 0, before.size(), after, first.name);
    // Typing "W" and erasing it leaves `before` and `after` both empty; the resulting no-op keeps
    // `from` rather than the default position 0.
    if (composed.IsNoOp()) return TextEdit{from, {}, {}, first.name};
    composed.position += from;
    return composed;
}

}  // namespace kolv
