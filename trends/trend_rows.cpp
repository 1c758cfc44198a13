/*
 * Lists the locations a document's samples name and builds the trend rows of one location.
 * TrendLocations makes one pass over the sample start markers, reads each header's GL and SL
 * fields and groups sample positions by trimmed general location. samplePositions picks the
 * positions of one general location, and optionally one specific location. BuildTrendRows turns
 * each position into a TrendRow through TrendRowAt, which reads the header fields, the first
 * record of each trend tester type and the risk figures. It then counts the samples it cannot date
 * and sorts the rest by date, start time and file position.
 */
#include "trends/trend_rows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>

#include "entry/sample_rows.h"
#include "interpret/aggressivity.h"
#include "interpret/interpretation.h"
#include "interpret/tester_record.h"
#include "store/data_file.h"
#include "store/document.h"

namespace kolv {
namespace {

// What the panel appends to an estimate.
constexpr std::string_view kPopulationUnit = " cfu/ml";

// The texts sorted and each once, in the order of the location lists.
std::vector<std::string> ListOrder(std::vector<std::string_view> texts) {
    // Going through PreviousEntries gives the trend lists the same order as the location lists.
    PreviousEntries entries;
    entries.Load(std::move(texts));
    return entries.entries();
}

// "hh:mm" as minutes after midnight; kNoStartTime for anything else.
int StartMinutes(std::string_view text) {
    // Blanks around the text are ignored, and the shape is checked before any number is read: one
    // or two hour digits, a colon, then exactly two minute digits. "07:30" gives 450 and "7:05"
    // gives 425, while "123:00" and "7:5" fail the shape test.
    text = Trimmed(text);
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 2 || text.size() != colon + 3) {
        // kNoStartTime is 1440, one more than the last minute of a day, so rows without a readable
        // time sort after every timed row of their date.
        return kNoStartTime;
    }
    int hour = 0;
    int minute = 0;
    const char* end = text.data() + text.size();
    const auto h = std::from_chars(text.data(), text.data() + colon, hour);
    const auto m = std::from_chars(text.data() + colon + 1, end, minute);
    // Both parts must be read whole and lie within a day, so "24:00" and "12:6x" both give
    // kNoStartTime.
    if (h.ec != std::errc() || h.ptr != text.data() + colon || m.ec != std::errc() ||
        m.ptr != end || hour > 23 || minute > 59) {
        return kNoStartTime;
    }
    return hour * 60 + minute;
}

// The record of the first tester of `type` in a records section: the text between its start
// marker and its own count marker. Nothing when the section holds no tester of that type; an
// empty view when its record is damaged.
std::optional<std::string_view> FirstRecord(std::string_view records, TesterType type) {
    // The digits right after the start prefix number the tester, and that number locates its
    // record through FindTesterRecord.
    const std::string prefix = RecordStartPrefix(type);
    const std::size_t at = Find(records, prefix);
    if (at == kNotFound) return std::nullopt;
    const std::size_t digits = at + prefix.size();
    int number = 0;
    const auto read =
        std::from_chars(records.data() + digits, records.data() + records.size(), number);
    // A prefix without digits, or a number whose record cannot be found, yields an empty view
    // rather than nothing, so the caller still marks the tester as present.
    if (read.ec != std::errc() || read.ptr == records.data() + digits) return std::string_view();
    return FindTesterRecord(records, type, number).value_or(std::string_view());
}

// present is set whatever the record holds; aggressivity and population are worked out only when
// some day cell shows a reaction.
TrendReading ReadingOf(std::string_view record, TesterType type, std::string_view temperature) {
    TrendReading reading;
    reading.present = true;
    const DayCells cells = DayCellCaptions(record);
    // The first reaction is the first day cell that shows a code, as the panel reads its row.
    for (std::size_t day = 0; day < cells.size(); ++day) {
        // A caption longer than one character after trimming counts as a code. With captions "", "
        // " and then a two-letter code, the first day is 3.
        if (Trimmed(cells[day]).size() > 1) {
            reading.firstDay = static_cast<int>(day) + 1;
            break;
        }
    }
    if (!reading.reacted()) return reading;
    reading.aggClass = AggClass(TypeName(type), temperature, reading.firstDay);
    // The estimate exactly as the panel writes it, without the unit it appends.
    const std::string shown = Interpret(TypeName(type), cells, temperature).population;
    std::string_view estimate = shown;
    // Only the unit is stripped, and the stored text is trimmed, so " 23.2 M cfu/ml" becomes "23.2
    // M". PopulationValue trims its own input, and a text it cannot read leaves populationValue at
    // 0.
    if (estimate.ends_with(kPopulationUnit)) estimate.remove_suffix(kPopulationUnit.size());
    reading.population = std::string(Trimmed(estimate));
    reading.populationValue = PopulationValue(estimate).value_or(0);
    return reading;
}

// The header of the sample at `position`, whose successor starts at `next`: the same text as
// SampleHeaderView gives, found without a pass over the whole sample. A sound header ends at its
// "~<START RECORDS~" with neither an end marker nor the trailer before it; anything else is left
// to SampleHeaderView.
std::string_view ListedHeader(std::string_view document, std::size_t position, std::size_t next) {
    // Cutting the search at the next sample's start keeps a sample without its own records marker
    // from borrowing its successor's. The last sample searches to the end of the document.
    const std::string_view reach = document.substr(0, next == kNotFound ? document.size() : next);
    const std::size_t records = Find(reach, kStartRecords, position);
    if (records != kNotFound) {
        const std::string_view header = reach.substr(0, records);
        // Both searches begin at the sample's own start, so markers of earlier samples inside
        // `header` are not seen.
        if (Find(header, kEndSample, position) == kNotFound &&
            Find(header, kTrailer, position) == kNotFound) {
            return header.substr(position);
        }
    }
    return SampleHeaderView(document, position);
}

// File position breaks every remaining tie, so std::sort gives the same order on each build.
bool RowBefore(const TrendRow& a, const TrendRow& b) {
    if (a.date != b.date) return a.date < b.date;
    if (a.startMinutes != b.startMinutes) return a.startMinutes < b.startMinutes;
    return a.position < b.position;
}

}  // namespace

