#pragma once
// One change of the document: at `position`, the bytes `removed` became the bytes `inserted`.
//
// An edit keeps both texts, so it can be made backwards: Inverse() is the edit that puts the
// document back, byte for byte. Every change the program makes to the open document is one
// TextEdit, computed by a pure function (entry/document_edits.h) and applied in one place, the
// document controller; whatever keeps a position in the document (the working pointer, the rows
// of the sample list) follows it with MovedPosition.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolv {

struct TextEdit {
    std::size_t position = 0;  // where the removed bytes began
    std::string removed;       // the bytes that were there
    std::string inserted;      // the bytes that are there now
    // What the edit is called where it is offered for undo ("Add Tester"): one of the names in
    // entry/document_edits.h, which outlive every edit; empty for an edit without one.
    std::string_view name;

    // Whether applying the edit changes nothing (the default edit, or bytes replaced by equal
    // ones).
    bool IsNoOp() const { return removed == inserted; }
    // How much longer the document gets.
    std::ptrdiff_t SizeChange() const {
        return static_cast<std::ptrdiff_t>(inserted.size()) -
               static_cast<std::ptrdiff_t>(removed.size());
    }

    // The same edit backwards, under the same name: applied after this one it restores the
    // document exactly.
    TextEdit Inverse() const { return {position, inserted, removed, name}; }

    // Makes the edit on `document` with one replace. False, with the document unchanged, when the
    // document does not hold `removed` at `position`: the edit was made for another text.
    bool Apply(std::string& document) const;

    // Where a position taken before the edit lies after it. A position before the edit stays; one
    // at or behind the end of the removed bytes moves by SizeChange() (so text inserted at a
    // position goes in front of what stood there); one inside the removed bytes goes to
    // `position`, where the inserted bytes begin. The inverse moves positions back in the same
    // way, exactly for every position outside the bytes the edit replaced.
    std::size_t MovedPosition(std::size_t before) const;

    friend bool operator==(const TextEdit&, const TextEdit&) = default;
};

// The edit that replaces the `size` bytes at `position` of `document` with `text`, held to the
// bytes that differ: the bytes both texts begin and end with are left out. An edit that changes
// nothing when they are equal.
TextEdit ReplacementEdit(std::string_view document, std::size_t position, std::size_t size,
                         std::string_view text, std::string_view name = {});

// The edit that removes the `size` bytes at `position` of `document`.
TextEdit RemovalEdit(std::string_view document, std::size_t position, std::size_t size,
                     std::string_view name = {});

// One edit that makes all of `edits` at once, each of them made for `document`: it spans from the
// first to the last and keeps the bytes between them. Edits that change nothing are passed over;
// an edit that overlaps one before it (in document order) is left out. No edits give an edit
// that changes nothing.
TextEdit JoinedEdit(std::string_view document, std::vector<TextEdit> edits,
                    std::string_view name = {});

// The one edit that makes `first` and then `second`, an edit of the text `first` left, under the
// name of `first`: how the keystrokes typed into one box become one step to undo. It exists only
// when `second` touches the bytes `first` inserted (it overlaps them, or begins or ends right at
// them) and agrees with them where it overlaps; it keeps only the bytes that differ, so typing a
// text and erasing it again gives an edit that changes nothing.
std::optional<TextEdit> ComposedEdit(const TextEdit& first, const TextEdit& second);

}  // namespace kolv
