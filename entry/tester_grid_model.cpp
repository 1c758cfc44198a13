/*
 * Computes the tester grid of the working sample from the document text, and builds the text edits
 * of the grid's Add, Replicate and Delete buttons. Each public function first finds the working
 * sample's records section with FindRecords, and every later search stays inside it. TestersIn
 * turns that section into the display-ordered tester list. RefreshList lays out the visible rows
 * through EnterLine and derives button states and disabled reasons from the family-code mode.
 * AddTester and DeleteTester return a TextEdit at a document offset, or {} when a marker is
 * missing. MoveBetweenCells is pure arithmetic on cell indices and the scroll value.
 */
#include "entry/tester_grid_model.h"

#include <algorithm>
#include <bitset>

#include "entry/document_edits.h"
#include "store/data_file.h"
#include "store/document.h"
#include "store/number_text.h"

namespace kolv {
namespace {

// The working sample's records section, with its offset in the document. Searched only inside
// the sample, by the name in its SN field.
struct RecordsArea {
    // Set only when both the start and end markers of the section are found; begin and text mean
    // something only then, while name is filled as soon as the header is read.
    bool found = false;
    std::size_t begin = 0;  // offset of `text` in the document
    std::string_view text;
    std::string_view name;
};

// Gives an unfound area unless workingPointer sits exactly on a start-of-sample marker. The SN
// name is read from the header only, meaning the sample text up to headerEnd. The end marker is
// searched from behind the start marker's text.
RecordsArea FindRecords(std::string_view document, std::size_t workingPointer) {
    RecordsArea area;
    if (document.substr(workingPointer, kStartSample.size()) != kStartSample) return area;
    const SampleSpan span = SampleSpanAt(document, workingPointer);
    const std::string_view sample = document.substr(span.begin, span.end - span.begin);
    area.name = Trimmed(SampleField(sample.substr(0, span.headerEnd - span.begin), "SN"));
    const std::string start = RecordsStartMarker(area.name);
    const std::size_t open = Find(sample, start);
    if (open == kNotFound) return area;
    const std::size_t textStart = open + start.size();
    const std::size_t close = Find(sample, RecordsEndMarker(area.name), textStart);
    if (close == kNotFound) return area;
    area.found = true;
    // The position is converted from sample-relative to document-relative, which is what the edits
    // need. Example: a sample starting at 100 whose records text begins 40 bytes into it gives
    // begin 140.
    area.begin = span.begin + textStart;
    area.text = sample.substr(textStart, close - textStart);
    return area;
}

// Numbers are gathered into one bitset per type before output. A number whose start marker occurs
// twice therefore yields one tester, and the result comes out by type in table order, then
// ascending number, wherever the markers sit in the text.
std::vector<TesterKey> TestersIn(std::string_view records) {
    // Which numbers 01 to 99 of each type have a whole start marker.
    std::array<std::bitset<kMaxTesterNumber + 1>, kTesterTypeCount> present;
    for (const TesterStart& start : TesterStarts(records)) {
        // Numbers below 1 are dropped, so 00 never counts as a tester.
        if (start.number >= 1)
            present[TypeIndex(start.type)].set(static_cast<std::size_t>(start.number));
    }
    std::vector<TesterKey> testers;
    for (TesterType type : kAllTesterTypes) {
        const auto& numbers = present[TypeIndex(type)];
        for (int n = 1; n <= kMaxTesterNumber; ++n) {
            if (numbers.test(static_cast<std::size_t>(n))) testers.push_back({type, n});
        }
    }
    return testers;
}

// The record's text as the grid reads it (empty when it is not whole).
std::string_view RecordOf(std::string_view records, const TesterKey& tester) {
    // A record that FindTesterRecord cannot return whole becomes an empty view, which EnterLine
    // reads like any other record.
    return FindTesterRecord(records, tester.type, tester.number).value_or(std::string_view{});
}

// A record as appending puts it behind the previous count marker: CR, its lines, its own count
// marker (the carriage return after that is the one that followed the previous marker).
std::string RecordToInsert(TesterType type, int number, int id, std::string_view note) {
    std::string text = TesterRecordText(TypeName(type), number, id, note);
    // The dropped last character is the carriage return that TesterRecordText puts after the count
    // marker. The inserted records therefore end in their own count marker, and the existing CR
    // then follows the last of them.
    text.pop_back();
    return text;
}

}  // namespace

std::string TesterLabel(const TesterKey& tester) {
    return std::string(TypeName(tester.type)) + "-" + TwoDigits(tester.number);
}

std::array<GridRow, kGridRows> ClearGrid() { return {}; }

// Each caption is the text between the field's open and close tags, searched from the start of the
// record. selectedTester is a display ordinal, so subtracting gridTop gives the row it would
// occupy. Example: selected 12 at gridTop 5 lights row 7. A selected tester scrolled off the grid
// gives a negative value or one of 10 or more, and lights no row.
GridRow EnterLine(int lineNum, const TesterKey& tester, std::string_view record, int selectedTester,
                  int gridTop) {
    GridRow row;
    row.tester = tester;
    auto field = [&](std::string_view code) {
        return GetText(record, 0, OpenTag(code), CloseTag(code));
    };
    row.type = field("BT");
    row.id = field("ID");
    row.result = field("RS");
    row.note = field("UN");
    row.selected = selectedTester - gridTop == lineNum;
    row.days = DayCellCaptions(record);
    return row;
}

std::vector<TesterKey> ListTesters(std::string_view document, std::size_t workingPointer) {
    const RecordsArea area = FindRecords(document, workingPointer);
    // An empty list when the working sample has no complete records section.
    return area.found ? TestersIn(area.text) : std::vector<TesterKey>{};
}

// Order matters here. addEnabled starts all true, and family-code and ZIP modes first disable each
// type already present. The mode branch then disables more, and only afterwards are reasons
// assigned, so each disabled Add button takes its reason from the final state. With family codes
// off no Add button is disabled, so those reasons stay empty.
GridLayout RefreshList(std::string_view document, const WorkingSampleState& state, int gridTop,
                       int selectedTester) {
    GridLayout layout;
    layout.addEnabled.fill(true);
    const RecordsArea area = FindRecords(document, state.workingPointer);
    const std::vector<TesterKey> testers =
        area.found ? TestersIn(area.text) : std::vector<TesterKey>{};
    const int count = static_cast<int>(testers.size());
    const FamilyCodeMode mode = state.familyCodeMode;

    if (mode == FamilyCodeMode::On || mode == FamilyCodeMode::Zip) {
        for (const TesterKey& tester : testers) {
            layout.typePresent[TypeIndex(tester.type)] = true;
            layout.addEnabled[TypeIndex(tester.type)] = false;
        }
    }
    layout.testerCount = count;
    // The grid scrolls only when there are more testers than rows. Example: 14 testers give a
    // maximum of 4, so scroll values 0 to 4 show testers 0–9 through 4–13. With 10 or fewer
    // testers the maximum is 0.
    layout.scrollMaximum = count < kGridRows + 1 ? 0 : count - kGridRows;
    // A requested value outside 0 to scrollMaximum is pulled back into range. The clamped value is
    // used for the rows and returned.
    layout.gridTop = std::clamp(gridTop, 0, layout.scrollMaximum);
    // Rows past the last tester keep their default: hidden, with empty captions.
    for (int r = 0; r < kGridRows && layout.gridTop + r < count; ++r) {
        const TesterKey& tester = testers[static_cast<std::size_t>(layout.gridTop + r)];
        layout.rows[static_cast<std::size_t>(r)] =
            EnterLine(r, tester, RecordOf(area.text, tester), selectedTester, layout.gridTop);
    }

    if (mode == FamilyCodeMode::Zip) {
        // APB, NA1 and NA2 are disabled whether or not they are present; the other types were
        // disabled above only if they already have a tester.
        for (TesterType type : {TesterType::APB, TesterType::NA1, TesterType::NA2}) {
            layout.addEnabled[TypeIndex(type)] = false;
        }
        layout.familyCodesCaption = kFamilyCodesOffCaption;
    } else if (mode == FamilyCodeMode::On) {
        // With two or more testers every Add button is off, present or not; with fewer, only the
        // present types were turned off above. Replicate is enabled at any count.
        if (count >= 2) layout.addEnabled.fill(false);
        layout.familyCodesCaption = kFamilyCodesOnCaption;
        layout.replicateEnabled = true;
    } else {
        layout.familyCodesCaption = kFamilyCodesOffCaption;
        // Delete is enabled only when family codes are off and at least one tester exists.
        layout.deleteEnabled = count > 0;
    }

    for (TesterType type : kAllTesterTypes) {
        const std::size_t i = TypeIndex(type);
        if (layout.addEnabled[i]) continue;
        if (mode == FamilyCodeMode::Zip) {
            // A disabled type that is present gets the already-added reason; a disabled absent one
            // can only be APB, NA1 or NA2 and gets the types-only reason.
            layout.addDisabledReason[i] =
                layout.typePresent[i] ? kZipTypeAddedReason : kZipTypesReason;
        } else if (mode == FamilyCodeMode::On) {
            layout.addDisabledReason[i] = kFamilyCodeTestersReason;
        }
    }
    if (!layout.replicateEnabled) layout.replicateDisabledReason = kReplicateReason;
    if (!layout.deleteEnabled) {
        layout.deleteDisabledReason = mode == FamilyCodeMode::Zip  ? kZipDeleteReason
                                      : mode == FamilyCodeMode::On ? kFamilyCodeDeleteReason
                                                                   : kNoTesterReason;
    }
    return layout;
}

// Builds a pure insertion: nothing is removed, and the new records go just behind the
// highest-numbered count marker of the type's block. Gives {} when the records section, the
// block's start or end marker, or any well-formed count marker of the type is missing.
TextEdit AddTester(std::string_view document, const WorkingSampleState& state, TesterType type) {
    const RecordsArea area = FindRecords(document, state.workingPointer);
    if (!area.found) return {};
    const std::string_view typeName = TypeName(type);
    const std::string blockStart = TypeBlockStart(typeName, area.name);
    const std::size_t open = Find(area.text, blockStart);
    if (open == kNotFound) return {};
    const std::size_t blockBegin = open + blockStart.size();
    const std::size_t blockEnd = Find(area.text, TypeBlockEnd(typeName, area.name), blockBegin);
    if (blockEnd == kNotFound) return {};
    const std::string_view block = area.text.substr(blockBegin, blockEnd - blockBegin);

    // The highest count marker of the block (its first occurrence).
    const std::string prefix = CountMarkerPrefix(type);
    int highest = -1;
    std::size_t behindHighest = 0;
    // An occurrence of the prefix counts only when a number parses behind it and the full marker
    // for that number matches at that spot. Only a strictly greater number replaces highest, so
    // the first occurrence of the top number is kept.
    for (std::size_t at = block.find(prefix); at != std::string_view::npos;
         at = block.find(prefix, at + prefix.size())) {
        const int number = MarkerNumber(block.substr(at + prefix.size()));
        if (number < 0) continue;
        const std::string marker = CountMarker(type, number);
        if (!block.substr(at).starts_with(marker)) continue;
        if (number > highest) {
            highest = number;
            behindHighest = at + marker.size();
        }
    }
    if (highest < 0) return {};

    // A normal sample gets one tester; a ZIP sample one per pump time, with the pump time's slot
    // as its ID. A set that would run past number 99 is not added at all.
    const int count = state.zipSampleFlag
                          ? std::clamp(state.pumpTimeCount, 0, static_cast<int>(kPumpTimeSlots))
                          : 1;
    // A ZIP sample with no pump times has a count of 0 and adds nothing. Example: highest 97 with
    // three pump times needs 98, 99 and 100; 100 exceeds kMaxTesterNumber, so none is added.
    if (count == 0 || highest + count > kMaxTesterNumber) return {};
    // In a damaged block a record may sit behind a count marker that is not a number; its number
    // is not given out a second time.
    for (int k = 1; k <= count; ++k) {
        // HasTester looks through the whole records section, not just the block. One clash cancels
        // the whole set.
        if (HasTester(area.text, type, highest + k)) return {};
    }
    std::string text;
    for (int k = 1; k <= count; ++k) {
        const int number = highest + k;
        if (state.zipSampleFlag) {
            // Slot k-1 of pumpTimes belongs to the k-th new tester, whose ID is k. Its note is
            // NumberText of the minutes followed by " min.". A normal tester takes its own number
            // as its ID and an empty note.
            const int minutes = state.pumpTimes[static_cast<std::size_t>(k - 1)];
            text += RecordToInsert(type, number, k, NumberText(minutes) + " min.");
        } else {
            text += RecordToInsert(type, number, number, "");
        }
    }

    // The three offsets are summed because each is relative to its enclosing view. Example:
    // section at 500, block content 20 into it, and the highest marker ending 60 into the block
    // give an insertion at 580. Records are joined in ascending number.
    return {area.begin + blockBegin + behindHighest, std::string(), std::move(text),
            kAddTesterEdit};
}

// Each of IRB, SRB, SLYM, HAB and DN that already has a tester gets what AddTester gives it: one
// more tester, or one per pump time in a ZIP sample. APB, NA1 and NA2 are never replicated. A
// failing type contributes the {} that AddTester returns.
TextEdit Replicate(std::string_view document, const WorkingSampleState& state) {
    std::array<bool, kTesterTypeCount> present{};
    for (const TesterKey& tester : ListTesters(document, state.workingPointer)) {
        present[TypeIndex(tester.type)] = true;
    }
    // Each type's testers go into its own type block, so each addition is found in the document
    // as it is and they are made together.
    std::vector<TextEdit> additions;
    for (TesterType type :
         {TesterType::IRB, TesterType::SRB, TesterType::SLYM, TesterType::HAB, TesterType::DN}) {
        if (present[TypeIndex(type)]) additions.push_back(AddTester(document, state, type));
    }
    return JoinedEdit(document, std::move(additions), kReplicateTesterEdit);
}

UserMessage NoTesterSelectedMessage() { return MakeMessage(EntryMessage::NoTesterSelected); }

bool AnyRowSelected(const GridLayout& layout) {
    return std::any_of(layout.rows.begin(), layout.rows.end(),
                       [](const GridRow& row) { return row.visible() && row.selected; });
}

std::optional<TesterKey> TesterAt(std::string_view document, std::size_t workingPointer,
                                  int ordinal) {
    // The list is rebuilt from the current document text, so the ordinal is resolved against it.
    // Negative or too-large ordinals give nothing.
    const std::vector<TesterKey> testers = ListTesters(document, workingPointer);
    if (ordinal < 0 || ordinal >= static_cast<int>(testers.size())) return std::nullopt;
    return testers[static_cast<std::size_t>(ordinal)];
}

UserMessage DeleteTesterQuestion(const TesterKey& tester) {
    return MakeMessage(EntryMessage::ConfirmTesterDelete, TesterLabel(tester));
}

// Removes the record from the first start marker of its number in the section, through the first
// count marker of the same number after it. One following carriage return goes with it, which
// undoes what AddTester inserts. Gives {} when either marker is missing.
TextEdit DeleteTester(std::string_view document, std::size_t workingPointer,
                      const TesterKey& tester) {
    const RecordsArea area = FindRecords(document, workingPointer);
    if (!area.found) return {};
    const std::string_view typeName = TypeName(tester.type);
    const std::string startMarker = RecordStartMarker(typeName, tester.number);
    const std::size_t start = Find(area.text, startMarker);
    if (start == kNotFound) return {};
    const std::string countMarker = CountMarker(typeName, tester.number);
    const std::size_t count = Find(area.text, countMarker, start + startMarker.size());
    if (count == kNotFound) return {};
    std::size_t end = count + countMarker.size();
    // The bounds check comes first because a count marker at the very end of the section has no
    // character behind it.
    if (end < area.text.size() && area.text[end] == kCr) ++end;

    return RemovalEdit(document, area.begin + start, end - start, kDeleteTesterEdit);
}

// Cells are numbered row by row, kDaysShown to a row. Example: cell 23 is row 2, day index 3. Up
// from row 0 and Down from the last shown row keep the cell and change only gridTop, within 0 to
// scrollMaximum. After the refill the kept cell shows the neighbouring tester's same day.
CellMove MoveBetweenCells(int cell, ArrowKey key, int shownRows, int gridTop, int scrollMaximum) {
    const int row = cell / kDaysShown;
    const int day = cell % kDaysShown;
    switch (key) {
        case ArrowKey::Left:
            return {day > 0 ? cell - 1 : cell, gridTop};
        case ArrowKey::Right:
            return {day < kDaysShown - 1 ? cell + 1 : cell, gridTop};
        case ArrowKey::Up:
            if (row > 0) return {cell - kDaysShown, gridTop};
            return {cell, gridTop > 0 ? gridTop - 1 : gridTop};
        case ArrowKey::Down:
            if (row < shownRows - 1) return {cell + kDaysShown, gridTop};
            return {cell, gridTop < scrollMaximum ? gridTop + 1 : gridTop};
    }
    // Reached only for a key value outside the four enumerators; nothing moves.
    return {cell, gridTop};
}

}  // namespace kolv