// ---- Locations -------------------------------------------------------------------------------

TrendLocations::TrendLocations(std::string_view document) {
    // groupOf maps each trimmed general location, viewed inside `document`, to its index in
    // `groups`, which is kept in first-seen order.
    std::unordered_map<std::string_view, std::size_t> groupOf;
    std::vector<General> groups;
    std::vector<std::string_view> names;
    std::size_t pos = Find(document, kStartSample);
    while (pos != kNotFound) {
        // The successor's start bounds the header search and becomes the next position, so each
        // sample is visited once.
        const std::size_t next = Find(document, kStartSample, pos + 1);
        const std::string_view header = ListedHeader(document, pos, next);
        const std::string_view general = Trimmed(SampleField(header, "GL"));
        // try_emplace adds a group only for a text not seen before, so `names` holds each general
        // location once.
        const auto [hit, added] = groupOf.try_emplace(general, groups.size());
        if (added) {
            groups.push_back(General{std::string(general), {}});
            names.push_back(general);
        }
        groups[hit->second].samples.push_back(
            Sample{pos, std::string(Trimmed(SampleField(header, "SL")))});
        ++sampleCount_;
        pos = next;
    }
    // generals_ is sorted by ListOrder, and groups_ is then filled in that same order, so group i
    // carries the name generalLocations()[i].
    generals_ = ListOrder(std::move(names));
    groups_.reserve(groups.size());
    for (const std::string& name : generals_) groups_.push_back(std::move(groups[groupOf[name]]));
}

const TrendLocations::General* TrendLocations::find(std::string_view general) const {
    // The lookup is trimmed like the stored names and compares exactly, letter case included, in a
    // linear scan.
    general = Trimmed(general);
    for (const General& group : groups_) {
        if (group.name == general) return &group;
    }
    return nullptr;
}

std::vector<std::string> TrendLocations::specificLocations(std::string_view general) const {
    const General* group = find(general);
    if (group == nullptr) return {};
    std::vector<std::string_view> texts;
    texts.reserve(group->samples.size());
    for (const Sample& sample : group->samples) texts.push_back(sample.specific);
    // Specific texts repeat across samples; ListOrder reduces them to one each and sorts them.
    return ListOrder(std::move(texts));
}

