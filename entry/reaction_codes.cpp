/*
 * Drives the popup menu of reaction codes on a tester row and writes the row's codes back into the
 * document. CodeMenuFor reads the day-cell captions and the type caption to decide which codes are
 * shown, which are greyed out because the row already holds them, and when all of them lock.
 * CodeMenuEntries lays that state out as menu entries, and CellAfterChoice turns a chosen entry,
 * picked by mouse or by two typed letters through TypeCodeLetter, into the cell's new caption.
 * EnterRCodesIntoFile packs the cells' codes in day order into the record's reading slots and
 * replaces the tester's record in one edit.
 */
#include "entry/reaction_codes.h"

#include <algorithm>

#include "entry/document_edits.h"
#include "entry/notes.h"
#include "store/data_file.h"
#include "store/document.h"
#include "store/number_text.h"

namespace kolv {
namespace {

// Caption lengths (trimmed) that tell what a day cell holds.
constexpr std::size_t kLongestEmptyCell = 1;     // longer: the cell holds a code
// Only the trimmed length is read, never the letters. Example: "BG FO" has 5 characters, which is
// more than 4, so the menu counts two codes; it is also more than 3, so packing writes "BG" and
// "FO".
constexpr std::size_t kLongestSingleCell = 4;    // longer: the cell holds two codes
constexpr std::size_t kLongestSingleToPack = 3;  // longer: two codes are written to the slots
// substr is safe on shorter captions. Example: "SRB 12" gives "SRB " and trims to "SRB".
constexpr std::size_t kTypeCaptionLength = 4;    // the type is read from this many characters

// Days count from 1; a day outside the row reads as an empty cell.
std::string_view CellAt(const DayCells& cells, int day) {
    if (day < 1 || day > static_cast<int>(cells.size())) return {};
    return cells[static_cast<std::size_t>(day - 1)];
}

bool HoldsCode(std::string_view caption) { return Trimmed(caption).size() > kLongestEmptyCell; }
bool HoldsTwoCodes(std::string_view caption) {
    return Trimmed(caption).size() > kLongestSingleCell;
}

// Replaces the value between `open` and the first `close` after it inside `text`; false when
// either tag is missing.
bool ReplaceField(std::string& text, std::string_view open, std::string_view close,
                  std::string_view value) {
    const std::size_t at = Find(text, open);
    if (at == kNotFound) return false;
    const std::size_t valueStart = at + open.size();
    // The close tag is searched from the value's start, so a close tag that lies before the open
    // tag is not taken.
    const std::size_t end = Find(text, close, valueStart);
    if (end == kNotFound) return false;
    text.replace(valueStart, end - valueStart, value);
    return true;
}

}  // namespace

CodeMenuState CodeMenuFor(std::string_view typeCaption, const DayCells& rowCells, int day) {
    CodeMenuState menu;
    const std::string_view cell = CellAt(rowCells, day);
    menu.removeEnabled = HoldsCode(cell);
    menu.cellFull = HoldsTwoCodes(cell);

    const std::string_view type = Trimmed(typeCaption.substr(0, kTypeCaptionLength));
    const std::span<const std::string_view> codes = ReactionCodesOf(type);
    // A row without a known type offers no code (codes is empty for it).
    int used = 0;
    // Items past the type's codes are hidden; an SRB row shows BB and BT in the first two items
    // and nothing after them.
    for (std::size_t i = 0; i < menu.codes.size(); ++i) {
        CodeMenuItem& item = menu.codes[i];
        if (i >= codes.size()) {
            item.visible = false;
            continue;
        }
        item.caption = codes[i];
        // A code counts as used when its text appears in any cell of the row, on any day, not only
        // in the clicked cell.
        const bool inRow = std::any_of(rowCells.begin(), rowCells.end(), [&](const std::string& c) {
            return c.find(codes[i]) != std::string::npos;
        });
        if (inRow) {
            item.enabled = false;
            ++used;
        }
    }

    int rowCodes = 0;
    // A cell counts as two codes, one, or none by its length, as in the menu's own test.
    for (const std::string& c : rowCells) rowCodes += HoldsTwoCodes(c) ? 2 : HoldsCode(c) ? 1 : 0;

    // The menu locks when the row holds the type's threshold of different codes (one for SRB, so
    // "BB" on any day locks BT), when the clicked cell is full, or when the row already fills
    // every slot.
    const bool locked = (!codes.empty() && used >= CodeLockThreshold(type)) || menu.cellFull ||
                        rowCodes >= kMaxCodesPerTester;
    if (locked) {
        for (CodeMenuItem& item : menu.codes) item.enabled = false;
    }
    return menu;
}

std::array<CodeMenuEntry, kCodeMenuEntries> CodeMenuEntries(const CodeMenuState& menu) {
    std::array<CodeMenuEntry, kCodeMenuEntries> entries;
    // The remove entry and the caption-less separator are always visible; code entries start at
    // kFirstCodeEntry in menu order, the same indices that CellAfterChoice reads.
    entries[kRemoveEntry] = {kRemoveReactionCodeCaption, true, menu.removeEnabled, false};
    entries[kSeparatorEntry] = {{}, true, true, true};
    for (std::size_t i = 0; i < menu.codes.size(); ++i) {
        const CodeMenuItem& item = menu.codes[i];
        entries[kFirstCodeEntry + i] = {item.caption, item.visible, item.enabled, false};
    }
    return entries;
}

std::string CellWithCode(std::string_view caption, std::string_view code) {
    std::string joined(Trimmed(caption));
    // The final trim drops the blank when the caption was empty: "" and "FO" give "FO", while "BG"
    // and "FO" give "BG FO".
    joined += ' ';
    joined += Trimmed(code);
    return std::string(Trimmed(joined));
}

std::optional<std::string> CellAfterChoice(const CodeMenuState& menu, std::string_view caption,
                                           int entry) {
    if (entry == kRemoveEntry) {
        if (!menu.removeEnabled) return std::nullopt;
        return std::string();
    }
    if (entry < kFirstCodeEntry || entry >= kCodeMenuEntries) return std::nullopt;
    const CodeMenuItem& item = menu.codes[static_cast<std::size_t>(entry - kFirstCodeEntry)];
    // A hidden or disabled item is refused, so a choice made on a locked menu adds nothing.
    if (!item.visible || !item.enabled) return std::nullopt;
    return CellWithCode(caption, item.caption);
}

// Any non-letter maps to 0, so a pending value of 0 means no first letter yet. Example: 'b' with
// nothing pending waits with 'B' if an offered code starts with B; 'g' then forms "BG" and returns
// its entry for CellAfterChoice.
CodeKeyResult TypeCodeLetter(const CodeMenuState& menu, char pending, char letter) {
    const auto upper = [](char c) -> char {
        if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
        return c >= 'A' && c <= 'Z' ? c : 0;
    };
    const char typed = upper(letter);
    if (typed == 0) return {};
    const auto offered = [&](const CodeMenuItem& item) { return item.visible && item.enabled; };
    if (upper(pending) == 0) {
        const bool starts =
            std::any_of(menu.codes.begin(), menu.codes.end(), [&](const auto& item) {
                return offered(item) && !item.caption.empty() && item.caption.front() == typed;
            });
        if (!starts) return {};
        return {CodeKeyOutcome::Waiting, typed, -1};
    }
    const char code[] = {upper(pending), typed};
    for (std::size_t i = 0; i < menu.codes.size(); ++i) {
        const CodeMenuItem& item = menu.codes[i];
        if (offered(item) && item.caption == std::string_view(code, 2)) {
            return {CodeKeyOutcome::Chosen, 0, kFirstCodeEntry + static_cast<int>(i)};
        }
    }
    return {};
}

// Fills the slots in day order: a cell over 3 characters gives its first and last two characters,
// and a cell of 2 or 3 gives its first two. Once the slots run out, the loop stops and the codes
// still left are not written.
std::array<ReadingSlot, kReadingSlots> PackReadingSlots(const DayCells& rowCells) {
    std::array<ReadingSlot, kReadingSlots> slots;
    std::size_t next = 0;
    auto put = [&](int day, std::string_view code) {
        if (next >= slots.size()) return false;
        slots[next++] = {TwoDigits(day), std::string(Trimmed(code))};
        return true;
    };
    for (int day = 1; day <= kDaysShown; ++day) {
        const std::string_view t = Trimmed(CellAt(rowCells, day));
        if (t.size() > kLongestSingleToPack) {
            if (!put(day, t.substr(0, 2)) || !put(day, t.substr(t.size() - 2))) break;
        } else if (t.size() > kLongestEmptyCell) {
            if (!put(day, t.substr(0, 2))) break;
        }
    }
    return slots;
}

TextEdit EnterRCodesIntoFile(std::string_view document, std::size_t workingPointer,
                             const TesterKey& tester, const DayCells& rowCells) {
    const std::optional<std::string_view> found =
        FindTesterRecord(SampleRecordsView(document, workingPointer), tester.type, tester.number);
    if (!found) return {};
    const std::size_t begin = static_cast<std::size_t>(found->data() - document.data());
    const std::size_t size = found->size();
    const std::array<ReadingSlot, kReadingSlots> slots = PackReadingSlots(rowCells);
    // One slot whose code could not be stored between tags refuses the whole edit and leaves the
    // document unchanged.
    if (!std::all_of(slots.begin(), slots.end(),
                     [](const ReadingSlot& slot) { return IsStorableText(slot.code); })) {
        return {};
    }

    const std::string_view stored = document.substr(begin, size);
    std::string record(stored);
    // Counting reads the unchanged record while the copy is rewritten, and every slot's day and
    // code is overwritten. Having fewer codes than before names the edit a removal.
    int codesBefore = 0;
    int codesAfter = 0;
    for (int k = 1; k <= kReadingSlots; ++k) {
        const SlotTags& tags = SlotTagsOf(k);
        const ReadingSlot& slot = slots[static_cast<std::size_t>(k - 1)];
        const std::string_view code =
            Trimmed(GetTextView(stored, 0, tags.codeOpen, tags.codeClose));
        codesBefore += !code.empty() && code != kFreeSlotCode;
        codesAfter += slot.code != kFreeSlotCode;
        ReplaceField(record, tags.dayOpen, tags.dayClose, slot.day);
        ReplaceField(record, tags.codeOpen, tags.codeClose, slot.code);
    }
    return ReplacementEdit(
        document, begin, size, record,
        codesAfter < codesBefore ? kRemoveReactionCodeEdit : kEnterReactionCodeEdit);
}

}  // namespace kolv
