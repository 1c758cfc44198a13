/*
 * Checks a data file's structure in one forward pass and collects every problem it finds without
 * changing the text. A Checker keeps one cursor, at_, that each reader moves forward only when it
 * matches. run reads the header and the two creation fields, then hands each sample start to
 * sampleBlock. sampleBlock reads the sample fields and the records section, calling typeBlock once
 * per tester type, which checks each record with recordField. Every problem goes through
 * problem(), which tags it with the current sample. After a break in a sample's structure,
 * skipToNextSample resumes at the next start marker.
 */
#include "store/data_file_check.h"

#include <algorithm>
#include <array>
#include <optional>

#include "calendar/date_text.h"
#include "store/data_file.h"
#include "store/document.h"
#include "store/number_text.h"
#include "store/tester_types.h"

namespace kolv {
namespace {

// Sample fields must appear in exactly this order: sampleBlock tries them one after another at the
// cursor.
constexpr std::array<std::string_view, 13> kSampleFields = {
    "GL", "SL", "SN", "CD", "ST", "SU", "CT", "TP", "FC", "CO", "ZI", "NP", "PT"};
// Record fields in their required order; recordField picks its check by the first letter, so D1–D6
// and R1–R6 share one rule each.
constexpr std::array<std::string_view, 16> kRecordFields = {
    "BT", "ID", "RS", "UN", "D1", "R1", "D2", "R2", "D3", "R3", "D4", "R4", "D5", "R5", "D6", "R6"};
constexpr std::array<std::string_view, 4> kTemperatures = {"12 C", "22 C", "28 C", "36 C"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An empty text is not all digits, so "" fails every numeric check that relies on this.
bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// Callers pass only digit runs of at most four bytes, so the value cannot overflow; "07" gives 7.
int DigitsValue(std::string_view text) {
    int value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    return value;
}

// "hh:mm" (any one separator) with an hour below 24 and a minute below 60.
bool IsClockTime(std::string_view text, bool anySeparator) {
    if (text.size() != 5 || !AllDigits(text.substr(0, 2)) || !AllDigits(text.substr(3, 2))) {
        return false;
    }
    // With anySeparator, any non-digit separates ("09.30" passes); otherwise only ':' does.
    if (anySeparator ? IsDigit(text[2]) : text[2] != ':') return false;
    return DigitsValue(text.substr(0, 2)) < 24 && DigitsValue(text.substr(3, 2)) < 60;
}

// The file's creation date, "yyyy/mm/dd" with the one separator the writer's settings used.
bool IsCreationDate(std::string_view text) {
    // Position 4 must be a non-digit, and position 7 must be the same byte, so "yyyy-mm-dd" passes
    // while mixing '-' and '/' fails.
    if (text.size() != 10 || IsDigit(text[4]) || text[4] != text[7]) return false;
    if (!AllDigits(text.substr(0, 4)) || !AllDigits(text.substr(5, 2)) ||
        !AllDigits(text.substr(8, 2))) {
        return false;
    }
    return IsValidDate({DigitsValue(text.substr(0, 4)), DigitsValue(text.substr(5, 2)),
                        DigitsValue(text.substr(8, 2))});
}

// The value must end with ':'. SplitPumpTimes must give exactly kPumpTimeSlots entries, and each
// entry must be numeric text.
bool IsPumpTimeValue(std::string_view text) {
    if (!text.ends_with(':')) return false;
    const PumpTimeEntries entries = SplitPumpTimes(text);
    if (entries.count != kPumpTimeSlots) return false;
    return std::all_of(entries.texts.begin(), entries.texts.end(), IsNumericText);
}

// The first of the reserved characters or a line end at or after `from`, in one pass (a
// find_first_of over a set looks each byte up in the set with a call of its own).
std::size_t FindFieldEnd(std::string_view text, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i) {
        switch (text[i]) {
            case '<':
            case '>':
            case ';':
            case '~':
            case '\r':
            case '\n':
                return i;
            default:
                break;
        }
    }
    return std::string_view::npos;
}

// Only the four tag characters count here; a CR or LF inside a value is not reported by this
// check.
bool HoldsReservedCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return c == '<' || c == '>' || c == ';' || c == '~'; });
}

