#include "store/data_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <stdexcept>

#include "store/document.h"
#include "store/number_text.h"

namespace kolv {
namespace {

std::string Concat(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (auto p : parts) size += p.size();
    std::string out;
    out.reserve(size);
    for (auto p : parts) out.append(p);
    return out;
}

void AppendLine(std::string& out, std::string_view line) {
    out.append(line);
    out.push_back(kCr);
}

void AppendField(std::string& out, std::string_view code, std::string_view value) {
    out.append("~<").append(code).append("~").append(value);
    out.append(">E").append(code).append("~");
    out.push_back(kCr);
}

bool StartsSample(std::string_view document, std::size_t position) {
    return position < document.size() && document.substr(position).starts_with(kStartSample);
}

// A type block's content: from just after its start marker up to its end marker.
struct TypeBlock {
    std::size_t begin = 0;
    std::string_view text;
};

// The first type block of `type` and `name` from `pointer` on. When `pointer` is a sample's
// start, the block must lie inside that sample; its end must come before the next sample starts.
// Each check looks only at the text it has already searched, so a well-formed block costs no
// extra pass over the rest of the sample.
std::optional<TypeBlock> FindTypeBlock(std::string_view document, std::size_t pointer,
                                       std::string_view type, std::string_view name) {
    const std::string open = TypeBlockStart(type, name);
    const std::size_t at = Find(document, open, pointer);
    if (at == kNotFound) return std::nullopt;
    if (StartsSample(document, pointer) &&
        Find(document.substr(0, at), kStartSample, pointer + 1) != kNotFound) {
        return std::nullopt;  // the block belongs to a later sample
    }
    const std::size_t begin = at + open.size();
    const std::size_t close = Find(document, TypeBlockEnd(type, name), begin);
    if (close == kNotFound) return std::nullopt;
    if (Find(document.substr(0, close), kStartSample, begin) != kNotFound) {
        return std::nullopt;  // that end belongs to a later sample
    }
    return TypeBlock{begin, document.substr(begin, close - begin)};
}

// The number of the last count marker of a type block, 0 when it holds none.
int HighestIn(std::string_view block, std::string_view type) {
    const std::string prefix = CountMarkerPrefix(type);
    const std::size_t at = block.rfind(prefix);
    if (at == kNotFound) return 0;
    return std::max(MarkerNumber(block.substr(at + prefix.size())), 0);
}

// The span of the sample that starts at `position`, given where the next sample starts (or
// kNotFound). It ends at its own end marker, or at the next sample or the trailer, whichever
// comes first.
SampleSpan SpanBefore(std::string_view document, std::size_t position, std::size_t nextSample) {
    const std::string_view reach =
        document.substr(0, nextSample == kNotFound ? document.size() : nextSample);
    const std::size_t trailer = Find(reach, kTrailer, position);
    const std::string_view sample = reach.substr(0, trailer == kNotFound ? reach.size() : trailer);

    SampleSpan span;
    span.begin = position;
    span.end = sample.size();
    const std::size_t endMarker = Find(sample, kEndSample, position);
    if (endMarker != kNotFound) {
        const std::size_t close = sample.find('>', endMarker + kEndSample.size());
        span.end = close == kNotFound ? sample.size() : close + 1;
    }
    const std::size_t records = Find(sample.substr(0, span.end), kStartRecords, position);
    span.headerEnd = records == kNotFound ? span.end : records;
    return span;
}

// Cuts a sample's span and the CR that ends its last line.
bool CutSpan(std::string& document, const SampleSpan& span) {
    std::size_t stop = span.end;
    if (stop < document.size() && document[stop] == kCr && stop > span.begin &&
        document[stop - 1] == '>') {
        ++stop;
    }
    document.erase(span.begin, stop - span.begin);
    return true;
}

}  // namespace

int MarkerNumber(std::string_view text) {
    if (text.size() < 2) return -1;
    const char tens = text[0];
    const char ones = text[1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return -1;
    return (tens - '0') * 10 + (ones - '0');
}

bool HasReservedCharacter(std::string_view text) {
    return text.find_first_of(kReservedCharacters) != std::string_view::npos;
}

std::string OpenTag(std::string_view code) { return Concat({"~<", code, "~"}); }
std::string CloseTag(std::string_view code) { return Concat({">E", code, "~"}); }

const SlotTags& SlotTagsOf(int slot) {
    struct Built {
        std::string dayOpen, dayClose, codeOpen, codeClose;
        SlotTags views;
    };
    static const std::array<Built, kReadingSlots> kBuilt = [] {
        std::array<Built, kReadingSlots> built;
        for (int k = 1; k <= kReadingSlots; ++k) {
            Built& b = built[static_cast<std::size_t>(k - 1)];
            b.dayOpen = OpenTag(SlotDayCode(k));
            b.dayClose = CloseTag(SlotDayCode(k));
            b.codeOpen = OpenTag(SlotCodeCode(k));
            b.codeClose = CloseTag(SlotCodeCode(k));
        }
        // Views only once the strings sit in their final place.
        for (Built& b : built) b.views = {b.dayOpen, b.dayClose, b.codeOpen, b.codeClose};
        return built;
    }();
    if (slot < 1 || slot > kReadingSlots) throw std::out_of_range("no such reading slot");
    return kBuilt[static_cast<std::size_t>(slot - 1)].views;
}

std::string SampleStartMarker(std::string_view name) { return Concat({kStartSample, name, ">"}); }
std::string SampleEndMarker(std::string_view name) { return Concat({kEndSample, name, ">"}); }
std::string RecordsStartMarker(std::string_view name) { return Concat({kStartRecords, name, ">"}); }
std::string RecordsEndMarker(std::string_view name) { return Concat({kEndRecords, name, ">"}); }
std::string TypeBlockStart(std::string_view type, std::string_view name) {
    return Concat({"~<", type, "~", name, ">"});
}
std::string TypeBlockEnd(std::string_view type, std::string_view name) {
    return Concat({"~<E", type, "~", name, ">"});
}

std::string RecordStartPrefix(std::string_view type) { return Concat({"~<S", type, "~"}); }
std::string CountMarkerPrefix(std::string_view type) { return Concat({"~<N", type, "~"}); }

std::string RecordStartMarker(std::string_view type, int number) {
    return Concat({RecordStartPrefix(type), TwoDigits(number), ">~"});
}
std::string CountMarker(std::string_view type, int number) {
    return Concat({CountMarkerPrefix(type), TwoDigits(number), ">~"});
}

std::string CreationDateText(int year, int month, int day) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d", year, month, day);
    return buffer;
}

std::string ClockTimeText(int hour, int minute) {
    return TwoDigits(hour) + ":" + TwoDigits(minute);
}

std::string NewDocument(std::string_view creationDate, std::string_view creationTime) {
    std::string doc;
    AppendLine(doc, kHeader);
    AppendLine(doc, Concat({"~<DC~", Trimmed(creationDate), ">"}));
    AppendLine(doc, Concat({"~<TC~", Trimmed(creationTime), ">"}));
    doc.append(kTrailer);
    return doc;
}

std::string PumpTimeText(const std::array<int, kPumpTimeSlots>& pumpTimes) {
    std::string text;
    for (int t : pumpTimes) text.append(NumberText(t)).append(":");
    return text;
}

std::string SampleBlock(const SampleHeader& h) {
    std::string block;
    block.reserve(1024);
    AppendLine(block, SampleStartMarker(h.name));
    AppendField(block, "GL", h.generalLocation);
    AppendField(block, "SL", h.specificLocation);
    AppendField(block, "SN", h.name);
    AppendField(block, "CD", h.dateReceived);
    AppendField(block, "ST", h.startDate);
    AppendField(block, "SU", h.storeUntil);
    AppendField(block, "CT", h.startTime);
    AppendField(block, "TP", h.temperature);
    AppendField(block, "FC", h.familyCodes ? "1" : "0");
    AppendField(block, "CO", "");
    AppendField(block, "ZI", h.zip ? "1" : "0");
    AppendField(block, "NP", std::to_string(h.pumpTimeCount));
    AppendField(block, "PT", PumpTimeText(h.pumpTimes));
    AppendLine(block, RecordsStartMarker(h.name));
    for (TesterType type : kAllTesterTypes) {
        AppendLine(block, TypeBlockStart(type, h.name));
        AppendLine(block, CountMarker(type, 0));
        AppendLine(block, TypeBlockEnd(type, h.name));
    }
    AppendLine(block, RecordsEndMarker(h.name));
    AppendLine(block, SampleEndMarker(h.name));
    return block;
}

std::string TesterRecordText(std::string_view type, int number, int id, std::string_view userNote) {
    std::string text(1, kCr);
    AppendLine(text, RecordStartMarker(type, number));
    AppendField(text, "BT", type);
    AppendField(text, "ID", TwoDigits(id));
    AppendField(text, "RS", "");
    AppendField(text, "UN", userNote);
    for (int slot = 1; slot <= kReadingSlots; ++slot) {
        AppendField(text, SlotDayCode(slot), kFreeSlotDay);
        AppendField(text, SlotCodeCode(slot), kFreeSlotCode);
    }
    AppendLine(text, CountMarker(type, number));
    return text;
}

bool InsertSampleBlock(std::string& document, std::string_view block) {
    const std::size_t at = Find(document, kTrailer);
    if (at == kNotFound) return false;
    document.insert(at, block);
    return true;
}

bool RemoveSampleBlock(std::string& document, std::string_view name) {
    const std::size_t start = Find(document, SampleStartMarker(name));
    if (start == kNotFound) return false;
    const SampleSpan span = SampleSpanAt(document, start);
    const std::string endMarker = SampleEndMarker(name);
    if (span.end - span.begin < endMarker.size() ||
        std::string_view(document).substr(span.end - endMarker.size(), endMarker.size()) !=
            endMarker) {
        return false;
    }
    return CutSpan(document, span);
}

bool RemoveSampleBlockAt(std::string& document, std::size_t position) {
    if (!StartsSample(document, position)) return false;
    return CutSpan(document, SampleSpanAt(document, position));
}

std::string_view RecordsSection(std::string_view document, std::string_view name,
                                std::size_t from) {
    const std::string start = RecordsStartMarker(name);
    const std::size_t open = Find(document, start, from);
    if (open == kNotFound) return {};
    const std::size_t valueStart = open + start.size();
    const std::size_t close = Find(document, RecordsEndMarker(name), valueStart);
    if (close == kNotFound) return {};
    // An end marker past the next sample's start is that sample's, not this one's.
    if (Find(document.substr(0, close), kStartSample, valueStart) != kNotFound) return {};
    return document.substr(valueStart, close - valueStart);
}

int HighestTesterNumber(std::string_view document, std::size_t workingPointer,
                        std::string_view type, std::string_view name) {
    const std::optional<TypeBlock> block = FindTypeBlock(document, workingPointer, type, name);
    return block ? HighestIn(block->text, type) : 0;
}

int AppendTester(std::string& document, std::size_t workingPointer, std::string_view type,
                 std::string_view name, int id, std::string_view userNote) {
    const std::optional<TypeBlock> block = FindTypeBlock(document, workingPointer, type, name);
    if (!block) return 0;
    const int highest = HighestIn(block->text, type);
    if (highest >= kMaxTesterNumber) return 0;
    // The new record replaces what lies between the highest count marker and the block's end.
    const std::string marker = CountMarker(type, highest);
    const std::size_t at = block->text.find(marker);
    if (at == kNotFound) return 0;
    const std::size_t from = block->begin + at + marker.size();
    const int number = highest + 1;
    document.replace(from, block->begin + block->text.size() - from,
                     TesterRecordText(type, number, id, userNote));
    return number;
}

SampleSpan SampleSpanAt(std::string_view document, std::size_t position) {
    position = std::min(position, document.size());
    return SpanBefore(document, position, Find(document, kStartSample, position + 1));
}

std::string_view SampleHeaderView(std::string_view document, std::size_t position) {
    const SampleSpan span = SampleSpanAt(document, position);
    return document.substr(span.begin, span.headerEnd - span.begin);
}

std::string_view SampleRecordsView(std::string_view document, std::size_t position) {
    if (!StartsSample(document, position)) return {};
    const SampleSpan span = SampleSpanAt(document, position);
    const std::string_view sample = document.substr(0, span.end);
    if (!sample.substr(span.headerEnd).starts_with(kStartRecords)) return {};
    const std::size_t open = sample.find('>', span.headerEnd + kStartRecords.size());
    if (open == kNotFound) return {};
    const std::size_t close = Find(sample, kEndRecords, open + 1);
    if (close == kNotFound) return {};
    return document.substr(open + 1, close - open - 1);
}

std::string_view SampleField(std::string_view header, std::string_view code) {
    return GetTextView(header, 0, OpenTag(code), CloseTag(code));
}

bool IsZipSample(std::string_view header) { return NumericValue(SampleField(header, "ZI")) == 1.0; }

PumpTimeEntries SplitPumpTimes(std::string_view stored) {
    PumpTimeEntries entries;
    while (entries.count < kPumpTimeSlots && !stored.empty()) {
        const std::size_t colon = stored.find(':');
        entries.texts[static_cast<std::size_t>(entries.count++)] = stored.substr(0, colon);
        stored.remove_prefix(colon == std::string_view::npos ? stored.size() : colon + 1);
    }
    return entries;
}

PumpTimes ReadPumpTimes(std::string_view header) {
    PumpTimes pumpTimes;
    pumpTimes.count = std::clamp(RoundHalfEven(NumericValue(SampleField(header, "NP"))), 0,
                                 static_cast<int>(kPumpTimeSlots));
    const PumpTimeEntries entries = SplitPumpTimes(SampleField(header, "PT"));
    for (int i = 0; i < pumpTimes.count && i < entries.count; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        pumpTimes.minutes[slot] = RoundHalfEven(NumericValue(entries.texts[slot]));
    }
    return pumpTimes;
}

bool HasTester(std::string_view records, TesterType type, int number) {
    return Contains(records, RecordStartMarker(type, number));
}

std::optional<std::string_view> FindTesterRecord(std::string_view records, TesterType type,
                                                 int number) {
    const std::string start = RecordStartMarker(type, number);
    const std::size_t open = Find(records, start);
    if (open == kNotFound) return std::nullopt;
    const std::size_t begin = open + start.size();
    const std::size_t close = Find(records, CountMarker(type, number), begin);
    if (close == kNotFound) return std::nullopt;
    return records.substr(begin, close - begin);
}

namespace {

// The slot of a field code in TesterFields: BT, ID, RS, UN, D1 to D6, R1 to R6; -1 for others.
int FieldSlot(char first, char second) {
    switch (first) {
        case 'B':
            return second == 'T' ? 0 : -1;
        case 'I':
            return second == 'D' ? 1 : -1;
        case 'R':
            if (second == 'S') return 2;
            return second >= '1' && second <= '6' ? 4 + kReadingSlots + (second - '1') : -1;
        case 'U':
            return second == 'N' ? 3 : -1;
        case 'D':
            return second >= '1' && second <= '6' ? 4 + (second - '1') : -1;
        default:
            return -1;
    }
}

constexpr int kFieldCount = 4 + 2 * kReadingSlots;

}  // namespace

TesterFields ReadTesterFields(std::string_view record) {
    // The first "~<XY~" and the first ">EXY~" of every field, both from the record's start.
    constexpr std::size_t kNone = std::string_view::npos;
    std::array<std::size_t, kFieldCount> opens;
    std::array<std::size_t, kFieldCount> closes;
    opens.fill(kNone);
    closes.fill(kNone);
    // One plain loop: the tag characters come every few bytes, too often for a search call each.
    constexpr std::size_t kTagSize = 5;
    const std::size_t last = record.size() < kTagSize ? 0 : record.size() - kTagSize + 1;
    for (std::size_t at = 0; at < last; ++at) {
        const char c = record[at];
        if ((c != '~' && c != '>') || record[at + 4] != '~') continue;
        if (c == '~' && record[at + 1] == '<') {
            const int slot = FieldSlot(record[at + 2], record[at + 3]);
            if (slot >= 0 && opens[slot] == kNone) opens[slot] = at + kTagSize;
        } else if (c == '>' && record[at + 1] == 'E') {
            const int slot = FieldSlot(record[at + 2], record[at + 3]);
            if (slot >= 0 && closes[slot] == kNone) closes[slot] = at;
        }
    }
    auto value = [&](int slot) -> std::string_view {
        const std::size_t open = opens[slot];
        const std::size_t close = closes[slot];
        if (open == kNone || close == kNone || close < open) return {};
        return record.substr(open, close - open);
    };
    TesterFields fields;
    fields.type = value(0);
    fields.id = value(1);
    fields.result = value(2);
    fields.note = value(3);
    for (int slot = 0; slot < kReadingSlots; ++slot) {
        fields.days[slot] = value(4 + slot);
        fields.codes[slot] = value(4 + kReadingSlots + slot);
    }
    return fields;
}

namespace {

// The number of a record start marker from just behind its type name: "~03>" gives 3; anything
// else 0.
int WholeMarkerNumber(std::string_view rest) {
    if (rest.size() < 4 || rest[0] != '~' || rest[3] != '>') return 0;
    return std::max(MarkerNumber(rest.substr(1)), 0);
}

}  // namespace

std::vector<TesterStart> TesterStarts(std::string_view records) {
    std::vector<TesterStart> starts;
    for (std::size_t at = 0; at + 3 < records.size(); ++at) {
        if (records[at] != '~' || records[at + 1] != '<' || records[at + 2] != 'S') continue;
        const std::string_view rest = records.substr(at + 3);
        for (const TesterType type : kAllTesterTypes) {
            const std::string_view name = TypeName(type);
            if (rest.starts_with(name)) {
                starts.push_back({type, at, WholeMarkerNumber(rest.substr(name.size()))});
                break;
            }
        }
        at += 2;
    }
    return starts;
}

std::string_view TesterRecordAt(std::string_view records, std::size_t start) {
    // The record's own fields are "~<BT~" ... "~<R6~"; the first tag that starts with N (its
    // count marker), S (the next record or type block) or E (the end of its type block) ends it.
    for (std::size_t at = start + 3; at + 2 < records.size(); ++at) {
        if (records[at] != '~' || records[at + 1] != '<') continue;
        const char kind = records[at + 2];
        if (kind == 'N' || kind == 'S' || kind == 'E') return records.substr(start, at - start);
    }
    return records.substr(start);
}

// Where the header of the sample at `position` ends, as SpanBefore(document, position, ...)
// .headerEnd with `reach` the end of the sample's text (the next sample or the trailer), but
// reading the header only: an end marker behind the records marker cannot end the header, since
// the two markers cannot overlap.
std::size_t HeaderEnd(std::string_view document, std::size_t position, std::size_t reach) {
    const std::string_view sample = document.substr(0, reach);
    const std::size_t records = Find(sample, kStartRecords, position);
    const std::size_t searched = records == kNotFound ? reach : records + kStartRecords.size();
    const std::size_t endMarker = Find(sample.substr(0, searched), kEndSample, position);
    if (endMarker == kNotFound) return records == kNotFound ? reach : records;
    const std::size_t close = sample.find('>', endMarker + kEndSample.size());
    const std::size_t end = close == kNotFound ? reach : close + 1;
    return records != kNotFound && records + kStartRecords.size() <= end ? records : end;
}

std::vector<SampleListing> ScanSamples(std::string_view document) {
    std::vector<SampleListing> samples;
    std::size_t pos = Find(document, kStartSample);
    // The first trailer at or behind the sample being read, found again only once passed.
    std::size_t trailer = pos == kNotFound ? kNotFound : Find(document, kTrailer, pos);
    while (pos != kNotFound) {
        const std::size_t next = Find(document, kStartSample, pos + 1);
        if (trailer != kNotFound && trailer < pos) trailer = Find(document, kTrailer, pos);
        const std::size_t reach = next == kNotFound ? document.size() : next;
        // A trailer ends the sample only when it lies wholly in front of the next one.
        const std::size_t sampleEnd =
            trailer != kNotFound && trailer + kTrailer.size() <= reach ? trailer : reach;
        const std::string_view header =
            document.substr(pos, HeaderEnd(document, pos, sampleEnd) - pos);
        SampleListing s;
        s.position = pos;
        s.name = SampleField(header, "SN");
        s.generalLocation = SampleField(header, "GL");
        s.specificLocation = SampleField(header, "SL");
        s.dateReceived = SampleField(header, "CD");
        s.startTime = SampleField(header, "CT");
        samples.push_back(s);
        pos = next;
    }
    return samples;
}

std::string_view FileCreationField(std::string_view document, std::string_view code) {
    // The header fields stand before the first sample; a document without them has none.
    const std::string_view header = document.substr(0, Find(document, kStartSample));
    const std::string open = OpenTag(code);
    return GetTextView(header, Find(header, open), open, ">");
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error) {
    auto fail = [&](std::string reason) -> std::optional<std::string> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    // Opened without blocking, so a pipe that nobody writes to never holds the caller, and looked
    // at through the open handle before a byte is read: only a regular file of a bounded size is
    // read at all. A device such as /dev/zero would otherwise fill the memory.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fail(std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return fail("It is a folder, not a file.");
    if (!S_ISREG(info.st_mode)) {
        return fail("It is not a regular file (it is a device, a pipe or a socket).");
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > kMaxFileSize) return fail("It is larger than 1 GB, more than any data file holds.");
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    try {
        std::string content;
        content.reserve(static_cast<std::size_t>(size));
        // A file that grows while it is read is taken whole, up to the same bound.
        char chunk[65536];
        for (;;) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got < 0) {
                if (errno == EINTR) continue;
                return fail(std::strerror(errno));
            }
            if (got == 0) break;
            if (content.size() + static_cast<std::size_t>(got) > kMaxFileSize) {
                return fail("It is larger than 1 GB, more than any data file holds.");
            }
            content.append(chunk, static_cast<std::size_t>(got));
        }
        return content;
    } catch (const std::bad_alloc&) {
        return fail("There is not enough memory to read it.");
    }
}

}  // namespace kolv
