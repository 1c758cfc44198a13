#pragma once
// Free text typed straight into the document: the sample comment (txComment on "Enter Sample
// Data" and txCommentZIP on "ZIP Legend", which show the same text) and the user note of each
// tester (txUserNotes(0..9), at most ten characters).
//
// After every change of a box, whatever made it (a key, a paste, a drop, an input method), the
// box hands its whole text and cursor to FilterFreeText or FilterUserNote, shows the result (and
// the reserved-character notice when something was dropped), and stores the result's bytes with
// the edits StoreComment or StoreUserNote (entry/document_edits.h). So the document always holds
// exactly what the box shows, and no keystroke waits for the next one to be stored.
//
// The box side works in UTF-16 (a QString's own form); the document in Windows-1252 bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace kolv {

// Characters a user note may hold.
inline constexpr int kUserNoteLimit = 10;

struct FilteredText {
    std::u16string text;   // what the box shows after the change
    std::string stored;    // the same text in Windows-1252, to store
    int cursor = 0;        // where the box's cursor goes: behind the same characters as before
    bool dropped = false;  // characters were dropped: show the reserved-character notice
    bool cut = false;      // a note was cut to its first kUserNoteLimit characters
    // Whether the box must be given `text` (it differs from what the box holds).
    bool altered() const { return dropped || cut; }
};

// The text of a free-text box after a change, with the cursor at `cursor` (a position in `text`,
// held within it). Dropped: the four reserved characters < > ; ~, every character Windows-1252
// cannot hold (also each half of a surrogate pair and an unpaired surrogate), and control
// characters (a line break inside a value would split its line of the file and the rows of the
// export). The cursor moves left by the characters dropped before it.
FilteredText FilterFreeText(std::u16string_view text, int cursor);

// The same for a user note, then held to kUserNoteLimit characters: a longer text keeps its first
// ten characters, and the cursor stays within them.
FilteredText FilterUserNote(std::u16string_view text, int cursor);

// Whether `text` (Windows-1252) may be stored between two tags: it holds no reserved character
// and no control character.
bool IsStorableText(std::string_view text);

}  // namespace kolv