// A field's two tags, spelled once for the whole check.
struct FieldTags {
    std::string_view code;
    std::string open, close;
};

// The open and close tags of each code are built once here, so the per-record loops compare
// against ready strings instead of building them for every field.
template <std::size_t N>
std::array<FieldTags, N> TagsOf(const std::array<std::string_view, N>& codes) {
    std::array<FieldTags, N> tags;
    for (std::size_t i = 0; i < N; ++i) tags[i] = {codes[i], OpenTag(codes[i]), CloseTag(codes[i])};
    return tags;
}

const std::array<FieldTags, kSampleFields.size()>& SampleFieldTags() {
    // A function-local static, built on the first call and shared by every later check.
    static const auto tags = TagsOf(kSampleFields);
    return tags;
}

const std::array<FieldTags, kRecordFields.size()>& RecordFieldTags() {
    static const auto tags = TagsOf(kRecordFields);
    return tags;
}

// The markers of one type's records: the prefix of a record's start marker and of a count marker.
struct TypeMarkers {
    std::string record, count;
};

const TypeMarkers& MarkersOf(TesterType type) {
    // Both prefixes are built once for every type, in the order of kAllTesterTypes.
    static const auto markers = [] {
        std::array<TypeMarkers, kAllTesterTypes.size()> all;
        for (std::size_t i = 0; i < all.size(); ++i) {
            all[i] = {RecordStartPrefix(TypeName(kAllTesterTypes[i])),
                      CountMarkerPrefix(TypeName(kAllTesterTypes[i]))};
        }
        return all;
    }();
    // Looks up the slot by the type's position in kAllTesterTypes.
    return markers[static_cast<std::size_t>(
        std::find(kAllTesterTypes.begin(), kAllTesterTypes.end(), type) - kAllTesterTypes.begin())];
}

std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

class Checker {
  public:
    explicit Checker(std::string_view document) : doc_(document) {}

    FileCheck run() {
        // Without the exact header line, the check stops after reporting one problem at offset 0.
        if (!line(kHeader)) {
            // Not a data file at all: nothing else in it can be checked as one.
            problem(0, "the file does not begin with the data-file header " + std::string(kHeader));
            return std::move(result_);
        }
        creationField("DC", "creation date", IsCreationDate);
        creationField("TC", "creation time",
                      [](std::string_view t) { return IsClockTime(t, true); });

        // The trailer is searched for once, from just behind the creation fields; bodyEnd_ then
        // bounds every sample and every skip.
        trailerAt_ = Find(doc_, kTrailer, at_);
        bodyEnd_ = trailerAt_ == std::string_view::npos ? doc_.size() : trailerAt_;
        // Each pass moves at_ forward: sampleBlock always leaves the start of its marker, and
        // skipToNextSample searches from at_ at least.
        while (at_ < bodyEnd_) {
            if (starts(kStartSample)) {
                sampleBlock();
            } else {
                problem(at_, "unexpected text where a sample or the trailer should begin");
                skipToNextSample();
            }
        }
        // Trailer problems belong to no sample, so they must not carry the last sample's name.
        inSample_ = false;
        if (trailerAt_ == std::string_view::npos) {
            problem(doc_.size(), "the trailer " + std::string(kTrailer) + " is missing");
        } else if (const std::size_t late = Find(doc_, kStartSample, trailerAt_);
                   late != std::string_view::npos) {
            problem(late, "a sample lies after the trailer");
        }
        return std::move(result_);
    }

  private:
    // The first problem inside a sample also adds that sample to damagedSamples; sampleDamaged_
    // keeps later problems of the same sample from adding it again.
    void problem(std::size_t offset, std::string message) {
        result_.problems.push_back(
            {offset, inSample_ ? sample_ : std::string(), std::move(message)});
        if (inSample_ && !sampleDamaged_) {
            sampleDamaged_ = true;
            result_.damagedSamples.push_back(sample_);
        }
    }

    bool starts(std::string_view text) const { return doc_.substr(at_).starts_with(text); }

