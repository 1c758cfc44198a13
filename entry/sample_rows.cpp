/*
 * Keeps the rows of the sample list, each tied to the byte position where its sample starts, and
 * keeps those positions right as text edits land. SampleList holds the rows, an index from trimmed
 * name to the first row with that name, and one pending shift: rows from shiftFrom_ on store their
 * position minus shift_, so repeated edits before the same rows cost one addition, and Settle
 * folds the shift in. While positions ascend (inFileOrder_), lookups use binary search; once they
 * do not, lookups scan every row and Follow moves each row through the edit. Also builds the
 * sample-delete edit and its messages, and PreviousEntries, sorted lists of distinct location
 * texts.
 */
#include "entry/sample_rows.h"

#include <algorithm>
#include <utility>

#include "calendar/date_text.h"
#include "entry/document_edits.h"
#include "store/document.h"

namespace kolv {
namespace {

// Date and time joined by one blank, each taken as given.
std::string Joined(std::string_view date, std::string_view time) {
    std::string text(date);
    text.push_back(' ');
    text.append(time);
    return text;
}

// Folds ASCII letters only; bytes above 127 are compared unchanged.
char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Without regard to case first, then exactly, so equal texts always stand side by side.
bool EntryLess(std::string_view a, std::string_view b) {
    // Bytes are compared unsigned, so bytes above 127 sort after ASCII. Example: "Ab" and "ab"
    // fold equal and have the same length, so the exact comparison decides: 'A' (65) is less than
    // 'a' (97), so "Ab" comes first.
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(FoldCase(a[i]));
        const auto y = static_cast<unsigned char>(FoldCase(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

}  // namespace

// Copies the listing's texts unchanged; the start column joins the date received and the start
// time.
SampleRow RowOfListing(const SampleListing& listing) {
    return SampleRow{std::string(listing.name), std::string(listing.specificLocation),
                     std::string(listing.generalLocation),
                     Joined(listing.dateReceived, listing.startTime), listing.position};
}

SampleRow RowOfNewSample(std::string_view nameAsTyped, std::string_view specificAsTyped,
                         std::string_view generalAsTyped, std::string_view dateReceived,
                         std::string_view startTime, std::size_t position) {
    // A date that parses is shown as CreationDateText writes it; one that does not is shown as
    // typed. Only the start time is trimmed, and the name and locations keep their typed form.
    const auto date = ParseDateText(dateReceived);
    const std::string shownDate =
        date ? CreationDateText(date->year, date->month, date->day) : std::string(dateReceived);
    return SampleRow{std::string(nameAsTyped), std::string(specificAsTyped),
                     std::string(generalAsTyped), Joined(shownDate, Trimmed(startTime)), position};
}

// An empty list counts as being in file order.
void SampleList::Clear() {
    rows_.clear();
    firstRow_.clear();
    shiftFrom_ = 0;
    shift_ = 0;
    inFileOrder_ = true;
}

// Rows are appended one by one, so a listing whose position is below the one before it turns off
// file order.
void SampleList::Load(const std::vector<SampleListing>& listings) {
    Clear();
    rows_.reserve(listings.size());
    firstRow_.reserve(listings.size());
    for (const SampleListing& listing : listings) Append(RowOfListing(listing));
}

std::size_t SampleList::Append(SampleRow row) {
    // Compared with the last row's real position, pending shift included.
    if (!rows_.empty() && row.position < PositionOf(rows_.size() - 1)) inFileOrder_ = false;
    const std::size_t position = row.position;
    rows_.push_back(std::move(row));
    const std::size_t index = rows_.size() - 1;
    // Stored through SetPosition, so a row appended inside a pending shift keeps its real
    // position. Example: shift_ 10 from row 2, appended at 100 as row 5, stores 90, and PositionOf
    // gives back 100.
    SetPosition(index, position);
    Index(index);
    return index;
}

void SampleList::Index(std::size_t row) {
    // try_emplace keeps the earliest row for a name; later rows with the same trimmed name are not
    // indexed.
    firstRow_.try_emplace(std::string(Trimmed(rows_[row].name)), row);
}

SampleRow SampleList::operator[](std::size_t row) const {
    SampleRow copy = rows_[row];
    // The copy carries the real position; the stored one may lack the pending shift.
    copy.position = PositionOf(row);
    return copy;
}

// The view points into rows_ and is valid only until the rows change.
std::string_view SampleList::Text(std::size_t row, SampleColumn column) const {
    const SampleRow& r = rows_[row];
    switch (column) {
        case SampleColumn::Name:
            return r.name;
        case SampleColumn::SpecificLocation:
            return r.specificLocation;
        case SampleColumn::GeneralLocation:
            return r.generalLocation;
        case SampleColumn::StartDate:
            return r.startDate;
    }
    return {};
}

std::size_t SampleList::PositionOf(std::size_t row) const {
    return rows_[row].position + (row >= shiftFrom_ ? shift_ : 0);
}

void SampleList::SetPosition(std::size_t row, std::size_t position) {
    rows_[row].position = position - (row >= shiftFrom_ ? shift_ : 0);
}

// The first row whose position is at or after `position`, or size() when none is; this holds only
// while positions ascend. Example: for rows at 0, 50 and 120, position 50 gives 1, 51 gives 2 and
// 200 gives 3.
std::size_t SampleList::FirstRowFrom(std::size_t position) const {
    std::size_t low = 0, high = rows_.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (PositionOf(middle) < position) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

std::optional<std::size_t> SampleList::RowAt(std::size_t position) const {
    if (inFileOrder_) {
        const std::size_t row = FirstRowFrom(position);
        // Positions may repeat; the first row at the position is returned.
        if (row < rows_.size() && PositionOf(row) == position) return row;
        return std::nullopt;
    }
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (PositionOf(row) == position) return row;
    }
    return std::nullopt;
}

std::optional<std::size_t> SampleList::Find(std::string_view name) const {
    const auto hit = firstRow_.find(Trimmed(name));
    if (hit == firstRow_.end()) return std::nullopt;
    return hit->second;
}

// Adds the pending shift to every row it covers, after which stored and real positions agree.
void SampleList::Settle() {
    for (std::size_t row = shiftFrom_; row < rows_.size(); ++row) rows_[row].position += shift_;
    shift_ = 0;
}

void SampleList::Follow(const TextEdit& edit) {
    if (edit.IsNoOp()) return;
    if (!inFileOrder_) {
        // Out of order, no run of rows can share one shift, so each row is moved by the edit
        // itself.
        Settle();
        for (SampleRow& row : rows_) row.position = edit.MovedPosition(row.position);
        return;
    }
    // Rows whose sample started inside the removed bytes go to the edit's position; the rows
    // behind the removed bytes all move by the same amount.
    const std::size_t first = FirstRowFrom(edit.position);
    const std::size_t behind = FirstRowFrom(edit.position + edit.removed.size());
    // Rows inside the removed bytes all move to the edit's position.
    for (std::size_t row = first; row < behind; ++row) SetPosition(row, edit.position);
    // A shrinking edit wraps to a huge unsigned value, and adding it later subtracts the same
    // amount. Example: removing 5 bytes and inserting 2 gives a change of -3.
    const auto change = static_cast<std::size_t>(edit.SizeChange());
    if (change == 0 || behind == rows_.size()) return;
    // Only one shift can be pending; a shift that starts at another row is folded in first.
    if (shift_ != 0 && shiftFrom_ != behind) Settle();
    // Edits before the same rows add up. Example: two edits that each add 4 bytes before row 3
    // leave shift_ at 8 from row 3, with no row touched.
    if (shift_ == 0) {
        shiftFrom_ = behind;
    }
    shift_ += change;
}

void SampleList::Remove(std::size_t row) {
    if (row >= rows_.size()) return;
    // Erasing moves rows across shiftFrom_, so the shift is folded in first.
    Settle();
    const std::string name(Trimmed(rows_[row].name));
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
    for (auto& [text, first] : firstRow_) {
        // Entries pointing at the removed row keep its index, which now names the next row; the
        // check below then finds that name's next occurrence or drops it.
        if (first > row) --first;
    }
    // The name now first appears in a later row, if in any.
    const auto hit = firstRow_.find(name);
    if (hit == firstRow_.end() || hit->second != row) return;
    for (std::size_t i = row; i < rows_.size(); ++i) {
        if (Trimmed(rows_[i].name) == name) {
            hit->second = i;
            return;
        }
    }
    firstRow_.erase(hit);
}

std::size_t SampleList::InsertionRow(std::size_t position) const {
    return inFileOrder_ ? FirstRowFrom(position) : rows_.size();
}

void SampleList::Insert(std::size_t at, SampleRow row) {
    // An index past the end appends.
    at = std::min(at, rows_.size());
    Settle();
    const std::size_t position = row.position;
    // A row that does not fit between its neighbours turns off file order for good; Clear or Load
    // turns it back on.
    if ((at > 0 && PositionOf(at - 1) > position) ||
        (at < rows_.size() && PositionOf(at) < position)) {
        inFileOrder_ = false;
    }
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
    for (auto& [text, first] : firstRow_) {
        if (first >= at) ++first;
    }
    const auto [hit, added] = firstRow_.try_emplace(std::string(Trimmed(rows_[at].name)), at);
    // The new row becomes the name's first row when it comes before the indexed one.
    if (!added && hit->second > at) hit->second = at;
}

TextEdit DeleteSample(std::string_view document, std::size_t samplePosition) {
    // Only a position holding the start marker deletes anything; any other position gives an empty
    // edit.
    if (document.substr(std::min(samplePosition, document.size()), kStartSample.size()) !=
        kStartSample) {
        return {};
    }
    std::size_t end = SampleSpanAt(document, samplePosition).end;
    // A carriage return right after the sample's span is removed with it.
    if (end < document.size() && document[end] == kCr) ++end;
    return RemovalEdit(document, samplePosition, end - samplePosition, kDeleteSampleEdit);
}

std::optional<UserMessage> CheckSampleDelete(const SampleList& list) {
    // A list with fewer than two rows refuses, so a delete never removes the last sample.
    if (list.size() < 2) return MakeMessage(EntryMessage::TooFewSamplesToDelete);
    return std::nullopt;
}

UserMessage SampleDeleteQuestion(std::string_view rowText) {
    return MakeMessage(EntryMessage::ConfirmSampleDelete, std::string(Trimmed(rowText)));
}

void PreviousEntries::Load(std::vector<std::string_view> texts) {
    // std::unique drops only exact duplicates; EntryLess puts them side by side, and texts that
    // differ only in case are both kept.
    std::sort(texts.begin(), texts.end(), EntryLess);
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    entries_.assign(texts.begin(), texts.end());
}

std::optional<std::size_t> PreviousEntries::Add(std::string_view text) {
    const auto at =
        std::lower_bound(entries_.begin(), entries_.end(), text,
                         [](const std::string& e, std::string_view t) { return EntryLess(e, t); });
    // Exact equality only, so a text differing in case is added next to its twin.
    if (at != entries_.end() && *at == text) return std::nullopt;
    const auto index = static_cast<std::size_t>(at - entries_.begin());
    entries_.insert(at, std::string(text));
    return index;
}

ListedSamples ListSamples(std::string_view document) {
    // One scan feeds the rows and both location lists; Load copies the location views into owned
    // strings, so nothing here outlives `listings`.
    const std::vector<SampleListing> listings = ScanSamples(document);
    ListedSamples listed;
    listed.rows.Load(listings);
    std::vector<std::string_view> specific, general;
    specific.reserve(listings.size());
    general.reserve(listings.size());
    for (const SampleListing& listing : listings) {
        specific.push_back(listing.specificLocation);
        general.push_back(listing.generalLocation);
    }
    listed.specificLocations.Load(std::move(specific));
    listed.generalLocations.Load(std::move(general));
    return listed;
}

}  // namespace kolv
