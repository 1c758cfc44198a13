#include "store/data_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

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

}  // namespace

bool HasReservedCharacter(std::string_view text) {
    return text.find_first_of(kReservedCharacters) != std::string_view::npos;
}

std::string OpenTag(std::string_view code) { return Concat({"~<", code, "~"}); }
std::string CloseTag(std::string_view code) { return Concat({">E", code, "~"}); }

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

std::string RecordStartMarker(std::string_view type, int number) {
    return Concat({"~<S", type, "~", TwoDigits(number), ">~"});
}
std::string CountMarker(std::string_view type, int number) {
    return Concat({"~<N", type, "~", TwoDigits(number), ">~"});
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
    for (std::string_view type : kTesterTypes) {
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
    for (int slot = 1; slot <= 6; ++slot) {
        const std::string k = std::to_string(slot);
        AppendField(text, "D" + k, "00");
        AppendField(text, "R" + k, "XX");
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
    const std::string endMarker = SampleEndMarker(name);
    const std::size_t end = Find(document, endMarker, start);
    if (end == kNotFound) return false;
    std::size_t stop = end + endMarker.size();
    if (stop < document.size() && document[stop] == kCr) ++stop;
    document.erase(start, stop - start);
    return true;
}

std::string_view RecordsSection(std::string_view document, std::string_view name,
                                std::size_t from) {
    const std::string start = RecordsStartMarker(name);
    const std::size_t open = Find(document, start, from);
    if (open == kNotFound) return {};
    const std::size_t valueStart = open + start.size();
    const std::size_t close = Find(document, RecordsEndMarker(name), valueStart);
    if (close == kNotFound) return {};
    return document.substr(valueStart, close - valueStart);
}

int HighestTesterNumber(std::string_view document, std::size_t workingPointer,
                        std::string_view type, std::string_view name) {
    const std::string_view block =
        GetTextView(document, workingPointer, TypeBlockStart(type, name), TypeBlockEnd(type, name));
    const std::string prefix = Concat({"~<N", type, "~"});
    const std::size_t at = block.rfind(prefix);
    if (at == kNotFound || at + prefix.size() + 2 > block.size()) return 0;
    const char tens = block[at + prefix.size()];
    const char ones = block[at + prefix.size() + 1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return 0;
    return (tens - '0') * 10 + (ones - '0');
}

int AppendTester(std::string& document, std::size_t workingPointer, std::string_view type,
                 std::string_view name, int id, std::string_view userNote) {
    const int highest = HighestTesterNumber(document, workingPointer, type, name);
    if (highest >= kMaxTesterNumber) return 0;
    const int number = highest + 1;
    const bool put =
        PutText(document, workingPointer, TypeBlockStart(type, name), CountMarker(type, highest),
                TypeBlockEnd(type, name), TesterRecordText(type, number, id, userNote));
    return put ? number : 0;
}

SampleSpan SampleSpanAt(std::string_view document, std::size_t position) {
    SampleSpan span;
    span.begin = position;
    // The furthest the sample can reach: the next sample's start or the trailer.
    std::size_t limit = Find(document, kStartSample, position + kStartSample.size());
    const std::size_t trailer =
        Find(document.substr(0, limit == kNotFound ? document.size() : limit), kTrailer, position);
    if (trailer != kNotFound) limit = trailer;
    if (limit == kNotFound) limit = document.size();
    const std::string_view sample = document.substr(position, limit - position);

    span.end = limit;
    const std::size_t endMarker = sample.find(kEndSample);
    if (endMarker != kNotFound) {
        const std::size_t close = sample.find('>', endMarker + kEndSample.size());
        span.end = position + (close == kNotFound ? sample.size() : close + 1);
    }
    const std::size_t records = sample.substr(0, span.end - position).find(kStartRecords);
    span.headerEnd = records == kNotFound ? span.end : position + records;
    return span;
}

std::string_view SampleHeaderView(std::string_view document, std::size_t position) {
    const SampleSpan span = SampleSpanAt(document, position);
    return document.substr(span.begin, span.headerEnd - span.begin);
}

std::string_view SampleField(std::string_view header, std::string_view code) {
    return GetTextView(header, 0, OpenTag(code), CloseTag(code));
}

std::vector<SampleListing> ScanSamples(std::string_view document) {
    std::vector<SampleListing> samples;
    std::size_t pos = Find(document, kStartSample);
    while (pos != kNotFound) {
        const SampleSpan span = SampleSpanAt(document, pos);
        const std::string_view header = document.substr(span.begin, span.headerEnd - span.begin);
        SampleListing s;
        s.position = pos;
        s.name = SampleField(header, "SN");
        s.generalLocation = SampleField(header, "GL");
        s.specificLocation = SampleField(header, "SL");
        s.dateReceived = SampleField(header, "CD");
        s.startTime = SampleField(header, "CT");
        samples.push_back(s);
        pos = Find(document, kStartSample, pos + kStartSample.size());
    }
    return samples;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error) {
    auto fail = [&](std::string reason) -> std::optional<std::string> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return fail("It is a folder, not a file.");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(std::strerror(errno));
    const auto size = std::filesystem::file_size(path, ec);
    std::string content;
    if (!ec) content.resize(size);
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    if (in.bad()) return fail(std::strerror(errno));
    content.resize(static_cast<std::size_t>(in.gcount()));
    // A file that grew while it was read: take the rest too.
    char chunk[4096];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        content.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return fail(std::strerror(errno));
    return content;
}

}  // namespace kolv