std::vector<std::size_t> TrendLocations::samplePositions(
    std::string_view general, std::optional<std::string_view> specific) const {
    const General* group = find(general);
    if (group == nullptr) return {};
    std::vector<std::size_t> positions;
    positions.reserve(group->samples.size());
    // Without `specific`, every sample of the group is taken; a given text is trimmed and must
    // match exactly. The positions stay in file order.
    const std::optional<std::string_view> wanted =
        specific ? std::optional(Trimmed(*specific)) : std::nullopt;
    for (const Sample& sample : group->samples) {
        if (!wanted || sample.specific == *wanted) positions.push_back(sample.position);
    }
    return positions;
}

// ---- Rows ------------------------------------------------------------------------------------

std::optional<double> PopulationValue(std::string_view text) {
    text = Trimmed(text);
    // ">= 100 B" is the one text with a prefix, so it is matched whole before any suffix parsing.
    if (text == ">= 100 B") return 1e11;
    double scale = 1;
    // A single letter after a space is a scale: T for thousand, M for million, B for billion. Any
    // other letter there makes the text unreadable; without such a suffix the figure stands as it
    // is.
    if (text.size() > 2 && text[text.size() - 2] == ' ') {
        switch (text.back()) {
            case 'T':
                scale = 1e3;
                break;
            case 'M':
                scale = 1e6;
                break;
            case 'B':
                scale = 1e9;
                break;
            default:
                return std::nullopt;
        }
        text.remove_suffix(2);
    }
    double value = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
    // The figure must be read entirely and be finite and not negative. "23.2 M" reaches here as
    // "23.2" and returns 23.2 × 1e6 = 23,200,000.
    if (text.empty() || read.ec != std::errc() || read.ptr != text.data() + text.size() ||
        !std::isfinite(value) || value < 0) {
        return std::nullopt;
    }
    return value * scale;
}

std::string_view AggClassWord(int aggClass) {
    // Any class outside the three constants gives an empty view, including 0 for no reaction.
    switch (aggClass) {
        case kHighAggressivity:
            return "High";
        case kMediumAggressivity:
            return "Medium";
        case kLowAggressivity:
            return "Low";
        default:
            return {};
    }
}

std::optional<TrendRow> TrendRowAt(std::string_view document, std::size_t position) {
    // The position must hold a start marker itself; BuildTrendRows counts any other position as
    // undated.
    if (position >= document.size() || !document.substr(position).starts_with(kStartSample)) {
        return std::nullopt;
    }
    const std::string_view header = SampleHeaderView(document, position);
    const std::optional<CalendarDate> date = ParseDateText(SampleField(header, "CD"));
    // A sample without a readable CD date gets no row, whatever else it holds.
    if (!date) return std::nullopt;

    TrendRow row;
    row.position = position;
    row.date = *date;
    row.startMinutes = StartMinutes(SampleField(header, "CT"));
    row.name = std::string(SampleField(header, "SN"));
    row.specificLocation = std::string(Trimmed(SampleField(header, "SL")));
    row.temperature = std::string(SampleField(header, "TP"));

    const std::string_view records = SampleRecordsView(document, position);
    // Each trend type has a fixed slot in readings. A type the sample has no tester of keeps the
    // default reading, with present false.
    for (std::size_t slot = 0; slot < kTrendTesterTypes.size(); ++slot) {
        const TesterType type = kTrendTesterTypes[slot];
        if (const std::optional<std::string_view> record = FirstRecord(records, type)) {
            row.readings[slot] = ReadingOf(*record, type, row.temperature);
        }
    }
    row.risks = RisksOfRecords(records);
    return row;
}

TrendRows BuildTrendRows(std::string_view document, const std::vector<std::size_t>& positions) {
    TrendRows result;
    // Every position that yields no row is counted in undated, so rows.size() plus undated equals
    // positions.size().
    result.rows.reserve(positions.size());
    for (const std::size_t position : positions) {
        std::optional<TrendRow> row = TrendRowAt(document, position);
        if (!row) {
            ++result.undated;
            continue;
        }
        // A slot's typesPresent becomes true once any row has a tester of that type;
        // MakeTrendTable leaves out the columns of the other types.
        for (std::size_t slot = 0; slot < kTrendTesterTypes.size(); ++slot) {
            if (row->readings[slot].present) result.typesPresent[slot] = true;
        }
        result.rows.push_back(std::move(*row));
    }
    // The positions arrive in file order, and RowBefore puts the rows in date order.
    std::sort(result.rows.begin(), result.rows.end(), RowBefore);
    return result;
}

}  // namespace kolv
