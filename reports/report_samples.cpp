#include "reports/report_samples.h"

#include <cmath>
#include <limits>

#include "store/data_file.h"
#include "store/document.h"
#include "store/number_text.h"

namespace kolv {

namespace {

// The digits-and-fraction number at the start of `text` (after blanks), and where it ends.
struct LeadingNumber {
    double value = 0;
    std::size_t end = 0;  // just past the number; 0 when there is none
};

LeadingNumber ReadLeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    double value = 0;
    bool digits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i++] - '0');
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        std::size_t j = i + 1;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            value += (text[j++] - '0') * scale;
            scale /= 10;
            digits = true;
        }
        if (digits) i = j;
    }
    if (!digits) return {};
    return {negative ? -value : value, i};
}

}  // namespace

std::optional<ReportSample> ReportSampleAt(std::string_view document, std::size_t position) {
    if (position >= document.size() ||
        document.substr(position, kStartSample.size()) != kStartSample) {
        return std::nullopt;
    }
    const SampleSpan span = SampleSpanAt(document, position);
    ReportSample sample;
    sample.header = document.substr(span.begin, span.headerEnd - span.begin);
    sample.records = document.substr(span.headerEnd, span.end - span.headerEnd);
    sample.name = Trimmed(SampleField(sample.header, "SN"));
    return sample;
}

std::optional<TesterType> ReportTypeIn(std::string_view typeText) {
    for (const TesterType type :
         {TesterType::IRB, TesterType::SRB, TesterType::HAB, TesterType::SLYM, TesterType::DN}) {
        if (Contains(typeText, TypeName(type))) return type;
    }
    return std::nullopt;
}

std::string_view FileCreationField(std::string_view document, std::string_view code) {
    // The header fields stand before the first sample; a document without them has none.
    const std::string_view header = document.substr(0, Find(document, kStartSample));
    const std::string open = "~<" + std::string(code) + "~";
    return GetTextView(header, Find(header, open), open, ">");
}

std::string SampleTypeText(std::string_view header) {
    if (NumericValue(SampleField(header, "ZI")) == 0) return "Standard Sample";
    std::string text = "ZIP Sample, Pump Times: ";
    std::string_view rest = SampleField(header, "PT");
    for (int slot = 0; slot < kPumpTimeSlots && !rest.empty(); ++slot) {
        const std::size_t colon = rest.find(':');
        const std::string_view entry = rest.substr(0, colon);
        if (!IsNumericText(entry)) break;
        text.append(Trimmed(NumberText(NumericValue(entry)))).append(", ");
        rest.remove_prefix(colon == std::string_view::npos ? rest.size() : colon + 1);
    }
    return text;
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

std::vector<TesterStart> TesterStarts(std::string_view records) {
    std::vector<TesterStart> starts;
    for (std::size_t at = 0; at + 3 < records.size(); ++at) {
        if (records[at] != '~' || records[at + 1] != '<' || records[at + 2] != 'S') continue;
        const std::string_view rest = records.substr(at + 3);
        for (const TesterType type : kAllTesterTypes) {
            if (rest.starts_with(TypeName(type))) {
                starts.push_back({type, at});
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

double NumericValue(std::string_view text) { return ReadLeadingNumber(text).value; }

bool IsNumericText(std::string_view text) {
    const std::string_view trimmed = Trimmed(text);
    const LeadingNumber number = ReadLeadingNumber(trimmed);
    return number.end != 0 && number.end == trimmed.size();
}

int DayNumber(std::string_view text) {
    const double value = std::trunc(NumericValue(text));
    constexpr double kLimit = std::numeric_limits<int>::max();
    if (value > kLimit) return std::numeric_limits<int>::max();
    if (value < -kLimit) return -std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

}  // namespace kolv
