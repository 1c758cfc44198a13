#include "interpret/risks.h"

#include <array>
#include <cmath>

#include "interpret/tester_record.h"
#include "store/data_file.h"
#include "store/document.h"
#include "store/number_text.h"

namespace kolv {

namespace {

struct BaseScore {
    std::int16_t type;
    std::string_view code;
    float corrosion;
    float plugging;
    float health;
};

constexpr std::array<BaseScore, 23> kBaseScores = {{
    {1, "BC", 2, 9, 0}, {1, "BG", 3, 7, 0}, {1, "BL", 2, 4, 9}, {1, "BR", 1, 6, 0},
    {1, "CL", 1, 1, 0}, {1, "FO", 3, 1, 3}, {1, "GC", 2, 4, 5}, {1, "RC", 3, 2, 5},
    {1, "DG", 2, 1, 0}, {2, "BB", 9, 0, 0}, {2, "BT", 7, 4, 0}, {4, "UP", 2, 7, 2},
    {4, "DO", 4, 4, 1}, {3, "DS", 2, 3, 0}, {3, "SR", 1, 6, 0}, {3, "CP", 0, 0, 0},
    {3, "CL", 1, 2, 1}, {3, "BL", 2, 5, 9}, {3, "TH", 0, 0, 0}, {3, "PB", 0, 0, 9},
    {3, "GY", 1, 2, 5}, {5, "FO", 2, 5, 0}, {6, "DY", 8, 4, 2},
}};

// The six scored types, by type number 1 to 6.
constexpr std::array<std::string_view, 6> kScoredTypes = {"IRB", "SRB", "SLYM", "HAB", "DN", "APB"};

const BaseScore* Lookup(std::int16_t type, std::string_view code) {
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
float Score(std::int16_t type, std::string_view code, std::string_view day) {
    const BaseScore* score = Lookup(type, code);
    return Weighted(score ? score->*Column : 0.0f, day);
}

void Raise(float& figure, float score) {
    if (score > figure) figure = score;
}

}  // namespace

float RC2Corr(std::int16_t type, std::string_view code, std::string_view day) {
    return Score<&BaseScore::corrosion>(type, code, day);
}

float RC2Plug(std::int16_t type, std::string_view code, std::string_view day) {
    return Score<&BaseScore::plugging>(type, code, day);
}

float RC2Heal(std::int16_t type, std::string_view code, std::string_view day) {
    return Score<&BaseScore::health>(type, code, day);
}

RiskFigures CalcRisks(std::string_view document, std::string_view sampleName, std::size_t from) {
    RiskFigures figures;
    const std::string_view records = RecordsSection(document, sampleName, from);
    for (std::size_t i = 0; i < kScoredTypes.size(); ++i) {
        const auto typeNumber = static_cast<std::int16_t>(i + 1);
        const std::string start = "~<S" + std::string(kScoredTypes[i]);
        const std::string countMarker = "~<N" + std::string(kScoredTypes[i]) + "~";
        for (std::size_t at = Find(records, start); at != kNotFound;
             at = Find(records, start, at + 1)) {
            // The record's own fields: up to its count marker, so that a damaged record never
            // borrows the fields of the next one.
            const std::size_t end = Find(records, countMarker, at);
            const std::string_view record = records.substr(at, end == kNotFound ? end : end - at);
            for (int k = 1; k <= 6; ++k) {
                const std::string r{'R', static_cast<char>('0' + k)};
                const std::string d{'D', static_cast<char>('0' + k)};
                const std::string_view code = GetTextView(record, 0, OpenTag(r), CloseTag(r));
                if (code == "XX") break;
                const std::string_view day = GetTextView(record, 0, OpenTag(d), CloseTag(d));
                Raise(figures.corrosion, RC2Corr(typeNumber, code, day));
                Raise(figures.plugging, RC2Plug(typeNumber, code, day));
                Raise(figures.health, RC2Heal(typeNumber, code, day));
            }
        }
    }
    return figures;
}

std::string RiskText(float figure) { return NumberText(figure, 7); }

}  // namespace kolv