    // Only the carriage return is consumed. A missing one is reported while the cursor stays, so
    // the next item is still tried at that byte.
    void endOfLine() {
        if (at_ < doc_.size() && doc_[at_] == kCr) {
            ++at_;
        } else {
            problem(at_, "a line does not end with a carriage return");
        }
    }

    // `text` followed by the CR that ends its line; the cursor stays when `text` is not there.
    bool line(std::string_view text) {
        // The result is true once `text` matched, even when the CR after it was missing; that
        // problem is already recorded.
        if (!starts(text)) return false;
        at_ += text.size();
        endOfLine();
        return true;
    }

    // "prefix" name ">" CR; the name, or nothing with the cursor unchanged.
    std::optional<std::string_view> namedMarker(std::string_view prefix) {
        if (!starts(prefix)) return std::nullopt;
        const std::size_t from = at_ + prefix.size();
        const std::size_t end = FindFieldEnd(doc_, from);
        // The name runs up to the first reserved character or line end, and that byte must be '>'.
        // For example, "name;" or a name running to the line end yields nothing and leaves the
        // cursor where it was.
        if (end == std::string_view::npos || doc_[end] != '>') return std::nullopt;
        at_ = end + 1;
        endOfLine();
        return doc_.substr(from, end - from);
    }

    // "~<XX~" value ">EXX~" CR; the value, or nothing with the cursor unchanged. A value holds no
    // "~", so its closing tag ends at the next one.
    std::optional<std::string_view> field(const FieldTags& tags) {
        const std::string_view code = tags.code, open = tags.open, close = tags.close;
        if (!starts(open)) return std::nullopt;
        const std::size_t from = at_ + open.size();
        // Example: in "~<ID~07>EID~", from points at '0'. The next '~' is the last byte, the five
        // bytes ending there equal ">EID~", and the value is "07".
        const std::size_t tilde = doc_.find('~', from);
        if (tilde == std::string_view::npos || tilde + 1 < from + close.size() ||
            doc_.substr(tilde + 1 - close.size(), close.size()) != close) {
            return std::nullopt;
        }
        const std::string_view value = doc_.substr(from, tilde + 1 - close.size() - from);
        at_ = tilde + 1;
        // A reserved character other than '~' can sit inside a value that still matched its close
        // tag; it is reported, but the value is returned.
        if (HoldsReservedCharacter(value)) {
            problem(from, "the field " + std::string(code) + " holds a reserved character");
        }
        endOfLine();
        return value;
    }

    template <typename Valid>
    void creationField(std::string_view code, std::string_view what, Valid valid) {
        // The creation fields have an open tag but end at a bare '>' instead of a close tag, so
        // they are read here rather than through field().
        const std::string open = "~<" + std::string(code) + "~";
        if (!starts(open)) {
            problem(at_,
                    "the file's " + std::string(what) + " " + std::string(code) + " is missing");
            return;
        }
        const std::size_t from = at_ + open.size();
        const std::size_t end = FindFieldEnd(doc_, from);
        // Here the cursor stays put, so the header's next field or the first sample is looked for
        // at the same place.
        if (end == std::string_view::npos || doc_[end] != '>') {
            problem(at_,
                    "the file's " + std::string(what) + " " + std::string(code) + " is not closed");
            return;
        }
        const std::string_view value = doc_.substr(from, end - from);
        // An unreadable value still counts as a complete field, and the cursor moves past it.
        if (!valid(value)) {
            problem(from,
                    "the file's " + std::string(what) + " " + Quoted(value) + " cannot be read");
        }
        at_ = end + 1;
        endOfLine();
    }

    // Goes on at the next sample's start marker, or where the samples end.
    void skipToNextSample() {
        // Not the start marker of the sample that failed, but the next one, even right here.
        const std::size_t next = doc_.find(kStartSample, std::max(at_, sampleBegin_ + 1));
        // Skipping never goes past bodyEnd_, so the trailer is never jumped over; without a
        // trailer, bodyEnd_ is the document's end.
        at_ = std::min(next == std::string_view::npos ? doc_.size() : next, bodyEnd_);
        inSample_ = false;
    }

