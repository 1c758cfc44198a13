/*
 * Turns what a free-text box holds into text the document can keep, and builds the edits that
 * store a sample comment or a tester's user note. FilterFreeText keeps each UTF-16 unit that
 * KeptByte maps to one Windows-1252 byte, and moves the cursor left by the units dropped before
 * it. FilterUserNote then also cuts the text to the note limit. StoreComment and StoreUserNote
 * check the bytes again and narrow the search to the sample's header or to the tester's record.
 * PutFieldInside then replaces the value between the field's tags, and any failed check gives a
 * default TextEdit.
 */
#include "entry/notes.h"

#include <algorithm>
#include <optional>

#include "entry/document_edits.h"
#include "entry/reaction_codes.h"
#include "store/data_file.h"
#include "store/document.h"
#include "store/text_codec.h"

namespace kolv {
namespace {

// Tested on the UTF-16 unit, so U+0080..U+009F (the C1 controls) are dropped, while characters
// such as U+20AC, which Windows-1252 stores as bytes 0x80..0x9F, pass.
bool IsControl(char16_t unit) {
    return unit < 0x20 || unit == 0x7F || (unit >= 0x80 && unit <= 0x9F);
}

bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// The Windows-1252 byte of a character a free-text box may keep, or nothing.
std::optional<char> KeptByte(char16_t unit) {
    if (IsControl(unit) || IsSurrogate(unit)) return std::nullopt;
    // The narrowing cast is tested only for ASCII units; otherwise a unit such as 0x013C would be
    // tested as its low byte 0x3C.
    if (unit < 0x80 && kReservedCharacters.find(static_cast<char>(unit)) != kNotFound) {
        return std::nullopt;
    }
    // Only a conversion that yields exactly one byte keeps the unit; any other outcome drops it.
    const std::optional<std::string> byte = Utf16ToCp1252Strict(std::u16string_view(&unit, 1));
    if (!byte || byte->size() != 1) return std::nullopt;
    return (*byte)[0];
}

// The edit that replaces the value between "~<code~" and the first ">Ecode~" after it, inside
// [begin, begin + size) of the document, with `value`.
TextEdit PutFieldInside(std::string_view document, std::size_t begin, std::size_t size,
                        std::string_view code, std::string_view value, std::string_view name) {
    // Tags are searched only inside the area, so a tag of the same code elsewhere in the document
    // never matches; positions found in `area` are shifted by `begin` for the edit.
    const std::string_view area = document.substr(begin, size);
    const std::string open = OpenTag(code);
    const std::size_t at = Find(area, open);
    if (at == kNotFound) return {};
    const std::size_t valueStart = at + open.size();
    const std::size_t end = Find(area, CloseTag(code), valueStart);
    if (end == kNotFound) return {};
    return ReplacementEdit(document, begin + valueStart, end - valueStart, value, name);
}

// The bounds test comes first, so a position past the end gives false instead of reaching substr.
bool StartsSampleAt(std::string_view document, std::size_t position) {
    return position < document.size() &&
           document.substr(position, kStartSample.size()) == kStartSample;
}

}  // namespace

FilteredText FilterFreeText(std::u16string_view text, int cursor) {
    // A negative cursor counts as 0. Example: "a\tb" with cursor 3 keeps "ab", and two kept units
    // lie before the caret, so the cursor becomes 2.
    const std::size_t caret =
        static_cast<std::size_t>(std::clamp(cursor, 0, static_cast<int>(text.size())));
    FilteredText result;
    result.text.reserve(text.size());
    result.stored.reserve(text.size());
    std::size_t keptBeforeCaret = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::optional<char> byte = KeptByte(text[i]);
        if (!byte) {
            result.dropped = true;
            continue;
        }
        result.text.push_back(text[i]);
        result.stored.push_back(*byte);
        if (i < caret) ++keptBeforeCaret;
    }
    result.cursor = static_cast<int>(keptBeforeCaret);
    return result;
}

FilteredText FilterUserNote(std::u16string_view text, int cursor) {
    FilteredText result = FilterFreeText(text, cursor);
    // Every kept character is one UTF-16 unit and one byte.
    constexpr std::size_t kLimit = kUserNoteLimit;
    if (result.text.size() > kLimit) {
        result.text.resize(kLimit);
        result.stored.resize(kLimit);
        // A text can be both cut and have had characters dropped; the cursor, already within the
        // kept text, is only held to the limit.
        result.cursor = std::min(result.cursor, kUserNoteLimit);
        result.cut = true;
    }
    return result;
}

// Works on bytes rather than units, so bytes 0x80..0x9F, which Windows-1252 stores as printable
// characters, pass here.
bool IsStorableText(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || kReservedCharacters.find(c) != kNotFound;
    });
}

TextEdit StoreComment(std::string_view document, std::size_t samplePosition,
                      std::string_view comment) {
    if (!IsStorableText(comment) || !StartsSampleAt(document, samplePosition)) return {};
    const SampleSpan span = SampleSpanAt(document, samplePosition);
    return PutFieldInside(document, span.begin, span.headerEnd - span.begin, "CO", comment,
                          kEditCommentEdit);
}

TextEdit StoreUserNote(std::string_view document, std::size_t samplePosition,
                       const TesterKey& tester, std::string_view note) {
    // The limit is checked in bytes, which equals characters because each kept character is one
    // byte.
    if (!IsStorableText(note) || note.size() > static_cast<std::size_t>(kUserNoteLimit)) return {};
    const std::optional<std::string_view> record =
        FindTesterRecord(SampleRecordsView(document, samplePosition), tester.type, tester.number);
    if (!record) return {};
    return PutFieldInside(document, static_cast<std::size_t>(record->data() - document.data()),
                          record->size(), "UN", note, kEditNoteEdit);
}

}  // namespace kolv
