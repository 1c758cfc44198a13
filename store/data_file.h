#pragma once
// The tagged layout of a .kv5 data file: its tags, the empty document, the sample block and tester
// record builders, the two whole-block edits, the sample scan, reading a file, and the readers of
// what several parts of the program read alike (the ZIP flag, the pump times, tester records).
// This is the one place that spells the file's tags.
//
// Every line inside the document ends with a single carriage return. Saving appends CR LF after the
// document; reading keeps every byte, so each open-and-save cycle adds one more line end after the
// trailer, which readers ignore.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/tester_types.h"

namespace kolv {

inline constexpr char kCr = '\r';
inline constexpr std::string_view kSaveSuffix = "\r\n";

inline constexpr std::string_view kHeader = "~<KOLVWAREV5>";
inline constexpr std::string_view kTrailer = "~<END KOLVWARE DATA FILE>~";
inline constexpr std::string_view kStartSample = "~<START SAMPLE~";
inline constexpr std::string_view kEndSample = "~<END SAMPLE~";
inline constexpr std::string_view kStartRecords = "~<START RECORDS~";
inline constexpr std::string_view kEndRecords = "~<END RECORDS~";

inline constexpr int kMaxTesterNumber = 99;
inline constexpr int kPumpTimeSlots = 6;

// The four characters that delimit the format; no stored value may hold them.
inline constexpr std::string_view kReservedCharacters = "<>;~";
bool HasReservedCharacter(std::string_view text);

// ---- Markers and tags: the one place that spells them -------------------------------------

// Field tags: OpenTag("SN") is "~<SN~", CloseTag("SN") is ">ESN~".
std::string OpenTag(std::string_view code);
std::string CloseTag(std::string_view code);

// The four tags of day/code slot 1 to 6 ("~<D1~", ">ED1~", "~<R1~", ">ER1~"), built once.
struct SlotTags {
    std::string_view dayOpen;
    std::string_view dayClose;
    std::string_view codeOpen;
    std::string_view codeClose;
};
// Throws std::out_of_range for a slot outside 1 to 6.
const SlotTags& SlotTagsOf(int slot);

// Block markers built from a sample name.
std::string SampleStartMarker(std::string_view name);                      // ~<START SAMPLE~name>
std::string SampleEndMarker(std::string_view name);                        // ~<END SAMPLE~name>
std::string RecordsStartMarker(std::string_view name);                     // ~<START RECORDS~name>
std::string RecordsEndMarker(std::string_view name);                       // ~<END RECORDS~name>
std::string TypeBlockStart(std::string_view type, std::string_view name);  // ~<IRB~name>
std::string TypeBlockEnd(std::string_view type, std::string_view name);    // ~<EIRB~name>

// What every record start marker and every count marker of a type begins with: "~<SIRB~" and
// "~<NIRB~".
std::string RecordStartPrefix(std::string_view type);
std::string CountMarkerPrefix(std::string_view type);

// Tester record markers: RecordStartMarker("IRB", 3) is "~<SIRB~03>~", CountMarker("IRB", 3) is
// "~<NIRB~03>~".
std::string RecordStartMarker(std::string_view type, int number);
std::string CountMarker(std::string_view type, int number);

// The number that follows a marker's prefix: the two digits at the start of `text` ("03>~" gives
// 3), or -1 when it does not start with two digits.
int MarkerNumber(std::string_view text);

// The same markers from the vocabulary's type.
inline std::string TypeBlockStart(TesterType type, std::string_view name) {
    return TypeBlockStart(TypeName(type), name);
}
inline std::string TypeBlockEnd(TesterType type, std::string_view name) {
    return TypeBlockEnd(TypeName(type), name);
}
inline std::string RecordStartPrefix(TesterType type) { return RecordStartPrefix(TypeName(type)); }
inline std::string CountMarkerPrefix(TesterType type) { return CountMarkerPrefix(TypeName(type)); }
inline std::string RecordStartMarker(TesterType type, int number) {
    return RecordStartMarker(TypeName(type), number);
}
inline std::string CountMarker(TesterType type, int number) {
    return CountMarker(TypeName(type), number);
}

// ---- Building and editing ------------------------------------------------------------------

// The creation date (yyyy/mm/dd) and time (hh:mm) written by New.
std::string CreationDateText(int year, int month, int day);
std::string ClockTimeText(int hour, int minute);

// The empty document: header, creation date and time, trailer.
std::string NewDocument(std::string_view creationDate, std::string_view creationTime);

// The stored pump-time value: six numbers in the number-to-text form, each followed by ":".
std::string PumpTimeText(const std::array<int, kPumpTimeSlots>& pumpTimes);

// What a new sample block holds. Texts are stored as given (callers trim and validate them).
struct SampleHeader {
    std::string name;
    std::string generalLocation;
    std::string specificLocation;
    std::string dateReceived;  // CD, shown as the sample's start date
    std::string startDate;     // ST
    std::string storeUntil;    // SU
    std::string startTime;     // CT, hh:mm
    std::string temperature;   // "12 C", "22 C", "28 C" or "36 C"
    bool familyCodes = false;
    bool zip = false;
    int pumpTimeCount = 0;
    std::array<int, kPumpTimeSlots> pumpTimes{};
};

// A whole sample block with its eight empty type blocks; every line ends with CR.
std::string SampleBlock(const SampleHeader& header);

// The text that appending a tester puts after the type's highest count marker: CR, the record's
// seventeen lines, CR, the record's own count marker, CR.
std::string TesterRecordText(std::string_view type, int number, int id, std::string_view userNote);

// Inserts a sample block directly before the trailer. False (nothing changed) without a trailer.
bool InsertSampleBlock(std::string& document, std::string_view block);

// Cuts the block of the named sample (the first one from the start of the document), from its
// start marker through the CR after its own end marker. False (nothing changed) when either marker
// is missing; the end marker is looked for only inside that sample, so a damaged sample never
// takes a neighbour with it.
bool RemoveSampleBlock(std::string& document, std::string_view name);

// Cuts the sample whose start marker is at `position`, as a list row that keeps its position
// does: through the CR after its end marker, or, when a damaged sample has none, up to where the
// next sample or the trailer begins. False (nothing changed) when `position` holds no start
// marker.
bool RemoveSampleBlockAt(std::string& document, std::size_t position);

// The text between the named sample's records markers (empty when missing), searched from `from`,
// usually the sample's own start. The end marker is looked for only up to the next sample.
std::string_view RecordsSection(std::string_view document, std::string_view name,
                                std::size_t from = 0);

// Highest tester number of a type inside one sample (0 when it has none), read from the count
// markers between the type block's start and end. The block is the first one of that type and
// sample name from `workingPointer` on; when `workingPointer` is a sample's start, it must lie
// inside that sample. Its end is looked for only up to the next sample.
int HighestTesterNumber(std::string_view document, std::size_t workingPointer,
                        std::string_view type, std::string_view name);
inline int HighestTesterNumber(std::string_view document, std::size_t workingPointer,
                               TesterType type, std::string_view name) {
    return HighestTesterNumber(document, workingPointer, TypeName(type), name);
}

// Appends a tester record after the type's highest count marker in the type block that
// HighestTesterNumber reads. Returns the new tester number, or 0 (nothing changed) when the type
// is full (99) or the block is missing.
int AppendTester(std::string& document, std::size_t workingPointer, std::string_view type,
                 std::string_view name, int id, std::string_view userNote);
inline int AppendTester(std::string& document, std::size_t workingPointer, TesterType type,
                        std::string_view name, int id, std::string_view userNote) {
    return AppendTester(document, workingPointer, TypeName(type), name, id, userNote);
}

// Where one sample lies in the document. Every search for a part of a sample stays inside the
// sample: it ends at its own end marker, or, in a damaged file, at the next sample's start marker
// or the trailer, whichever comes first. So a damaged sample never shows a neighbour's fields, and
// reading all samples of any file takes time linear in its size.
struct SampleSpan {
    std::size_t begin = 0;      // its "~<START SAMPLE~"
    std::size_t headerEnd = 0;  // its "~<START RECORDS~", or `end` when that is missing
    std::size_t end = 0;        // just past its end marker's ">", or where the next sample starts
};

// The span of the sample whose start marker is at `position` (which must hold "~<START SAMPLE~").
SampleSpan SampleSpanAt(std::string_view document, std::size_t position);

// The sample's header: from its start marker up to its records section (bounded as above).
std::string_view SampleHeaderView(std::string_view document, std::size_t position);

// The sample's records section: the text between its "~<START RECORDS~" line and its
// "~<END RECORDS~", inside its span. Empty when either is missing, or when no sample starts at
// `position`.
std::string_view SampleRecordsView(std::string_view document, std::size_t position);

// A field of a sample header, read only inside it: SampleField(header, "SN"). Empty when the
// field is missing.
std::string_view SampleField(std::string_view header, std::string_view code);

// Whether a sample header marks a ZIP sample: the numeric value of its ZI field is 1. A ZI of 0
// marks a normal sample, and so does a damaged one whose value is neither 0 nor 1 ("0.6", "2",
// "x"): the grid, the chart, the legend, the reports and the command line all take such a sample
// for a normal one.
bool IsZipSample(std::string_view header);

// The entries of a stored pump-time value (PT): the texts before each ":", in order, at most six;
// a text after the last ":" is one more entry (" 30: 60:" and " 30: 60" both hold two).
struct PumpTimeEntries {
    std::array<std::string_view, kPumpTimeSlots> texts{};
    int count = 0;
};
PumpTimeEntries SplitPumpTimes(std::string_view stored);

// The pump times of a sample header as the program holds them: the count NP, held within 0 to 6
// (a damaged count would read past the six slots), and the first that many entries of PT, each
// its numeric value rounded half to even. An entry that PT lacks reads 0.
struct PumpTimes {
    int count = 0;
    std::array<int, kPumpTimeSlots> minutes{};
};
PumpTimes ReadPumpTimes(std::string_view header);

// ---- Reading tester records -----------------------------------------------------------------

// The fields of one tester record, each as GetText reads it from the record's start: the text
// between the first opening tag and the first closing tag, empty when either is missing.
struct TesterFields {
    std::string_view type;                              // BT
    std::string_view id;                                // ID
    std::string_view result;                            // RS
    std::string_view note;                              // UN
    std::array<std::string_view, kReadingSlots> days;   // D1 to D6
    std::array<std::string_view, kReadingSlots> codes;  // R1 to R6
};

// Reads all fields of a record in one pass over it.
TesterFields ReadTesterFields(std::string_view record);

// Where a tester record starts in a records section.
struct TesterStart {
    TesterType type = TesterType::IRB;
    std::size_t position = 0;  // of its record start marker
    // The number of a whole marker ("~<SIRB~03>" gives 3); 0 when the type name is not followed
    // by "~", two digits and ">".
    int number = 0;
};

// Every record start marker of a records section in order, found in one pass: "~<S" followed by
// a type name.
std::vector<TesterStart> TesterStarts(std::string_view records);

// The record that starts at `start` (a TesterStart's position): up to its count marker, or the
// next record or type block, whichever comes first, so a damaged record never lends a field from
// its neighbour.
std::string_view TesterRecordAt(std::string_view records, std::size_t start);

// Whether a records section (SampleRecordsView) holds the start marker of tester `type`-`number`.
bool HasTester(std::string_view records, TesterType type, int number);

// The record of tester `type`-`number` in a records section: the text between its start marker
// ("~<SIRB~03>~") and the first count marker of the same number after it ("~<NIRB~03>~").
// Nothing when the section holds no such complete record. The view points into `records`, so a
// caller that passed a view of the document finds the record's place in it.
std::optional<std::string_view> FindTesterRecord(std::string_view records, TesterType type,
                                                 int number);

// One sample as the scan of an opened file lists it.
struct SampleListing {
    std::string_view name;              // SN
    std::string_view generalLocation;   // GL
    std::string_view specificLocation;  // SL
    std::string_view dateReceived;      // CD
    std::string_view startTime;         // CT
    std::size_t position = 0;           // of its "~<START SAMPLE~"
};

// Finds every "~<START SAMPLE~" in order and reads its listed fields. Views point into `document`.
std::vector<SampleListing> ScanSamples(std::string_view document);

// A field of the file header written by New, "DC" or "TC": the text from its opening mark
// "~<DC~" up to the next ">", before the first sample. Empty when it is missing.
std::string_view FileCreationField(std::string_view document, std::string_view code);

// The largest file ReadWholeFile reads: far more than any data file, report or template holds.
inline constexpr std::uint64_t kMaxFileSize = std::uint64_t{1} << 30;

// Reads a whole file, every byte as it is. Only a regular file of at most kMaxFileSize bytes is
// read: a folder, a device, a pipe (which is never waited for) or a larger file is refused, and so
// is a file the memory cannot hold. On failure returns nothing and sets `error` to the reason.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error = nullptr);

}  // namespace kolv
