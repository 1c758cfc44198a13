/*
 * The constructor splits the document into views at each CR. Run then walks those views with one
 * cursor, at_, and every Field or Exact check consumes a line only when it matches. Expect records
 * the first mismatch with its 1-based line number and the text found, and each method returns
 * false up the chain so Run stops at that first error. The line views point into the caller's
 * document, so that text must outlive the checker, as it does inside CheckFormat.
 */
#pragma once
// A strict reader of the data file layout for the entry tests: it walks the document line by line
// and reports the first place where it leaves the format (header, sample blocks with every field
// in order, the eight type blocks, tester records and the count-marker chain, trailer). On
// success it lists the samples and their testers so tests can compare what an edit produced.

#include <string>
#include <string_view>
#include <vector>

#include "store/data_file.h"
#include "store/tester_types.h"

namespace kolv::testing {

// One tester record as read from its type block. The defaulted == lets tests compare whole tester
// lists.
struct CheckedTester {
    std::string type;
    int number = 0;
    std::string id;
    std::string note;
    friend bool operator==(const CheckedTester&, const CheckedTester&) = default;
};

// Zip flag, pump-time count and pump times stay raw text, exactly as the fields hold them.
struct CheckedSample {
    std::string name;
    std::string zip;
    std::string pumpTimeCount;
    std::string pumpTimes;
    std::vector<CheckedTester> testers;
};

struct CheckedDocument {
    std::string error;  // empty when the document keeps the format
    std::vector<CheckedSample> samples;
};

class FormatChecker {
  public:
    // Only CR separates lines. Whatever follows the last CR becomes a final line, so "A\rB\r"
    // gives "A", "B" and "".
    explicit FormatChecker(std::string_view document) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t cr = document.find(kCr, start);
            if (cr == std::string_view::npos) {
                lines_.push_back(document.substr(start));
                break;
            }
            lines_.push_back(document.substr(start, cr - start));
            start = cr + 1;
        }
    }

    CheckedDocument Run() {
        CheckedDocument result;
        // Line() yields "" past the end, so a truncated document fails with found "" instead of
        // reading out of range.
        if (!Expect(Line() == kHeader, "header")) return Fail(result);
        ++at_;
        if (!Expect(Line().starts_with("~<DC~") && Line().ends_with(">"), "DC line"))
            return Fail(result);
        ++at_;
        if (!Expect(Line().starts_with("~<TC~") && Line().ends_with(">"), "TC line"))
            return Fail(result);
        ++at_;
        // Samples are read until the trailer line, or until the lines run out.
        while (at_ < lines_.size() && Line() != kTrailer) {
            CheckedSample sample;
            if (!Sample(sample)) return Fail(result);
            result.samples.push_back(std::move(sample));
        }
        // Reaching the end without finding the trailer is the error here.
        if (!Expect(at_ < lines_.size(), "trailer")) return Fail(result);
        return result;
    }

  private:
    std::string_view Line() const { return at_ < lines_.size() ? lines_[at_] : ""; }

    // Later failures leave error_ unchanged, so the report names the first line that left the
    // format.
    bool Expect(bool ok, std::string_view what) {
        if (!ok && error_.empty()) {
            error_ = "line " + std::to_string(at_ + 1) + ": expected " + std::string(what) +
                     ", found \"" + std::string(Line()) + "\"";
        }
        return ok;
    }

    CheckedDocument Fail(CheckedDocument& result) {
        result.error = error_;
        return result;
    }

    // "~<XX~" value ">EXX~": the value, checked to hold no reserved character.
    bool Field(std::string_view code, std::string* value) {
        // For code "SN", the line "~<SN~Well 4>ESN~" yields "Well 4", and "~<SN~>ESN~" yields an
        // empty value. The length test keeps the substr count from going negative.
        const std::string open = "~<" + std::string(code) + "~";
        const std::string close = ">E" + std::string(code) + "~";
        const std::string_view line = Line();
        const bool shape = line.size() >= open.size() + close.size() && line.starts_with(open) &&
                           line.ends_with(close);
        if (!Expect(shape, open + "value" + close)) return false;
        const std::string_view v =
            line.substr(open.size(), line.size() - open.size() - close.size());
        if (!Expect(!HasReservedCharacter(v), "a value without reserved characters")) return false;
        if (value) *value = std::string(v);
        ++at_;
        return true;
    }

    bool Exact(const std::string& line) {
        if (!Expect(Line() == line, line)) return false;
        ++at_;
        return true;
    }

    static bool TwoDigits(std::string_view s) {
        return s.size() == 2 && s[0] >= '0' && s[0] <= '9' && s[1] >= '0' && s[1] <= '9';
    }

    bool Sample(CheckedSample& sample) {
        const std::string_view start = Line();
        if (!Expect(start.starts_with(kStartSample) && start.ends_with(">"), "sample start"))
            return false;
        // The name is what lies between the start-sample prefix and the final '>'. The SN field
        // must repeat it exactly.
        sample.name =
            std::string(start.substr(kStartSample.size(), start.size() - kStartSample.size() - 1));
        ++at_;
        std::string value;
        // The fields must come in this fixed order: GL, SL, SN, CD, ST, SU, CT, TP, FC, CO, ZI,
        // NP, PT.
        for (std::string_view code : {"GL", "SL"}) {
            if (!Field(code, nullptr)) return false;
        }
        if (!Field("SN", &value) || !Expect(value == sample.name, "SN equal to the marker name"))
            return false;
        for (std::string_view code : {"CD", "ST", "SU", "CT"}) {
            if (!Field(code, nullptr)) return false;
        }
        if (!Field("TP", &value)) return false;
        if (!Expect(TemperatureFromCaption(value).has_value(), "a temperature")) return false;
        if (!Field("FC", &value) || !Expect(value == "0" || value == "1", "FC 0 or 1"))
            return false;
        if (!Field("CO", nullptr)) return false;
        if (!Field("ZI", &sample.zip) || !Expect(sample.zip == "0" || sample.zip == "1", "ZI"))
            return false;
        if (!Field("NP", &sample.pumpTimeCount)) return false;
        if (!Field("PT", &sample.pumpTimes)) return false;
        // Every pump time ends with ':', so empty slots read as a run of colons. The NP count is
        // not compared with them.
        int colons = 0;
        for (char c : sample.pumpTimes) colons += c == ':';
        if (!Expect(colons == kPumpTimeSlots && sample.pumpTimes.ends_with(":"), "six pump times"))
            return false;
        if (!Exact(RecordsStartMarker(sample.name))) return false;
        // Each type of kTesterTypes needs its block in that order, even with no record in it.
        for (std::string_view type : kTesterTypes) {
            if (!TypeBlock(type, sample)) return false;
        }
        return Exact(RecordsEndMarker(sample.name)) && Exact(SampleEndMarker(sample.name));
    }

    // A block is its start, count marker 0, then one record per tester, each followed by a count
    // marker with its own number, then its end. For IRB-01 and IRB-03 the chain is 0, record 01,
    // 1, record 03, 3, and the numbers must strictly rise up to kMaxTesterNumber.
    bool TypeBlock(std::string_view type, CheckedSample& sample) {
        if (!Exact(TypeBlockStart(type, sample.name)) || !Exact(CountMarker(type, 0))) return false;
        const std::string recordPrefix = "~<S" + std::string(type) + "~";
        int previous = 0;
        while (Line().starts_with(recordPrefix)) {
            const std::string_view marker = Line();
            const std::string_view digits = marker.substr(recordPrefix.size(), 2);
            // The && short-circuit lets std::stoi run only after TwoDigits has passed, since stoi
            // throws on text that is not a number.
            if (!Expect(TwoDigits(digits) &&
                            marker == RecordStartMarker(type, std::stoi(std::string(digits))),
                        "a record start marker"))
                return false;
            CheckedTester tester;
            tester.type = std::string(type);
            tester.number = std::stoi(std::string(digits));
            if (!Expect(tester.number > previous && tester.number <= kMaxTesterNumber,
                        "a number above the previous count marker"))
                return false;
            ++at_;
            std::string bt, day, code;
            if (!Field("BT", &bt) || !Expect(bt == type, "BT of the block's type")) return false;
            if (!Field("ID", &tester.id) || !Expect(TwoDigits(tester.id), "a two-digit ID"))
                return false;
            if (!Field("RS", nullptr) || !Field("UN", &tester.note)) return false;
            // Every reading slot holds a two-digit day field and a code field of exactly two
            // characters.
            for (int slot = 1; slot <= kReadingSlots; ++slot) {
                if (!Field(SlotDayCode(slot), &day) || !Expect(TwoDigits(day), "a two-digit day"))
                    return false;
                if (!Field(SlotCodeCode(slot), &code) || !Expect(code.size() == 2, "a code"))
                    return false;
            }
            if (!Exact(CountMarker(type, tester.number))) return false;
            previous = tester.number;
            sample.testers.push_back(std::move(tester));
        }
        return Exact(TypeBlockEnd(type, sample.name));
    }

    std::vector<std::string_view> lines_;
    std::size_t at_ = 0;
    std::string error_;
};

// Checks `document` against the format; see CheckedDocument.
inline CheckedDocument CheckFormat(std::string_view document) {
    return FormatChecker(document).Run();
}

}  // namespace kolv::testing
