#pragma once
// Corrosion, plugging and health risk of a whole sample. Every reaction code of a tester type
// carries a base score per risk, weighted by how early the reaction came; a sample's figure is the
// highest weighted score among all reactions of all its testers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/tester_types.h"

namespace kolv {

// Type numbers of the score functions: 1 IRB, 2 SRB, 3 SLYM, 4 HAB, 5 DN, 6 APB; any other number
// scores 0. `day` is the day field's text, read with DayValue. The score is
// (11 - day) x 0.1 x base, rounded to one decimal: day 1 keeps the base score, day 11 nothing,
// later days give negative scores.
float RC2Corr(std::int16_t type, std::string_view code, std::string_view day);
float RC2Plug(std::int16_t type, std::string_view code, std::string_view day);
float RC2Heal(std::int16_t type, std::string_view code, std::string_view day);

// The same scores for a tester type of the vocabulary; the spare types score 0.
float RC2Corr(TesterType type, std::string_view code, std::string_view day);
float RC2Plug(TesterType type, std::string_view code, std::string_view day);
float RC2Heal(TesterType type, std::string_view code, std::string_view day);

struct RiskFigures {
    float corrosion = 0;
    float plugging = 0;
    float health = 0;
};

// The three figures of the named sample (name as stored), from the tester records of its records
// section. The sample is the first of that name from `from` on (its start, when known), and only
// its own records are read. A sample without records, testers or reactions, or a name that is
// not in the document, gives 0 for all three. Spare-type testers take no part.
RiskFigures CalcRisks(std::string_view document, std::string_view sampleName, std::size_t from = 0);

// The same for the sample whose start marker is at `samplePosition`, as a list row that keeps its
// position refers to it; also reaches a damaged sample whose name field is lost.
RiskFigures CalcRisksAt(std::string_view document, std::size_t samplePosition);

// The three figures of the tester records in a records section.
RiskFigures RisksOfRecords(std::string_view records);

// A figure as shown: one blank before it, at most 7 significant digits, no trailing zeros.
std::string RiskText(float figure);

}  // namespace kolv
