#include "store/text_edit.h"

#include <algorithm>

namespace kolv {

bool TextEdit::Apply(std::string& document) const {
    if (position > document.size() ||
        std::string_view(document).substr(position, removed.size()) != removed) {
        return false;
    }
    document.replace(position, removed.size(), inserted);
    return true;
}

std::size_t TextEdit::MovedPosition(std::size_t before) const {
    if (before < position) return before;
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

}  // namespace kolv