    void sampleField(std::string_view code, std::string_view value, std::size_t offset,
                     std::string_view markerName) {
        const auto bad = [&](std::string_view what) {
            problem(offset, "the field " + std::string(code) + " " + Quoted(value) + " is not " +
                                std::string(what));
        };
        // SN must repeat the name of the start marker exactly, byte for byte.
        if (code == "SN" && value != markerName) {
            problem(offset, "the name field SN " + Quoted(value) +
                                " differs from the name in the start marker");
        } else if (code == "CD" || code == "ST" || code == "SU") {
            // CT accepts only ':' between hour and minute, unlike the header's creation time.
            if (!ParseDateText(value)) bad("a date");
        } else if (code == "CT") {
            if (!IsClockTime(value, false)) bad("a time of day");
        } else if (code == "TP") {
            if (std::find(kTemperatures.begin(), kTemperatures.end(), value) ==
                kTemperatures.end()) {
                bad("one of the four temperatures");
            }
        } else if (code == "FC" || code == "ZI") {
            if (value != "0" && value != "1") bad("0 or 1");
        } else if (code == "NP") {
            // A single digit not above kPumpTimeSlots; "10" fails on length before its value is
            // looked at.
            if (!AllDigits(value) || value.size() > 1 || DigitsValue(value) > kPumpTimeSlots) {
                bad("a count of pump times from 0 to 6");
            }
        } else if (code == "PT") {
            // Codes with no branch here (GL, SL, CO) get only the reserved-character check inside
            // field().
            if (!IsPumpTimeValue(value)) bad("six numbers each followed by \":\"");
        }
    }

    void sampleBlock() {
        const std::size_t begin = at_;
        sampleBegin_ = begin;
        // The sample counts as open from its first byte on, so a damaged start marker is still
        // reported as part of it.
        inSample_ = true;
        sampleDamaged_ = false;
        sample_.clear();
        const std::optional<std::string_view> name = namedMarker(kStartSample);
        // Counted before the marker is checked, so damaged samples are counted too.
        ++result_.sampleCount;
        if (!name) {
            problem(begin, "the start marker of a sample is damaged");
            skipToNextSample();
            return;
        }
        sample_ = std::string(*name);
        for (const FieldTags& tags : SampleFieldTags()) {
            const std::size_t fieldAt = at_;
            const std::optional<std::string_view> value = field(tags);
            // A missing field leaves the cursor in place, so the next field is tried at the same
            // spot. One absent field is then reported once, while garbled text makes every later
            // field report missing as well.
            if (!value) {
                problem(fieldAt, "the field " + std::string(tags.code) + " is missing");
                continue;
            }
            sampleField(tags.code, *value, fieldAt, *name);
        }
        if (!line(RecordsStartMarker(*name))) {
            problem(at_, "the start of the records section is missing");
            skipToNextSample();
            return;
        }
        // Every tester type must have a block, in the order of kAllTesterTypes; the first broken
        // block abandons the rest of the sample.
        for (const TesterType type : kAllTesterTypes) {
            if (!typeBlock(type, *name)) {
                skipToNextSample();
                return;
            }
        }
        if (!line(RecordsEndMarker(*name))) {
            problem(at_, "the end of the records section is missing");
            skipToNextSample();
            return;
        }
        if (!line(SampleEndMarker(*name))) {
            problem(at_, "the end marker of the sample is missing");
            skipToNextSample();
            return;
        }
        inSample_ = false;
    }

    // A count marker with `number` and the CR after it, read without building the marker.
    bool countMarkerLine(std::string_view prefix, int number) {
        // The two bytes after the prefix hold the number that MarkerNumber reads, and ">~" follows
        // them; the length test comes first so that substr never runs past the end.
        if (!starts(prefix)) return false;
        const std::string_view rest = doc_.substr(at_ + prefix.size());
        if (rest.size() < 4 || MarkerNumber(rest) != number || rest.substr(2, 2) != ">~") {
            return false;
        }
        at_ += prefix.size() + 4;
        endOfLine();
        return true;
    }

