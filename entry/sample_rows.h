#pragma once
// The rows of the sample list (lsvBR) and the lists of previously entered names and locations.
//
// SampleList holds the rows in file and creation order; a widget may show them sorted. Every row
// keeps the position of its sample's start marker and follows the edits of the document, so
// opening, displaying, ticking and deleting a sample never search its name again, and a damaged
// file with two samples of one name still shows and deletes the right one. A hash map from the
// trimmed name to the first row of that name answers "is this name used?" at once, so opening and
// creating stay linear on large files.
//
// All texts are Windows-1252, as in the document.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "entry/user_message.h"
#include "store/data_file.h"
#include "store/text_edit.h"

namespace kolv {

struct SampleRow {
    std::string name;              // the row text: the stored name, or the name as typed
    std::string specificLocation;  // "Spec. Loc."
    std::string generalLocation;   // "Gen. Loc."
    std::string startDate;         // "Start Date": date received, one blank, start time
    std::size_t position = 0;      // the sample's "~<START SAMPLE~" in the document
};

// The row of a sample found in an opened file: the stored texts, the date received and the start
// time joined by one blank.
SampleRow RowOfListing(const SampleListing& listing);

// The row of a newly created sample: name and locations as typed, the date received (stored form
// M/D/YYYY) shown as yyyy/mm/dd, one blank, the start time.
SampleRow RowOfNewSample(std::string_view nameAsTyped, std::string_view specificAsTyped,
                         std::string_view generalAsTyped, std::string_view dateReceived,
                         std::string_view startTime, std::size_t position);

// The four texts a row shows, in column order.
enum class SampleColumn { Name, SpecificLocation, GeneralLocation, StartDate };

class SampleList {
  public:
    void Clear();
    // The rows of every sample of an opened document, in file order.
    void Load(const std::vector<SampleListing>& listings);
    // Appends a row; returns its index.
    std::size_t Append(SampleRow row);

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    // A copy of a row, with its sample's position now.
    SampleRow operator[](std::size_t row) const;
    // One of the row's texts, without a copy.
    std::string_view Text(std::size_t row, SampleColumn column) const;
    // The position of the row's sample now.
    std::size_t PositionOf(std::size_t row) const;
    // The row whose sample starts at `position`, or nothing.
    std::optional<std::size_t> RowAt(std::size_t position) const;

    // The first row whose trimmed text equals the trimmed `name` (exact, case-sensitive).
    std::optional<std::size_t> Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name).has_value(); }

    // Moves the positions of the rows as `edit` moves them (TextEdit::MovedPosition). Rows in file
    // order (as opening and creating keep them) follow in time logarithmic in their number for as
    // long as the edits stay in one place, as typing does: the rows behind an edit share one
    // pending shift that is settled only when an edit elsewhere comes.
    void Follow(const TextEdit& edit);

    // Drops a row (its sample was deleted); the rows behind it move up by one.
    void Remove(std::size_t row);
    // Where the row of a sample starting at `position` belongs: after the rows of the samples
    // before it in a list in file order, at the end of any other list.
    std::size_t InsertionRow(std::size_t position) const;
    // Puts `row` in at index `at` (a sample brought back); the rows from there on move down by one.
    void Insert(std::size_t at, SampleRow row);

  private:
    void Index(std::size_t row);
    // The first row whose position is at or after `position`, in a list in file order.
    std::size_t FirstRowFrom(std::size_t position) const;
    void SetPosition(std::size_t row, std::size_t position);
    // Applies the pending shift to the rows it covers.
    void Settle();

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::vector<SampleRow> rows_;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> firstRow_;
    // Every row from shiftFrom_ on lies shift_ bytes (modulo 2^64) after its stored position.
    std::size_t shiftFrom_ = 0;
    std::size_t shift_ = 0;
    // The rows' positions ascend. Only a damaged file, with a sample behind its trailer, can
    // break this; the list then follows edits row by row.
    bool inFileOrder_ = true;
};

// Delete Selected Sample: the refusal for a list of fewer than two rows, or nothing.
std::optional<UserMessage> CheckSampleDelete(const SampleList& list);
// The question asked before the sample named by the selected row's trimmed text is deleted.
UserMessage SampleDeleteQuestion(std::string_view rowText);

// A list of previously entered locations (lsSpecificLoc, lsGeneralLoc): sorted, each text once.
// (The list of used sample names is SampleList's own index.) Sorted without regard to letter case
// first, so "north field" stands beside "North field"; equal texts are exact, case-sensitive
// matches.
class PreviousEntries {
  public:
    void Clear() { entries_.clear(); }
    // The texts of an opened file, sorted, each once.
    void Load(std::vector<std::string_view> texts);
    // Adds a text unless an equal one is there. The index it was inserted at, or nothing.
    std::optional<std::size_t> Add(std::string_view text);
    const std::vector<std::string>& entries() const { return entries_; }

  private:
    std::vector<std::string> entries_;
};

// What Open lists: the rows and the two location lists, from one scan of the document.
struct ListedSamples {
    SampleList rows;
    PreviousEntries specificLocations;
    PreviousEntries generalLocations;
};
ListedSamples ListSamples(std::string_view document);

}  // namespace kolv
