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

std::string_view TesterField(std::string_view record, std::string_view code) {
    return GetTextView(record, 0, OpenTag(code), CloseTag(code));
}

namespace {

// The tags of the six reading slots: {open, close} of D1..D6 and of R1..R6.
struct SlotTags {
    std::array<std::array<std::string, 2>, kReadingSlots> day;
    std::array<std::array<std::string, 2>, kReadingSlots> code;
    SlotTags() {
        for (int slot = 1; slot <= kReadingSlots; ++slot) {
            const char digit = static_cast<char>('0' + slot);
            const std::string dayCode{'D', digit};
            const std::string codeCode{'R', digit};
            day[slot - 1] = {OpenTag(dayCode), CloseTag(dayCode)};
            code[slot - 1] = {OpenTag(codeCode), CloseTag(codeCode)};
        }
    }
};

const SlotTags& Tags() {
    static const SlotTags tags;
    return tags;
}

}  // namespace

std::string_view SlotDay(std::string_view record, int slot) {
    if (slot < 1 || slot > kReadingSlots) return {};
    const auto& tags = Tags().day[static_cast<std::size_t>(slot - 1)];
    return GetTextView(record, 0, tags[0], tags[1]);
}

std::string_view SlotCode(std::string_view record, int slot) {
    if (slot < 1 || slot > kReadingSlots) return {};
    const auto& tags = Tags().code[static_cast<std::size_t>(slot - 1)];
    return GetTextView(record, 0, tags[0], tags[1]);
}

std::size_t FindTesterStart(std::string_view records, std::string_view type, std::size_t from) {
    return Find(records, "~<S" + std::string(type), from);
}

std::string_view TesterRecordAt(std::string_view records, std::size_t start) {
    // The record's own fields are "~<BT~" ... "~<R6~"; the first tag that starts with N (its
    // count marker), S (the next record or type block) or E (the end of its type block) ends it.
    std::size_t at = start + 3;
    while ((at = records.find("~<", at)) != std::string_view::npos) {
        if (at + 2 < records.size()) {
            const char kind = records[at + 2];
            if (kind == 'N' || kind == 'S' || kind == 'E') break;
        }
        at += 2;
    }
    return records.substr(start, at == std::string_view::npos ? at : at - start);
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
