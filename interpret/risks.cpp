#include "interpret/risks.h"

#include <array>
#include <cmath>
#include <optional>

#include "interpret/tester_record.h"
#include "store/data_file.h"
#include "store/document.h"
#include "store/number_text.h"

namespace kolv {

namespace {

struct BaseScore {
    TesterType type;
    std::string_view code;
    float corrosion;
    float plugging;
    float health;
};

constexpr TesterType IRB = TesterType::IRB, SRB = TesterType::SRB, SLYM = TesterType::SLYM,
                     HAB = TesterType::HAB, DN = TesterType::DN, APB = TesterType::APB;

constexpr std::array<BaseScore, 23> kBaseScores = {{
    {IRB, "BC", 2, 9, 0},  {IRB, "BG", 3, 7, 0},  {IRB, "BL", 2, 4, 9},  {IRB, "BR", 1, 6, 0},
    {IRB, "CL", 1, 1, 0},  {IRB, "FO", 3, 1, 3},  {IRB, "GC", 2, 4, 5},  {IRB, "RC", 3, 2, 5},
    {IRB, "DG", 2, 1, 0},  {SRB, "BB", 9, 0, 0},  {SRB, "BT", 7, 4, 0},  {HAB, "UP", 2, 7, 2},
    {HAB, "DO", 4, 4, 1},  {SLYM, "DS", 2, 3, 0}, {SLYM, "SR", 1, 6, 0}, {SLYM, "CP", 0, 0, 0},
    {SLYM, "CL", 1, 2, 1}, {SLYM, "BL", 2, 5, 9}, {SLYM, "TH", 0, 0, 0}, {SLYM, "PB", 0, 0, 9},
    {SLYM, "GY", 1, 2, 5}, {DN, "FO", 2, 5, 0},   {APB, "DY", 8, 4, 2},
}};

const BaseScore* Lookup(TesterType type, std::string_view code) {
    for (const BaseScore& score : kBaseScores) {
        if (score.type == type && score.code == code) return &score;
    }
    return nullptr;
}

// The base score weighted by the day, kept to one decimal as the figures are shown.
float Weighted(float base, std::string_view day) {
    const double weighted = (11 - DayValue(day)) * 0.1 * base;
    return static_cast<float>(std::round(weighted * 10) / 10);
}

template <float BaseScore::*Column>
float Score(std::optional<TesterType> type, std::string_view code, std::string_view day) {
    // The spare types and unknown columns score nothing.
    const BaseScore* score = type && !IsSpareType(*type) ? Lookup(*type, code) : nullptr;
    return Weighted(score ? score->*Column : 0.0f, day);
}

void Raise(float& figure, float score) {
    if (score > figure) figure = score;
}

}  // namespace

float RC2Corr(TesterType type, std::string_view code, std::string_view day) {
    return Score<&BaseScore::corrosion>(type, code, day);
}

float RC2Plug(TesterType type, std::string_view code, std::string_view day) {
    return Score<&BaseScore::plugging>(type, code, day);
}

float RC2Heal(TesterType type, std::string_view code, std::string_view day) {
    return Score<&BaseScore::health>(type, code, day);
}

float RC2Corr(std::int16_t type, std::string_view code, std::string_view day) {
    return Score<&BaseScore::corrosion>(TesterTypeOfRiskColumn(type), code, day);
}

float RC2Plug(std::int16_t type, std::string_view code, std::string_view day) {
    return Score<&BaseScore::plugging>(TesterTypeOfRiskColumn(type), code, day);
}

float RC2Heal(std::int16_t type, std::string_view code, std::string_view day) {
    return Score<&BaseScore::health>(TesterTypeOfRiskColumn(type), code, day);
}

RiskFigures RisksOfRecords(std::string_view records) {
    RiskFigures figures;
    // Every record start marker of a main type ("~<SIRB~"), found in one pass over the section;
    // the figures are the highest scores, so the order of the records does not matter.
    constexpr std::string_view kRecordStart = "~<S";
    for (std::size_t at = records.find(kRecordStart); at != kNotFound;
         at = records.find(kRecordStart, at + 1)) {
        const std::string_view rest = records.substr(at + kRecordStart.size());
        for (TesterType type : kMainTesterTypes) {
            const std::string_view name = TypeName(type);
            if (!rest.starts_with(name) || rest.substr(name.size(), 1) != "~") continue;
            // The record's own fields: up to its count marker, and never past the next record of
            // its type, so that a damaged record never borrows the fields of the next one and
            // records that lost their count markers are still read in one pass.
            const std::size_t next = records.find(RecordStartPrefix(type), at + 1);
            const std::string_view reach = records.substr(0, next);
            const std::size_t end = reach.find(CountMarkerPrefix(type), at);
            // Its fields read in one pass, each from the first of its tags as GetTextView reads it.
            const TesterFields fields =
                ReadTesterFields(reach.substr(at, end == kNotFound ? end : end - at));
            for (int slot = 0; slot < kReadingSlots; ++slot) {
                const std::string_view code = fields.codes[slot];
                if (code == kFreeSlotCode) break;
                const std::string_view day = fields.days[slot];
                Raise(figures.corrosion, RC2Corr(type, code, day));
                Raise(figures.plugging, RC2Plug(type, code, day));
                Raise(figures.health, RC2Heal(type, code, day));
            }
            break;
        }
    }
    return figures;
}

RiskFigures CalcRisks(std::string_view document, std::string_view sampleName, std::size_t from) {
    // The named sample from `from` on; its records are read only inside its own span.
    const std::size_t start = Find(document, SampleStartMarker(sampleName), from);
    if (start == kNotFound) return {};
    const SampleSpan span = SampleSpanAt(document, start);
    return RisksOfRecords(RecordsSection(document.substr(0, span.end), sampleName, start));
}

RiskFigures CalcRisksAt(std::string_view document, std::size_t samplePosition) {
    return RisksOfRecords(SampleRecordsView(document, samplePosition));
}

std::string RiskText(float figure) { return NumberText(figure, 7); }

}  // namespace kolv