    bool typeBlock(TesterType testerType, std::string_view name) {
        const std::string_view type = TypeName(testerType);
        const TypeMarkers& markers = MarkersOf(testerType);
        const std::string typeText(type);
        if (!line(TypeBlockStart(type, name))) {
            problem(at_, "the block of the type " + typeText + " is missing");
            return false;
        }
        // Each block opens with count marker 0, so the chain always begins at 0.
        if (!countMarkerLine(markers.count, 0)) {
            problem(at_, "the first count marker of the type " + typeText + " is missing");
            return false;
        }
        const std::string_view prefix = markers.record;
        int last = 0;
        // The records run until a line does not start with this type's record prefix; that line
        // must be the block's end.
        while (starts(prefix)) {
            const std::size_t recordAt = at_;
            const std::string_view rest = doc_.substr(at_ + prefix.size());
            const int number = MarkerNumber(rest);
            if (number < 1 || rest.substr(2, 2) != ">~") {
                problem(recordAt, "a tester record marker of the type " + typeText + " is damaged");
                return false;
            }
            at_ += prefix.size() + 4;
            endOfLine();
            // The label is built only when a problem is reported, so sound records build no
            // strings.
            const auto label = [&] { return "tester " + typeText + "-" + TwoDigits(number); };
            // Numbers must rise but may skip. Records 01, 03, 02 report 02 as following 03, while
            // 01 then 03 passes. Checking goes on after this problem.
            if (number <= last) {
                problem(recordAt, label() + " breaks the count-marker chain (it follows " +
                                      TwoDigits(last) + ")");
            }
            for (const FieldTags& tags : RecordFieldTags()) {
                const std::size_t fieldAt = at_;
                const std::optional<std::string_view> value = field(tags);
                if (!value) {
                    problem(fieldAt, label() + " is cut short: the field " +
                                         std::string(tags.code) + " is missing");
                    return false;
                }
                recordField(label, type, tags.code, *value, fieldAt);
            }
            // The count marker after a record must carry that record's own number; for example,
            // record 05 must be followed by count marker 05.
            if (!countMarkerLine(markers.count, number)) {
                problem(at_, label() + " has no count marker of its own");
                return false;
            }
            last = number;
        }
        if (!line(TypeBlockEnd(type, name))) {
            problem(at_, "the block of the type " + typeText + " does not end where it should");
            return false;
        }
        return true;
    }

    template <typename Label>
    void recordField(const Label& label, std::string_view type, std::string_view code,
                     std::string_view value, std::size_t offset) {
        const auto bad = [&](std::string_view what) {
            problem(offset, label() + ": the field " + std::string(code) + " " + Quoted(value) +
                                " is not " + std::string(what));
        };
        if (code == "BT") {
            // BT must equal the block's type name exactly.
            if (value != type) bad("its type");
        } else if (code == "ID" || code[0] == 'D') {
            if (value.size() != 2 || !AllDigits(value)) bad("two digits");
        } else if (code[0] == 'R' && code != "RS") {
            // Each of the two bytes must be above a space, so neither a blank nor a control byte
            // passes; RS and UN are not checked here.
            if (value.size() != 2 || value[0] <= ' ' || value[1] <= ' ') bad("a two-letter code");
        }
    }

    std::string_view doc_;
    // The one cursor that every reader advances; it never moves backwards.
    std::size_t at_ = 0;
    std::size_t trailerAt_ = std::string_view::npos;
    std::size_t bodyEnd_ = 0;
    // Where the current sample's start marker begins; skipToNextSample searches from one byte
    // after it, so it never finds that same marker again.
    std::size_t sampleBegin_ = 0;
    FileCheck result_;
    std::string sample_;
    bool inSample_ = false;
    bool sampleDamaged_ = false;
};

}  // namespace

// A fresh Checker for each call, so no state carries over from one document to the next.
FileCheck CheckDataFile(std::string_view document) { return Checker(document).run(); }

std::string ProblemLine(const FileProblem& problem) {
    std::string line = "offset " + std::to_string(problem.offset);
    // Problems found outside samples have an empty sample name, so the sample part is left out for
    // them.
    if (!problem.sample.empty()) line += ", sample " + problem.sample;
    return line + ": " + problem.message;
}

}  // namespace kolv
